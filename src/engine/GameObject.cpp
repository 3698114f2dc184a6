#include "engine/GameObject.h"

#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::string scene)
    : world_(world), name_(std::move(name)), scene_(std::move(scene)) {}

GameObject::~GameObject() {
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

void GameObject::hierarchyActivityChanged(bool wasActive) {
    if (wasActive != activeInHierarchy()) refreshSubtree();
}

void GameObject::refreshSubtree() {
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->refresh();
    for (std::size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().refreshSubtree();
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
    components_.back()->refresh();
}

}  // namespace engine
