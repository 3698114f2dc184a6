#include "engine/TriggerSystem.h"

#include <algorithm>
#include <set>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/SceneManager.h"

namespace engine {

namespace {

using Contact = TriggerSystem::Contact;

// A contact is reported to the collider's object and to the body it moves with.
template <class Hook>
void notify(Collider& self, Collider& other, Hook hook) {
    std::vector<GameObject*> targets{&self.gameObject()};
    if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
        targets.push_back(&body->gameObject());
    for (GameObject* target : targets) {
        std::vector<Ref<Component>> components;
        for (const auto& c : target->components()) components.emplace_back(c.get());
        for (auto& ref : components)
            if (Component* c = ref.get(); c && c->isActiveAndEnabled()) hook(*c, other);
    }
}

template <class Hook>
void report(const Contact& c, Hook hook) {
    Collider* t = c.trigger.get();
    Collider* o = c.other.get();
    if (!t || !o) return;
    notify(*t, *o, hook);
    notify(*o, *t, hook);
}

bool canTouch(const Collider& c) { return c.isActiveAndEnabled() && !c.destroying(); }

// What a step needs of a collider, worked out once per step.
struct Shape {
    Collider* collider;
    const void* body;  // colliders of one body, or of one object, are parts of one thing
    Bounds bounds;
};

}  // namespace

void TriggerSystem::step(SceneManager& scenes) {
    std::vector<Shape> shapes;
    for (Collider* c : scenes.findObjectsOfType<Collider>()) {
        if (!canTouch(*c)) continue;
        Rigidbody* body = c->attachedRigidbody();
        shapes.push_back({c, body ? static_cast<const void*>(body) : &c->gameObject(), c->worldBounds()});
    }

    std::vector<Contact> now;
    for (const Shape& trigger : shapes) {
        if (!trigger.collider->isTrigger) continue;
        for (const Shape& other : shapes) {
            if (other.collider == trigger.collider || other.body == trigger.body) continue;
            // Two triggers touching make one contact, not two.
            if (other.collider->isTrigger && other.collider < trigger.collider) continue;
            if (trigger.bounds.intersects(other.bounds))
                now.push_back({Ref<Collider>(trigger.collider), Ref<Collider>(other.collider)});
        }
    }

    std::set<Key> ahora, antes;
    for (const Contact& c : now) ahora.insert(key(c));
    for (const Contact& c : contacts_) antes.insert(key(c));
    // A hook may switch colliders off, which ends their contacts at once. So a contact is
    // kept only once its enter went out, and is skipped once it has ended.
    std::vector<Contact> previous = std::move(contacts_);
    contacts_.clear();
    live_.clear();
    for (const Contact& c : previous)
        if (ahora.count(key(c))) keep(c);
    for (const Contact& c : previous)
        if (!ahora.count(key(c))) report(c, [](Component& comp, Collider& other) { comp.onTriggerExit(other); });
    for (const Contact& c : now) {
        if (antes.count(key(c))) {
            if (live_.count(key(c)))
                report(c, [](Component& comp, Collider& other) { comp.onTriggerStay(other); });
        } else if (Collider* t = c.trigger.get(), *o = c.other.get(); t && o && canTouch(*t) && canTouch(*o)) {
            report(c, [](Component& comp, Collider& other) { comp.onTriggerEnter(other); });
            keep(c);
        }
    }
}

TriggerSystem::Key TriggerSystem::key(const Contact& c) { return {c.trigger.get(), c.other.get()}; }

void TriggerSystem::keep(const Contact& c) {
    contacts_.push_back(c);
    live_.insert(key(c));
}

void TriggerSystem::colliderDisabled(Collider& collider) {
    std::vector<Contact> ended;
    std::erase_if(contacts_, [&](const Contact& c) {
        bool involved = c.trigger == &collider || c.other == &collider;
        if (involved) {
            ended.push_back(c);
            live_.erase(key(c));
        }
        return involved;
    });
    for (const Contact& c : ended) report(c, [](Component& comp, Collider& other) { comp.onTriggerExit(other); });
}

}  // namespace engine
