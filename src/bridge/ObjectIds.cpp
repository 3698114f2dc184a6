/*
 * Numbers game objects and finds them again by number. Two maps hold copies of each entry, and a
 * weak token in it tells whether the object still lives, without keeping it alive.
 */
#include "bridge/ObjectIds.h"

namespace bridge {

namespace {

bool SameLife(const std::weak_ptr<char>& a, const std::weak_ptr<char>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

ObjectId ObjectIds::idOf(const engine::GameObject& object) {
    const std::weak_ptr<char> life = object.lifeToken();
    auto it = byObject_.find(&object);
    // A new object may reuse a dead one's address; its token differs, so it gets a fresh number.
    if (it != byObject_.end() && !it->second.life.expired() && SameLife(it->second.life, life)) return it->second.id;
    Entry entry{next_++, const_cast<engine::GameObject*>(&object), life};
    byObject_[&object] = entry;
    byId_[entry.id] = entry;
    return entry.id;
}

engine::GameObject* ObjectIds::find(ObjectId id) const {
    auto it = byId_.find(id);
    if (it == byId_.end() || it->second.life.expired()) return nullptr;
    return it->second.object;
}

void ObjectIds::forgetGone() {
    std::erase_if(byObject_, [](const auto& e) { return e.second.life.expired(); });
    std::erase_if(byId_, [](const auto& e) { return e.second.life.expired(); });
}

}  // namespace bridge
