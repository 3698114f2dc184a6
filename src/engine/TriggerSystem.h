#pragma once
// Finds trigger contacts once per physics step and reports enter, stay and exit.
// Colliders register while they are enabled and active. Each step measures them all,
// then looks again only at those that moved or changed, against their neighbours along
// the axis where the colliders spread most (a sort and sweep): things standing still
// cost their measuring, a moving one the neighbours it passes, and a step allocates
// nothing once its lists have grown to the room's size.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Physics.h"

namespace engine {

class GameObject;
class World;

class TriggerSystem {
public:
    explicit TriggerSystem(World& world) : world_(world) {}
    TriggerSystem(const TriggerSystem&) = delete;
    TriggerSystem& operator=(const TriggerSystem&) = delete;

    // Exits first, then stays and enters.
    void step();
    std::size_t contactCount() const;
    std::size_t colliderCount() const { return proxies_.size(); }

    // Engine internals. A collider that goes away ends its contacts while both sides can
    // still be told.
    void add(Collider& collider);
    void remove(Collider& collider);
    // Drops a collider without telling anyone: it is being freed.
    void forget(Collider& collider);
    // Something under `root` was re-parented, or a body was added to or removed from `root`:
    // a collider that now moves with another body ends its contacts, telling its old body.
    void bodiesChanged(GameObject& root);

private:
    // Pending: found this step, enter not yet told. Entering: enter being told.
    // ExitDue: switched off while its enter was told. Ended: exit told, or never entered.
    enum class State : std::uint8_t { Pending, Entering, ExitDue, Live, Ended };

    // What of a collider its bounds were worked out from, besides its pose.
    struct Form {
        Collider::Shape shape;
        Vector3 center, size;
        float radius, height;
        friend bool operator==(const Form&, const Form&) = default;
    };
    // A registered collider as the sweep sees it.
    struct Proxy {
        Collider* collider;
        Bounds bounds;
        std::uint64_t measuredAt;  // the pose clock when its bounds were worked out
        Form form;
        float low, high;          // its extent along the sweep axis; +inf when out of the sweep
        const GameObject* thing;  // colliders of one body, or of one object, are parts of one thing
        std::uint32_t serial;
        bool trigger;
        bool finite;   // its bounds were finite when last worked out
        bool in;       // in the sweep this step: finite, and not being destroyed
        bool stay;     // its object or body has a component that hears stays
        bool changed;  // new, moved, switched, or one of its contacts ended: its pairs are looked at again
    };
    struct Contact {
        std::uint64_t key;  // the two serials, lower first
        Collider* trigger;
        Collider* other;
        State state;
        bool stay;
    };

    void refresh();
    void sortAlongAxis();
    void findChangedPairs();
    void pair(const Proxy& a, const Proxy& b);
    void update();
    void report();
    void enter(Contact& contact);
    void endContacts(const Collider& collider);
    void unlist(std::size_t index);
    static void notify(Collider& self, Collider& other, Component::Hook heard,
                       void (Component::*hook)(Collider&));
    static void tellBoth(const Contact& contact, Component::Hook heard, void (Component::*hook)(Collider&));

    std::vector<Proxy> proxies_;              // in order along the sweep axis
    std::vector<std::uint32_t> nextTrigger_;  // from each place in the sweep, the first trigger at or after it
    std::vector<Contact> contacts_;           // those of unchanged colliders keep their place; new ones come last
    std::vector<Contact> found_;              // this step's pairs that have a changed collider
    std::vector<Contact> lost_;               // the contacts those pairs replace
    std::vector<Contact> ended_;
    World& world_;
    std::size_t changed_ = 0;
    std::size_t firstNew_ = 0;  // where this step's new and found-again contacts start
    bool someEnded_ = false;    // contacts_ holds ended ones to drop
    bool someStay_ = false;     // some contact has a side that hears stays
    float longest_ = 0;  // the longest extent along the axis
    std::uint32_t nextSerial_ = 1;
    int axis_ = 0;
};

}  // namespace engine
