#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

namespace {
Vector3 divide(Vector3 a, Vector3 b) {
    auto safe = [](float n, float d) { return d == 0 ? 0.0f : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::find(std::string_view name) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == name) return c;
    return nullptr;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::transformPoint(Vector3 local) const {
    return position() + rotation().rotate(Vector3::scale(lossyScale(), local));
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    return divide(rotation().inverse().rotate(world - position()), lossyScale());
}

void Transform::setPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

void Transform::setRotation(Quaternion world) {
    localRotation_ = parent_ ? parent_->rotation().inverse() * world : world;
}

void Transform::detachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // a cycle would lose the subtree

    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();

    if (parent_) parent_->detachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);

    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        localScale_ = parent_ ? divide(scale, parent_->lossyScale()) : scale;
    }
    owner_.hierarchyActivityChanged(wasActive);
}

}  // namespace engine
