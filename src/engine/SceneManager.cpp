#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

SceneManager::~SceneManager() { destroyAll(); }

GameObject& SceneManager::create(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(world_, std::move(name), activeScene_));
    GameObject& object = *objects_.back();
    if (parent) object.transform().setParent(&parent->transform(), false);
    return object;
}

GameObject& SceneManager::build(std::string name, const std::function<void(GameObject&)>& fill,
                                const Prepare& prepare) {
    beginBuild();
    GameObject& root = create(std::move(name));
    fill(root);
    if (prepare) prepare(root);
    endBuild();
    return root;
}

void SceneManager::endBuild() {
    if (--buildDepth_ > 0) return;
    // Taken out first: an awake that builds another tree wakes that tree on its own,
    // not the rest of this one from inside the awake.
    std::vector<Component*> pending = std::move(deferred_);
    deferred_.clear();
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i];
        if (std::count(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(i), c) == 0) c->refresh();
    }
}

void SceneManager::registerTemplate(std::string path, TemplateBuilder builder) {
    templates_[std::move(path)] = std::move(builder);
}

GameObject* SceneManager::instantiate(const std::string& path, Vector3 position, Quaternion rotation,
                                      const Prepare& prepare) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        world_.log().error("no template at path \"" + path + "\"");
        return nullptr;
    }
    std::string name = path.substr(path.find_last_of('/') + 1);
    TemplateBuilder builder = it->second;
    return &build(name, [&](GameObject& root) {
        root.transform().setPosition(position);
        root.transform().setRotation(rotation);
        builder(root);
    }, prepare);
}

GameObject* SceneManager::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroying() && o->activeInHierarchy() && o->compareTag(tag)) return o.get();
    return nullptr;
}

void SceneManager::forEachLive(const std::function<void(Component&)>& hook) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.destroying()) continue;
        for (std::size_t j = 0; j < o.components_.size(); ++j) {
            Component& c = *o.components_[j];
            if (c.live_ && c.started_) hook(c);
        }
    }
}

void SceneManager::forEachAwake(const std::function<void(Component&)>& hook) {
    for (std::size_t i = 0; i < objects_.size(); ++i)
        for (std::size_t j = 0; j < objects_[i]->components_.size(); ++j) {
            Component& c = *objects_[i]->components_[j];
            if (c.awoken_) hook(c);
        }
}

void SceneManager::startNow(GameObject& root) {
    for (std::size_t i = 0; i < root.components_.size(); ++i) root.components_[i]->runStart();
    for (std::size_t i = 0; i < root.transform().childCount(); ++i) startNow(root.transform().child(i).gameObject());
}

void SceneManager::runStarts() {
    for (std::size_t i = 0; i < startQueue_.size(); ++i)
        if (Component* c = startQueue_[i].get()) c->runStart();
    startQueue_.clear();
}

void SceneManager::destroy(GameObject& object) {
    if (object.destroying()) return;
    markDestroying(object);
    destroyQueue_.emplace_back(object);
}

void SceneManager::destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void SceneManager::markDestroying(GameObject& object) {
    object.destroying_ = true;
    for (Transform* child : object.transform().children()) markDestroying(child->gameObject());
}

void SceneManager::tearDown(GameObject& object) {
    // Children first: their onDestroy may still look at the parent.
    while (object.transform().childCount() > 0) {
        GameObject& child = object.transform().child(object.transform().childCount() - 1).gameObject();
        child.destroying_ = true;
        tearDown(child);
    }
    for (auto& c : object.components_) {
        if (c->live_) {
            c->live_ = false;
            c->onDisable();
        }
        if (c->awoken_) c->onDestroy();
    }
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    if (it != objects_.end()) objects_.erase(it);
}

void SceneManager::flushDestroyed() {
    bool objectsWent = false;
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            GameObject& owner = c->gameObject();
            if (c->live_) {
                c->live_ = false;
                c->onDisable();
            }
            if (c->awoken_) c->onDestroy();
            auto& list = owner.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        objectsWent = objectsWent || !objects.empty();
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) tearDown(*o);
    }
    if (!objectsWent) return;
    // What is still marked was moved out of a destroyed parent before the frame ended: it stays.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        const Transform* parent = o.transform().parent();
        if (o.destroying_ && (!parent || !parent->gameObject().destroying_)) {
            unmarkDestroying(o);
            o.refreshSubtree();
        }
    }
}

void SceneManager::unmarkDestroying(GameObject& object) {
    object.destroying_ = false;
    for (Transform* child : object.transform().children()) unmarkDestroying(child->gameObject());
}

void SceneManager::registerScene(std::string name, SceneBuilder builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

bool SceneManager::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        world_.log().error("no scene named \"" + name + "\"");
        return false;
    }
    sceneLoad_ = name;
    sceneLoadFramesDone_ = 0;
    sceneLoadProgress_ = 0;
    return true;
}

void SceneManager::advanceSceneLoad() {
    if (!sceneLoad_) return;
    if (++sceneLoadFramesDone_ <= sceneLoadFrames_) {
        sceneLoadProgress_ = 0.9f * static_cast<float>(sceneLoadFramesDone_) / static_cast<float>(sceneLoadFrames_);
        return;
    }
    // Ready: what shows the progress gets a frame to show it.
    if (sceneLoadFramesDone_ == sceneLoadFrames_ + 1) return;
    std::string name = std::move(*sceneLoad_);
    sceneLoad_.reset();
    std::erase_if(keptAcrossLoads_, [](const Ref<GameObject>& kept) { return !kept; });
    auto kept = [&](const GameObject& o) {
        return std::any_of(keptAcrossLoads_.begin(), keptAcrossLoads_.end(),
                           [&](const Ref<GameObject>& k) { return k.get() == &o; });
    };
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent() && !kept(*o)) roots.push_back(o.get());
    for (GameObject* o : roots) destroy(*o);
    flushDestroyed();
    activeScene_ = name;
    world_.clock().markLevelLoaded();
    SceneBuilder builder = sceneBuilders_[name];
    builder(world_);
    sceneLoadProgress_ = 1;
}

void SceneManager::destroyAll() {
    World::Scope scope(world_);
    for (auto& o : objects_)
        if (!o->transform().parent()) destroy(*o);
    flushDestroyed();
    objects_.clear();
}

}  // namespace engine
