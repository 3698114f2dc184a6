#pragma once
// A component that writes each hook it receives into a shared journal as
// "label.hook", so a test can hold the engine's call order against the one it expects.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace engine_test {

using Journal = std::vector<std::string>;

inline long Count(const Journal& journal, const std::string& entry) {
    return std::count(journal.begin(), journal.end(), entry);
}

class Probe : public engine::Component {
public:
    using Action = std::function<void(Probe&)>;
    using Actions = std::map<std::string, Action>;

    // Actions run right after their hook is written down; trigger hooks are
    // keyed "enter", "stay" and "exit".
    Probe(Journal& journal, std::string label, Actions actions = {})
        : journal_(journal), label_(std::move(label)), actions_(std::move(actions)) {}

    void on(const std::string& hook, Action action) { actions_[hook] = std::move(action); }
    const std::string& label() const { return label_; }
    Journal& journal() const { return journal_; }

    // Frame hooks are only counted unless asked for in the journal.
    bool journalFrames = false;
    int fixedUpdates = 0;
    int updates = 0;
    int lateUpdates = 0;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { ++fixedUpdates; frame("fixedUpdate"); }
    void update() override { ++updates; frame("update"); }
    void lateUpdate() override { ++lateUpdates; frame("lateUpdate"); }
    void onTriggerEnter(engine::Collider& other) override { contact("enter", other); }
    void onTriggerStay(engine::Collider& other) override { contact("stay", other); }
    void onTriggerExit(engine::Collider& other) override { contact("exit", other); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const std::string& hook, const std::string& key = {}) {
        journal_.push_back(label_ + "." + hook);
        auto it = actions_.find(key.empty() ? hook : key);
        if (it != actions_.end()) it->second(*this);
    }
    void frame(const std::string& hook) {
        if (journalFrames) {
            note(hook);
        } else if (auto it = actions_.find(hook); it != actions_.end()) {
            it->second(*this);
        }
    }
    void contact(const std::string& hook, engine::Collider& other) {
        note(hook + " " + other.gameObject().name(), hook);
    }

    Journal& journal_;
    std::string label_;
    Actions actions_;
};

}  // namespace engine_test
