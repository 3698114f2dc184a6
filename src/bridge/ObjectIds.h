#pragma once
// Stable numbers for a phone's objects, as the page knows them: an object keeps its
// number for as long as it lives, and a new object never takes a number back, even
// where it reuses a gone object's memory.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/GameObject.h"

namespace bridge {

using ObjectId = std::int64_t;

class ObjectIds {
public:
    ObjectId idOf(const engine::GameObject& object);
    // The live object with that number, or null.
    engine::GameObject* find(ObjectId id) const;
    // Forgets the numbers of objects that are gone.
    void forgetGone();

private:
    struct Entry {
        ObjectId id = 0;
        engine::GameObject* object = nullptr;
        std::weak_ptr<char> life;
    };
    std::unordered_map<const engine::GameObject*, Entry> byObject_;
    std::unordered_map<ObjectId, Entry> byId_;
    ObjectId next_ = 1;
};

}  // namespace bridge
