#include "engine/TriggerSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {

constexpr float kOutOfSweep = std::numeric_limits<float>::infinity();
// The sweep changes axis only for a clearly better one, so that it does not flip back and forth.
constexpr double kBetterAxis = 1.25;

using Hook = void (Component::*)(Collider&);

bool Finite(const Bounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

bool Same(const Bounds& a, const Bounds& b) { return a.min == b.min && a.max == b.max; }

float Along(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vector3 Centre(const Bounds& b) { return (b.min + b.max) * 0.5f; }

// Whether it or a parent has moved since `since`.
bool Moved(const Transform& t, std::uint64_t since) {
    for (const Transform* x = &t; x; x = x->parent())
        if (x->stamp() > since) return true;
    return false;
}

bool CanTouch(const Collider& c) { return c.isActiveAndEnabled() && !c.destroying(); }

GameObject* BodyObject(const Collider& c) {
    Rigidbody* body = c.attachedRigidbody();
    return body ? &body->gameObject() : nullptr;
}

// Components a hook adds hear from the next contact on.
void Tell(GameObject& target, Collider& other, Component::Hook heard, Hook hook) {
    const std::size_t count = target.components().size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *target.components()[i];
        if (c.hears(heard) && c.isActiveAndEnabled()) (c.*hook)(other);
    }
}

}  // namespace

// A contact is reported to the collider's object and to the body it moves with.
void TriggerSystem::notify(Collider& self, Collider& other, Component::Hook heard, Hook hook) {
    GameObject& own = self.gameObject();
    Tell(own, other, heard, hook);
    if (self.bodyObject_ && self.bodyObject_ != &own) Tell(*self.bodyObject_, other, heard, hook);
}

// The trigger's side first.
void TriggerSystem::tellBoth(const Contact& c, Component::Hook heard, Hook hook) {
    notify(*c.trigger, *c.other, heard, hook);
    notify(*c.other, *c.trigger, heard, hook);
}

void TriggerSystem::step() {
    refresh();
    // With nothing changed the list is still in order, along the same axis.
    if (changed_ > 0) sortAlongAxis();
    findChangedPairs();
    update();
    report();
}

void TriggerSystem::refresh() {
    double sum[3] = {}, squares[3] = {};
    std::size_t in = 0;
    changed_ = 0;
    const std::uint64_t now = world_.poseClock();
    for (Proxy& p : proxies_) {
        Collider& c = *p.collider;
        const bool trigger = c.isTrigger;
        const GameObject* thing = c.bodyObject_ ? c.bodyObject_ : &c.gameObject();
        const bool stay = c.gameObject().stayListeners_ > 0 || (c.bodyObject_ && c.bodyObject_->stayListeners_ > 0);
        // A collider being destroyed touches nothing from now on; its contacts end.
        const bool destroying = c.destroying();
        bool moved = false;
        if (!destroying) {
            const Form form{c.shape, c.center, c.size, c.radius, c.height};
            if (p.changed || !(form == p.form) || Moved(c.transform(), p.measuredAt)) {
                const Bounds bounds = c.worldBounds();
                moved = !p.finite || !Finite(bounds) || !Same(bounds, p.bounds);
                p.bounds = bounds;
                p.form = form;
                p.measuredAt = now;
                p.finite = Finite(bounds);
                if (!p.finite && !c.leftOut_)
                    c.world().log().warning("physics: the collider of \"" + c.gameObject().name() +
                                            "\" has a position or size that is not finite; it touches nothing");
                c.leftOut_ = !p.finite;
            }
        }
        const bool measured = !destroying && p.finite;
        p.changed = p.changed || moved || trigger != p.trigger || thing != p.thing || stay != p.stay || measured != p.in;
        p.trigger = trigger;
        p.thing = thing;
        p.stay = stay;
        p.in = measured;
        changed_ += p.changed;
        if (!measured) continue;
        ++in;
        const Vector3 centre = Centre(p.bounds);
        for (int axis = 0; axis < 3; ++axis) {
            const double v = Along(centre, axis);
            sum[axis] += v;
            squares[axis] += v * v;
        }
    }
    if (in == 0) return;
    double spread[3];
    for (int axis = 0; axis < 3; ++axis) spread[axis] = squares[axis] - sum[axis] * sum[axis] / double(in);
    const int widest = int(std::max_element(spread, spread + 3) - spread);
    if (spread[widest] > kBetterAxis * spread[axis_]) axis_ = widest;
}

