#pragma once
// Where an object sits: local pose under its parent, and the hierarchy.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Transform* parent() const { return parent_; }
    // Keeping the world pose is what an editor's drag does; false resets to the parent's frame.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();

    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(std::string_view name) const;

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void setLocalPosition(Vector3 p);
    void setLocalRotation(Quaternion q);
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::euler(degrees.x, degrees.y, degrees.z)); }
    void setLocalScale(Vector3 s);
    // When its local pose or its parent last changed, on its world's pose clock. What was
    // worked out from its world pose still holds while neither it nor a parent is newer.
    std::uint64_t stamp() const { return stamp_; }

    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // Position, rotation and scale in the world, found in one walk up the hierarchy.
    Pose worldPose() const;
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void setPosition(Vector3 world);
    void setRotation(Quaternion world);

    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;

private:
    friend class GameObject;
    void detachChild(Transform* child);
    void touched();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    std::uint64_t stamp_ = 0;
};

}  // namespace engine
