/*
 * Keeps an object's components in step with the hierarchy and with the world's systems. An
 * activity change is judged by comparing activeInHierarchy before and after, and only a real
 * difference is passed down the subtree to each component's refresh. attach and detach pair up:
 * what one registers with the scene manager and the trigger system, the other takes back.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Physics.h"
#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::string scene)
    : world_(world), name_(std::move(name)), scene_(std::move(scene)) {}

GameObject::~GameObject() {
    // Both directions are unlinked so that no transform keeps a pointer to this one; the children
    // are not destroyed but left without a parent.
    if (transform_.parent()) transform_.parent()->detachChild(&transform_);
    for (Transform* child : transform_.children()) child->parent_ = nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    hierarchyActivityChanged(wasActive);
}

// Under an inactive parent the object's own flag can change without any effect, and then no hooks
// run.
void GameObject::hierarchyActivityChanged(bool wasActive) {
    if (wasActive != activeInHierarchy()) refreshSubtree();
}

void GameObject::refreshSubtree() {
    // Indexed, with the size read each round: hooks run by refresh may add components or children,
    // which could invalidate iterators.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->refresh();
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().refreshSubtree();
}

void GameObject::attach(std::unique_ptr<Component> component) {
    // Comes first because refresh and the hooks it runs reach the object through owner_.
    component->owner_ = this;
    if (component->hears(Component::kTriggerStay)) ++stayListeners_;
    const bool body = dynamic_cast<const Rigidbody*>(component.get()) != nullptr;
    components_.push_back(std::move(component));
    Component& added = *components_.back();
    world_.scenes().listen(added);
    // A new body carries the colliders below it from now on.
    if (body) world_.triggers().bodiesChanged(*this);
    // Last, since it may run awake, which should find the component fully registered.
    added.refresh();
}

void GameObject::detach(const Component& component) {
    if (component.hears(Component::kTriggerStay)) --stayListeners_;
    // Worked out now, because erasing the component below destroys it and leaves the reference
    // dangling.
    const bool body = dynamic_cast<const Rigidbody*>(&component) != nullptr;
    world_.scenes().unlisten(component);
    std::erase_if(components_, [&](const auto& c) { return c.get() == &component; });
    if (body) world_.triggers().bodiesChanged(*this);
}

}  // namespace engine