void TriggerSystem::sortAlongAxis() {
    longest_ = 0;
    for (Proxy& p : proxies_) {
        p.low = p.in ? Along(p.bounds.min, axis_) : kOutOfSweep;
        p.high = p.in ? Along(p.bounds.max, axis_) : kOutOfSweep;
        if (p.in) longest_ = std::max(longest_, p.high - p.low);
    }
    // Things move little between steps: the list is nearly in order already.
    for (std::size_t i = 1; i < proxies_.size(); ++i) {
        if (!(proxies_[i].low < proxies_[i - 1].low)) continue;
        Proxy moving = proxies_[i];
        std::size_t j = i;
        for (; j > 0 && moving.low < proxies_[j - 1].low; --j) proxies_[j] = proxies_[j - 1];
        proxies_[j] = moving;
        for (std::size_t k = j; k <= i; ++k) proxies_[k].collider->proxy_ = k;
    }
    const std::size_t n = proxies_.size();
    nextTrigger_.resize(n + 1);
    nextTrigger_[n] = std::uint32_t(n);
    for (std::size_t i = n; i-- > 0;) nextTrigger_[i] = proxies_[i].trigger ? std::uint32_t(i) : nextTrigger_[i + 1];
}

void TriggerSystem::pair(const Proxy& a, const Proxy& b) {
    if (a.thing == b.thing || !a.bounds.intersects(b.bounds)) return;
    const std::uint32_t sa = a.serial, sb = b.serial;
    // Two triggers touching make one contact, not two: the first registered is the trigger.
    const bool aIsTrigger = a.trigger && (!b.trigger || sa < sb);
    Collider* trigger = aIsTrigger ? a.collider : b.collider;
    Collider* other = aIsTrigger ? b.collider : a.collider;
    const std::uint64_t key = (std::uint64_t(std::min(sa, sb)) << 32) | std::max(sa, sb);
    found_.push_back({key, trigger, other, State::Pending, a.stay || b.stay});
}

void TriggerSystem::findChangedPairs() {
    found_.clear();
    if (changed_ == 0) return;
    const std::size_t n = proxies_.size();
    // Each overlap along the axis that has a changed collider is looked at once. One that is
    // not a trigger looks only at the triggers after it.
    auto after = [&](std::size_t i, bool onlyChanged) {
        const Proxy& a = proxies_[i];
        if (a.trigger) {
            for (std::size_t j = i + 1; j < n && proxies_[j].low <= a.high; ++j)
                if (!onlyChanged || a.changed || proxies_[j].changed) pair(a, proxies_[j]);
        } else {
            for (std::size_t j = nextTrigger_[i + 1]; j < n && proxies_[j].low <= a.high; j = nextTrigger_[j + 1])
                if (!onlyChanged || a.changed || proxies_[j].changed) pair(a, proxies_[j]);
        }
    };
    if (changed_ * 4 > n) {
        // Many changed: one sweep over them all.
        for (std::size_t i = 0; i < n && proxies_[i].in; ++i) after(i, true);
        return;
    }
    for (std::size_t i = 0; i < n && proxies_[i].in; ++i) {
        const Proxy& a = proxies_[i];
        if (!a.changed) continue;
        after(i, false);
        // Before it: none starts further back than the longest extent. A changed one there
        // finds this pair itself.
        for (std::size_t j = i; j-- > 0 && proxies_[j].low >= a.low - longest_;) {
            const Proxy& b = proxies_[j];
            if (!b.changed && (a.trigger || b.trigger) && b.high >= a.low) pair(b, a);
        }
    }
}

void TriggerSystem::update() {
    ended_.clear();
    lost_.clear();
    firstNew_ = contacts_.size();
    if (changed_ == 0 && !someEnded_) return;
    // Contacts between unchanged colliders stand; those of changed ones are found again or end.
    std::size_t kept = 0;
    someStay_ = false;
    for (const Contact& c : contacts_) {
        if (c.state == State::Ended) continue;
        if (changed_ && (proxies_[c.trigger->proxy_].changed || proxies_[c.other->proxy_].changed)) {
            lost_.push_back(c);
        } else {
            contacts_[kept++] = c;
            someStay_ = someStay_ || c.stay;
        }
    }
    contacts_.resize(kept);
    someEnded_ = false;
    firstNew_ = kept;
    auto byKey = [](const Contact& x, const Contact& y) { return x.key < y.key; };
    std::sort(lost_.begin(), lost_.end(), byKey);
    std::sort(found_.begin(), found_.end(), byKey);
    std::size_t l = 0;
    for (Contact& now : found_) {
        for (; l < lost_.size() && lost_[l].key <= now.key; ++l) {
            if (lost_[l].key == now.key)
                now.state = State::Live;
            else
                ended_.push_back(lost_[l]);
        }
        someStay_ = someStay_ || now.stay;
    }
    ended_.insert(ended_.end(), lost_.begin() + std::ptrdiff_t(l), lost_.end());
    contacts_.insert(contacts_.end(), found_.begin(), found_.end());
    // A hook may end contacts; the colliders they end are looked at again next step.
    for (Proxy& p : proxies_) p.changed = false;
}

