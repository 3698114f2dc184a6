#pragma once
// A world's objects: creation, templates by path, lookup, deferred destruction.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class World;

class SceneManager {
public:
    // Fills a fresh root object; registered by path ("Carros/" + name).
    using TemplateBuilder = std::function<void(GameObject& root)>;
    using Prepare = std::function<void(GameObject& root)>;

    explicit SceneManager(World& world) : world_(world) {}
    ~SceneManager();

    const std::string& activeScene() const { return activeScene_; }
    void setActiveScene(std::string name) { activeScene_ = std::move(name); }

    // A bare object in the active scene; its components wake as they are added.
    GameObject& create(std::string name, GameObject* parent = nullptr);

    // Builds a whole object tree; awake runs for all of it only once it is complete,
    // after `prepare`, and still before this returns.
    GameObject& build(std::string name, const std::function<void(GameObject&)>& fill,
                      const Prepare& prepare = {});

    void registerTemplate(std::string path, TemplateBuilder builder);
    bool hasTemplate(const std::string& path) const { return templates_.count(path) > 0; }
    // Null (and an error line) when no template has that path.
    GameObject* instantiate(const std::string& path, Vector3 position = {}, Quaternion rotation = {},
                            const Prepare& prepare = {});

    // Scenes by name: a builder fills a freshly loaded scene with its objects.
    using SceneBuilder = std::function<void(World&)>;
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return sceneBuilders_.count(name) > 0; }
    // Replaces the loaded scenes with a registered one over the next frames: the progress
    // rises to 0.9 while it loads and holds there for a whole frame; at the end of the
    // next, every object not kept across loads goes, the scene is built and made active,
    // and the progress reads 1. False (and an error line) for a name nobody registered.
    bool loadScene(const std::string& name);
    bool sceneLoading() const { return sceneLoad_.has_value(); }
    // 0 before any load, 1 once the last one is done.
    float sceneLoadProgress() const { return sceneLoadProgress_; }
    void setSceneLoadFrames(int frames) { sceneLoadFrames_ = frames < 1 ? 1 : frames; }
    // A root object that survives scene loads, with its children.
    void keepAcrossLoads(GameObject& object) { keptAcrossLoads_.emplace_back(object); }

    // Destruction happens at the end of the frame, children included.
    void destroy(GameObject& object);
    void destroy(Component& component);
    void destroyAll();

    // On an active object that is not being destroyed, in the order of the objects' creation.
    template <class T>
    T* findObjectOfType() const {
        for (Component* c : ofType<T>())
            if (findable(*c)) return dynamic_cast<T*>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : ofType<T>())
            if (findable(*c)) found.push_back(dynamic_cast<T*>(c));
        return found;
    }
    GameObject* findWithTag(std::string_view tag) const;
    std::size_t objectCount() const { return objects_.size() - holes_; }

    // Runs a hook on every live, started component, in creation order.
    void forEachLive(const std::function<void(Component&)>& hook);
    // The same for a frame hook (fixedUpdate, update or lateUpdate), on the components that
    // override it: the others are not visited.
    void runFrameHook(Component::Hook hook);

    // Engine internals: frame phases.
    bool building() const { return buildDepth_ > 0; }
    void deferRefresh(Component& component) { deferred_.push_back(&component); }
    void queueStart(Component& component) { startQueue_.push_back(&component); }
    void runStarts();
    // Starts an object tree now rather than before the next frame: a copy made from
    // the network starts before the calls that follow its creation reach it.
    void startNow(GameObject& root);
    void flushDestroyed();
    // A frame's step of the scene load, after the frame's destructions.
    void advanceSceneLoad();
    // Components that override a frame hook are listed while they exist.
    void listen(Component& component);
    void unlisten(const Component& component);

private:
    void beginBuild() { ++buildDepth_; }
    void endBuild();
    void markDestroying(GameObject& object);
    void unmarkDestroying(GameObject& object);
    void tearDown(GameObject& object);
    void closeHoles();

    // The components that override one frame hook, in the order of their objects, and
    // where a run of the hook has got to, so that a component added meanwhile is not
    // visited twice.
    struct Listeners {
        std::vector<Component*> components;
        std::ptrdiff_t cursor = 0;
        bool running = false;
    };
    static int frameHookIndex(Component::Hook hook);
    // Lists of components kept in the order of their objects' creation.
    static std::ptrdiff_t insertInOrder(std::vector<Component*>& list, Component& component);
    static std::ptrdiff_t eraseFrom(std::vector<Component*>& list, const Component& component);

    // The components of one type, or of types made from it: made on the first search for
    // the type and kept up to date from then on, so that a search looks at those only.
    struct TypeIndex {
        bool (*matches)(const Component*);
        std::vector<Component*> components;
    };
    template <class T>
    const std::vector<Component*>& ofType() const {
        auto it = types_.find(std::type_index(typeid(T)));
        if (it == types_.end())
            it = indexType(typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
        return it->second.components;
    }
    using TypeIndexes = std::unordered_map<std::type_index, TypeIndex>;
    TypeIndexes::iterator indexType(std::type_index type, bool (*matches)(const Component*)) const;
    // The indexes a component belongs to, worked out once for each type of component.
    const std::vector<TypeIndex*>& indexesOf(const Component& component) const;
    static bool findable(const Component& component);

    World& world_;
    std::string activeScene_ = "Main";
    // In order of creation. An object torn down leaves a hole until its destruction pass
    // ends, so that tearing down many objects does not shift the list for each.
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::size_t holes_ = 0;
    std::uint64_t nextObjectOrder_ = 0;
    Listeners listeners_[3];
    mutable TypeIndexes types_;
    mutable std::unordered_map<std::type_index, std::vector<TypeIndex*>> indexesByType_;
    std::map<std::string, TemplateBuilder> templates_;
    int buildDepth_ = 0;
    std::vector<Component*> deferred_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::optional<std::string> sceneLoad_;
    int sceneLoadFramesDone_ = 0;
    int sceneLoadFrames_ = 10;
    float sceneLoadProgress_ = 0;
    std::vector<Ref<GameObject>> keptAcrossLoads_;
};

}  // namespace engine
