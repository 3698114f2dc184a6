#include "engine/AnimationEvents.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

std::size_t fireAnimationEvent(GameObject& object, std::string_view event) {
    std::vector<Ref<Component>> components;
    for (const auto& c : object.components()) components.emplace_back(c.get());
    std::size_t ran = 0;
    for (auto& ref : components) {
        Component* c = ref.get();
        // A clip calls its events on the object's components even while one is switched
        // off: the seated character's locomotion is off while its get-out clip plays.
        if (!c || !c->gameObject().activeInHierarchy()) continue;
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c); receiver && receiver->receiveAnimationEvent(event))
            ++ran;
    }
    if (ran == 0)
        object.world().log().error("animation event \"" + std::string(event) + "\" on " + object.name() +
                                   " has no receiver");
    return ran;
}

}  // namespace engine