void TriggerSystem::report() {
    // Hooks may switch colliders off, which ends their contacts at once; the lists keep
    // their length meanwhile, contacts only change state.
    for (const Contact& c : ended_) tellBoth(c, Component::kTriggerExit, &Component::onTriggerExit);
    // Only this step's contacts can be new; the others matter only to those hearing stays.
    for (std::size_t i = someStay_ ? 0 : firstNew_; i < contacts_.size(); ++i) {
        Contact& c = contacts_[i];
        if (c.state == State::Pending) {
            enter(c);
        } else if (c.state == State::Live && c.stay) {
            notify(*c.trigger, *c.other, Component::kTriggerStay, &Component::onTriggerStay);
            // A stay hook that switched one of them off has ended the contact.
            if (c.state == State::Live) notify(*c.other, *c.trigger, Component::kTriggerStay, &Component::onTriggerStay);
        }
    }
    if (!someEnded_) return;
    std::erase_if(contacts_, [](const Contact& c) { return c.state == State::Ended; });
    someEnded_ = false;
}

void TriggerSystem::enter(Contact& c) {
    // An earlier hook of this step may have switched one of them off.
    if (!CanTouch(*c.trigger) || !CanTouch(*c.other)) {
        c.state = State::Ended;
        someEnded_ = true;
        return;
    }
    c.state = State::Entering;
    tellBoth(c, Component::kTriggerEnter, &Component::onTriggerEnter);
    if (c.state == State::Entering) {
        c.state = State::Live;
        return;
    }
    // Switched off while its enter was told: the exit follows the enter.
    c.state = State::Ended;
    someEnded_ = true;
    tellBoth(c, Component::kTriggerExit, &Component::onTriggerExit);
}

void TriggerSystem::endContacts(const Collider& collider) {
    if (collider.system_ == this) proxies_[collider.proxy_].changed = true;
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        Contact& c = contacts_[i];
        if (c.trigger != &collider && c.other != &collider) continue;
        switch (c.state) {
        case State::Live:
            c.state = State::Ended;
            someEnded_ = true;
            tellBoth(c, Component::kTriggerExit, &Component::onTriggerExit);
            break;
        case State::Entering: c.state = State::ExitDue; break;
        case State::Pending:
            c.state = State::Ended;
            someEnded_ = true;
            break;
        case State::ExitDue:
        case State::Ended: break;
        }
    }
}

std::size_t TriggerSystem::contactCount() const {
    return std::size_t(std::count_if(contacts_.begin(), contacts_.end(), [](const Contact& c) {
        return c.state == State::Live || c.state == State::Entering;
    }));
}

void TriggerSystem::add(Collider& collider) {
    if (collider.system_) return;
    if (collider.serial_ == 0) collider.serial_ = nextSerial_++;
    collider.system_ = this;
    collider.bodyObject_ = BodyObject(collider);
    collider.proxy_ = proxies_.size();
    // Out of the sweep until the next step measures it.
    proxies_.push_back({&collider, {}, 0, {}, kOutOfSweep, kOutOfSweep, nullptr, collider.serial_, false, false, false,
                        false, true});
}

void TriggerSystem::unlist(std::size_t index) {
    proxies_.erase(proxies_.begin() + std::ptrdiff_t(index));
    for (std::size_t i = index; i < proxies_.size(); ++i) proxies_[i].collider->proxy_ = i;
}

void TriggerSystem::remove(Collider& collider) {
    if (collider.system_ != this) return;
    endContacts(collider);
    // An exit hook may have switched it on again; it stays registered then.
    if (collider.isActiveAndEnabled()) return;
    unlist(collider.proxy_);
    collider.system_ = nullptr;
    collider.bodyObject_ = nullptr;
}

void TriggerSystem::forget(Collider& collider) {
    for (Contact& c : contacts_)
        if (c.trigger == &collider || c.other == &collider) {
            c.state = State::Ended;
            someEnded_ = true;
        }
    unlist(collider.proxy_);
    collider.system_ = nullptr;
}

void TriggerSystem::bodiesChanged(GameObject& root) {
    for (std::size_t i = 0; i < root.components().size(); ++i) {
        auto* collider = dynamic_cast<Collider*>(root.components()[i].get());
        if (!collider || collider->system_ != this) continue;
        GameObject* now = BodyObject(*collider);
        if (now == collider->bodyObject_) continue;
        // Its exits go to the body that heard its enters.
        endContacts(*collider);
        collider->bodyObject_ = now;
    }
    for (std::size_t i = 0; i < root.transform().childCount(); ++i)
        bodiesChanged(root.transform().child(i).gameObject());
}

}  // namespace engine
