/*
 * Keeps each object's pose relative to its parent and works out world poses on demand by walking
 * up the parent chain. World setters convert into the parent's frame and go through the local
 * setters, which stamp the object from the world's pose clock when a value changes. Descendants
 * keep their own stamps, so whoever caches a world pose has to check the ancestors' stamps too.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
Vector3 divide(Vector3 a, Vector3 b) {
    // A scale of zero has no inverse; that axis becomes 0 rather than infinity or NaN.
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

Transform::Pose Transform::worldPose() const {
    if (!parent_) return {localPosition_, localRotation_, localScale_};
    const Pose p = parent_->worldPose();
    // Scale, then rotate, then shift: under an unrotated parent at x 10 with scale 2, local x 1
    // lands at 12.
    return {p.position + p.rotation.rotate(Vector3::scale(p.scale, localPosition_)), p.rotation * localRotation_,
            Vector3::scale(p.scale, localScale_)};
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
    const Pose p = worldPose();
    return p.position + p.rotation.rotate(Vector3::scale(p.scale, local));
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    return divide(rotation().inverse().rotate(world - position()), lossyScale());
}

void Transform::touched() { stamp_ = owner_.world().tickPoseClock(); }

// Setting what is already there leaves the stamp alone.
void Transform::setLocalPosition(Vector3 p) {
    const bool same = p == localPosition_;
    localPosition_ = p;
    if (!same) touched();
}

void Transform::setLocalRotation(Quaternion q) {
    const bool same = q == localRotation_;
    localRotation_ = q;
    if (!same) touched();
}

void Transform::setLocalScale(Vector3 s) {
    const bool same = s == localScale_;
    localScale_ = s;
    if (!same) touched();
}

void Transform::setPosition(Vector3 world) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world); }

void Transform::setRotation(Quaternion world) {
    setLocalRotation(parent_ ? parent_->rotation().inverse() * world : world);
}

void Transform::detachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // a cycle would lose the subtree

    // Read while the old parent is still linked; after relinking these would give the pose under
    // the new one.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();

    if (parent_) parent_->detachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);

    // Stamped even if the local values stay as they are, since a new parent alone can change the
    // world pose.
    touched();
    // Otherwise the local values stay and are now read in the new parent's frame.
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        // A world scale of 6 under a parent of scale 2 gives a local scale of 3.
        setLocalScale(parent_ ? divide(scale, parent_->lossyScale()) : scale);
    }
    owner_.hierarchyActivityChanged(wasActive);
    owner_.world().triggers().bodiesChanged(owner_);
}

}  // namespace engine
