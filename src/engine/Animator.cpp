#include "engine/Animator.h"

#include <algorithm>

#include "engine/AnimationEvents.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

void Animator::setBool(const std::string& name, bool value) {
    const bool before = getBool(name);
    bools_[name] = value;
    if (before == value) return;
    // A clip of this bool stops, and the one of its new value starts from its beginning.
    std::erase_if(playing_, [&](const Playing& p) { return p.clip >= clips.size() || clips[p.clip].parameter == name; });
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].parameter == name && clips[i].value == value) playing_.push_back({i});
}

void Animator::update() {
    if (playing_.empty()) return;
    // Clips taken away while they played stop.
    std::erase_if(playing_, [&](const Playing& p) { return p.clip >= clips.size(); });
    const float dt = world().clock().deltaTime();
    for (Playing& p : playing_) p.time += dt;
    // An event may set a bool and so change what plays: each round looks again.
    for (bool fired = true; fired;) {
        fired = false;
        for (Playing& p : playing_) {
            if (p.clip >= clips.size()) continue;
            const AnimationClip& clip = clips[p.clip];
            if (p.fired < clip.events.size() && clip.events[p.fired].first <= p.time) {
                const std::string event = clip.events[p.fired++].second;
                fireAnimationEvent(gameObject(), event);
                fired = true;
                break;
            }
        }
    }
    std::erase_if(playing_, [&](const Playing& p) { return p.clip >= clips.size() || p.fired >= clips[p.clip].events.size(); });
}

}  // namespace engine
