#pragma once
// Finds trigger contacts once per physics step and reports enter, stay and exit.

#include <set>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Collider;
class SceneManager;

class TriggerSystem {
public:
    void step(SceneManager& scenes);
    // A collider going away ends its contacts while both sides can still be told.
    void colliderDisabled(Collider& collider);
    std::size_t contactCount() const { return contacts_.size(); }

    struct Contact {
        Ref<Collider> trigger;
        Ref<Collider> other;
    };

private:
    using Key = std::pair<const Collider*, const Collider*>;
    static Key key(const Contact& c);
    void keep(const Contact& c);

    std::vector<Contact> contacts_;
    std::set<Key> live_;
};

}  // namespace engine
