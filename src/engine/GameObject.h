/*
 * Owns one scene object's transform and components and answers lookups by type. addComponent notes
 * which hooks the concrete type overrides and passes the component to attach, which registers it
 * and refreshes it. Lookups use dynamic_cast, so asking for a base type also finds derived ones,
 * and they follow the transform links to reach children and parents. The transform, scene manager
 * and trigger system work on the private state directly as friends.
 */
#pragma once
// A scene object: name, tag, layer, active flag, transform, components.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name, std::string scene);
    ~GameObject() override;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // An exact, case-sensitive match.
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    const std::string& scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    // True only when this object and each of its ancestors have their own flag set; the parent
    // chain is walked on each call.
    bool activeInHierarchy() const;
    // Sets this object's own flag. Components are refreshed, here and below, only if the activity
    // in the hierarchy changes with it.
    void setActive(bool active);
    bool destroying() const { return destroying_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // awake and onEnable may already have run when this returns, so values they need belong in the
    // constructor arguments rather than in fields set afterwards.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the pointer is moved away; the component itself stays at the same address.
        T& ref = *component;
        // Needs the concrete type T, known only here, and must precede attach, which already asks
        // hears().
        component->hooks_ = Component::hooksOf<T>();
        attach(std::move(component));
        return ref;
    }

    // The first match in the order of adding, or null. Disabled components are found too.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }

    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collect<T>(found, includeInactive);
        return found;
    }

    // Collects the whole subtree and then takes the first match, so it costs as much as
    // getComponentsInChildren.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        auto all = getComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // Starts with this object and climbs to the root; the nearest match wins, and inactive
    // ancestors are searched as well.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class SceneManager;
    friend class TriggerSystem;

    // Takes ownership; the component lives until detach erases it or the object is destroyed.
    void attach(std::unique_ptr<Component> component);
    void detach(const Component& component);
    // The caller reads the activity first, then makes its change, then passes the old value here.
    void hierarchyActivityChanged(bool wasActive);
    void refreshSubtree();

    template <class T>
    void collect(std::vector<T*>& found, bool includeInactive) const {
        // Looks at the whole parent chain, so a search begun below an inactive parent finds
        // nothing, and an inactive child is skipped with its entire branch.
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (const Transform* child : transform_.children())
            child->gameObject().collect<T>(found, includeInactive);
    }

    World& world_;
    std::string name_;
    // An object that was never given a tag still matches compareTag("Untagged").
    std::string tag_ = "Untagged";
    int layer_ = 0;
    std::string scene_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    // Declared before components_ and therefore destroyed after them: a component's destructor can
    // still reach the transform.
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    // Components that hear trigger stays: the trigger step passes the others by.
    int stayListeners_ = 0;
    std::uint64_t order_ = 0;  // place in the order of creation
    std::size_t slot_ = 0;     // place in the scene manager's list
};

// Shows or hides an object a component refers to, when it refers to one: scene
// references may be left empty.
inline void setActiveIfAny(const Ref<GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace engine
