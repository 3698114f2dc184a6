/*
 * Owns a world's objects and runs their lives: building, starting, frame hooks, destruction and
 * scene loads. Objects sit in creation order, and the hook lists and type indexes follow that
 * order. Destroying only marks and queues; flushDestroyed later runs the hooks and frees the
 * objects, leaving null slots that closeHoles then removes. A scene load is likewise a request
 * that advanceSceneLoad counts down and carries out. Hooks may create or destroy things at almost
 * any point, so loops go by index and queues are moved out before they are walked.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

SceneManager::~SceneManager() { destroyAll(); }

GameObject& SceneManager::create(std::string name, GameObject* parent) {
    // Each object has its own allocation, so references to it stay valid when objects_ grows.
    objects_.push_back(std::make_unique<GameObject>(world_, std::move(name), activeScene_));
    GameObject& object = *objects_.back();
    object.order_ = nextObjectOrder_++;
    // slot_ is the present index and is renumbered when holes close, while order_ stays the sort
    // key for the lists.
    object.slot_ = objects_.size() - 1;
    if (parent) object.transform().setParent(&parent->transform(), false);
    return object;
}

GameObject& SceneManager::build(std::string name, const std::function<void(GameObject&)>& fill,
                                const Prepare& prepare) {
    // Components deferred during the build are refreshed in endBuild, after both fill and prepare
    // have run, so they wake in a complete tree.
    beginBuild();
    GameObject& root = create(std::move(name));
    fill(root);
    if (prepare) prepare(root);
    endBuild();
    return root;
}

void SceneManager::endBuild() {
    // Only the outermost build goes on; a nested one takes the depth from 2 to 1 and leaves its
    // components to the outer one.
    if (--buildDepth_ > 0) return;
    // Taken out first: an awake that builds another tree wakes that tree on its own,
    // not the rest of this one from inside the awake.
    std::vector<Component*> pending = std::move(deferred_);
    deferred_.clear();
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i];
        // Refreshes a component only at its first appearance: A, B, A refreshes A, then B.
        if (std::count(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(i), c) == 0) c->refresh();
    }
}

// Registering a path again replaces its builder.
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
    // "UI/Button" gives "Button". Without a slash, npos + 1 wraps to 0 and the whole path is the
    // name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    // A copy, so a builder that registers its own path again does not replace the function being
    // run.
    TemplateBuilder builder = it->second;
    return &build(name, [&](GameObject& root) {
        // Placed before the builder runs, so the builder sees the root where it will stand.
        root.transform().setPosition(position);
        root.transform().setRotation(rotation);
        builder(root);
    }, prepare);
}

// Returns the earliest created match. The null test is for slots emptied during a flush.
GameObject* SceneManager::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o && !o->destroying() && o->activeInHierarchy() && o->compareTag(tag)) return o.get();
    return nullptr;
}

void SceneManager::forEachLive(const std::function<void(Component&)>& hook) {
    // The size is read anew each time, so objects that a hook creates are reached in the same pass
    // if they are live and started.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i] || objects_[i]->destroying()) continue;
        GameObject& o = *objects_[i];
        for (std::size_t j = 0; j < o.components_.size(); ++j) {
            Component& c = *o.components_[j];
            if (c.live_ && c.started_) hook(c);
        }
    }
}

int SceneManager::frameHookIndex(Component::Hook hook) {
    return hook == Component::kFixedUpdate ? 0 : hook == Component::kUpdate ? 1 : 2;
}

void SceneManager::runFrameHook(Component::Hook hook) {
    Listeners& l = listeners_[frameHookIndex(hook)];
    l.running = true;
    // The cursor is a member so that listen and unlisten can shift it while a hook changes the
    // list. It is signed because removing the first entry during its own hook takes it to -1
    // before the increment.
    for (l.cursor = 0; l.cursor < std::ptrdiff_t(l.components.size()); ++l.cursor) {
        Component& c = *l.components[std::size_t(l.cursor)];
        if (!c.live_ || !c.started_ || c.owner_->destroying()) continue;
        switch (hook) {
        case Component::kFixedUpdate: c.fixedUpdate(); break;
        case Component::kUpdate: c.update(); break;
        default: c.lateUpdate(); break;
        }
    }
    l.running = false;
}

std::ptrdiff_t SceneManager::insertInOrder(std::vector<Component*>& list, Component& component) {
    // A component comes after those its object already has.
    const std::uint64_t order = component.owner_->order_;
    // upper_bound lands after every entry of equal order, which keeps one object's components in
    // the order they were added.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](std::uint64_t o, const Component* c) { return o < c->owner_->order_; });
    const std::ptrdiff_t index = at - list.begin();
    list.insert(at, &component);
    return index;
}

std::ptrdiff_t SceneManager::eraseFrom(std::vector<Component*>& list, const Component& component) {
    const std::uint64_t order = component.owner_->order_;
    auto at = std::lower_bound(list.begin(), list.end(), order,
                               [](const Component* c, std::uint64_t o) { return c->owner_->order_ < o; });
    // Components of one object share an order, so the search finds the start of their run and then
    // compares addresses.
    for (; at != list.end() && (*at)->owner_->order_ == order; ++at) {
        if (*at != &component) continue;
        const std::ptrdiff_t index = at - list.begin();
        list.erase(at);
        return index;
    }
    return -1;
}

void SceneManager::listen(Component& component) {
    for (Component::Hook hook : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate}) {
        if (!component.hears(hook)) continue;
        Listeners& l = listeners_[frameHookIndex(hook)];
        // The insertion is on the left of && and so happens whether or not a hook is running. An
        // entry placed at or before the cursor pushes the running component up by one; without the
        // step, that component would run twice.
        if (insertInOrder(l.components, component) <= l.cursor && l.running) ++l.cursor;
    }
    for (TypeIndex* index : indexesOf(component)) insertInOrder(index->components, component);
}

void SceneManager::unlisten(const Component& component) {
    for (Component::Hook hook : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate}) {
        if (!component.hears(hook)) continue;
        Listeners& l = listeners_[frameHookIndex(hook)];
        const std::ptrdiff_t index = eraseFrom(l.components, component);
        // At cursor 3, removing entry 1 or 3 steps back to 2, and the loop's increment then lands
        // on the next component not yet run. Without this, one would be skipped.
        if (l.running && index >= 0 && index <= l.cursor) --l.cursor;
    }
    for (TypeIndex* index : indexesOf(component)) eraseFrom(index->components, component);
}

SceneManager::TypeIndexes::iterator SceneManager::indexType(std::type_index type,
                                                            bool (*matches)(const Component*)) const {
    TypeIndex index{matches, {}};
    // Walking objects_ in creation order yields a list already sorted the way insertInOrder and
    // eraseFrom expect.
    for (const auto& o : objects_)
        if (o)
            for (const auto& c : o->components_)
                if (matches(c.get())) index.components.push_back(c.get());
    // What each type of component belongs to is worked out again with the new index.
    indexesByType_.clear();
    return types_.emplace(type, std::move(index)).first;
}

const std::vector<SceneManager::TypeIndex*>& SceneManager::indexesOf(const Component& component) const {
    // Cached by the component's dynamic type, so the matchers run once per type until a new index
    // clears the cache. This holds as long as a matcher looks at the type alone.
    auto [it, fresh] = indexesByType_.try_emplace(std::type_index(typeid(component)));
    if (fresh)
        for (auto& [type, index] : types_)
            if (index.matches(&component)) it->second.push_back(&index);
    return it->second;
}

bool SceneManager::findable(const Component& component) {
    const GameObject& o = *component.owner_;
    return !o.destroying() && o.activeInHierarchy();
}

void SceneManager::startNow(GameObject& root) {
    for (std::size_t i = 0; i < root.components_.size(); ++i) root.components_[i]->runStart();
    // The object's own components start before those of its children.
    for (std::size_t i = 0; i < root.transform().childCount(); ++i) startNow(root.transform().child(i).gameObject());
}

void SceneManager::runStarts() {
    // Starts queued by a running start are handled in this same pass, before the queue is cleared.
    for (std::size_t i = 0; i < startQueue_.size(); ++i)
        if (Component* c = startQueue_[i].get()) c->runStart();
    startQueue_.clear();
}

void SceneManager::destroy(GameObject& object) {
    if (object.destroying()) return;
    // The whole subtree is marked but only its top is queued, since tearDown goes down through the
    // children itself.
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
        // Taken from the end until none are left; the loop counts on a torn-down child leaving its
        // parent's list.
        GameObject& child = object.transform().child(object.transform().childCount() - 1).gameObject();
        // Covers a child attached after the parent was marked.
        child.destroying_ = true;
        tearDown(child);
    }
    // By place: a hook may add a component to the object on its way out.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.live_) {
            // Cleared before the hook, so code called from onDisable already sees the component as
            // off.
            c.live_ = false;
            c.onDisable();
        }
        if (c.awoken_) c.onDestroy();
    }
    // Must come before the reset: the lists hold raw pointers, and finding an entry reads the
    // owner's order_.
    for (const auto& c : object.components_) unlisten(*c);
    // The slot is emptied, not erased, so the slot_ of the other objects stays right during the
    // teardown.
    objects_[object.slot_].reset();
    ++holes_;
}

void SceneManager::closeHoles() {
    if (holes_ == 0) return;
    std::erase_if(objects_, [](const auto& o) { return !o; });
    // With slots 0, 1, 2 and 1 gone, the object in slot 2 moves to 1 and must be told so.
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    holes_ = 0;
}

void SceneManager::flushDestroyed() {
    bool objectsWent = false;
    // Hooks may queue more destruction, so rounds repeat until both queues are empty.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        // Moved to a local so that a hook can add to the member queue without disturbing this
        // walk.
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
            owner.detach(*c);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        objectsWent = objectsWent || !objects.empty();
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) tearDown(*o);
    }
    closeHoles();
    if (!objectsWent) return;
    // What is still marked was moved out of a destroyed parent before the frame ended: it stays.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        const Transform* parent = o.transform().parent();
        // Picks only the top of each surviving marked subtree, because unmarkDestroying clears
        // everything below it.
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
    // Only records the request, so a second call before the load happens replaces the first and
    // restarts the count.
    sceneLoad_ = name;
    sceneLoadFramesDone_ = 0;
    sceneLoadProgress_ = 0;
    return true;
}

void SceneManager::advanceSceneLoad() {
    if (!sceneLoad_) return;
    // With sceneLoadFrames_ at 3, progress reads 0.3, 0.6 and 0.9, the fourth call waits and the
    // fifth loads. At 0 the division is never reached and the second call loads.
    if (++sceneLoadFramesDone_ <= sceneLoadFrames_) {
        sceneLoadProgress_ = 0.9f * static_cast<float>(sceneLoadFramesDone_) / static_cast<float>(sceneLoadFrames_);
        return;
    }
    // Ready: what shows the progress gets a frame to show it.
    if (sceneLoadFramesDone_ == sceneLoadFrames_ + 1) return;
    std::string name = std::move(*sceneLoad_);
    // Cleared before any hook or builder runs, so a loadScene made by one of them remains as the
    // next request.
    sceneLoad_.reset();
    std::erase_if(keptAcrossLoads_, [](const Ref<GameObject>& kept) { return !kept; });
    auto kept = [&](const GameObject& o) {
        return std::any_of(keptAcrossLoads_.begin(), keptAcrossLoads_.end(),
                           [&](const Ref<GameObject>& k) { return k.get() == &o; });
    };
    // Gathered first, because destroying runs over whole trees. Only roots are checked against the
    // kept list, so a kept child of an unkept root goes with it.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent() && !kept(*o)) roots.push_back(o.get());
    for (GameObject* o : roots) destroy(*o);
    flushDestroyed();
    // Set after the old scene is gone and before the builder runs, since create stamps each new
    // object with this name.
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
    // Drops objects that hooks created during the flush; these go without the teardown hooks.
    objects_.clear();
    for (Listeners& l : listeners_) l.components.clear();
}

}  // namespace engine
