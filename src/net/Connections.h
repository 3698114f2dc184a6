#pragma once
// The connections a service holds: kept in the order they came, found by id in
// constant time, and read only when their link rang. One that is let go keeps its
// place until sweep(), so whatever still refers to it within a pump stays good.

#include <memory>
#include <unordered_map>
#include <vector>

#include "net/Doorbell.h"
#include "net/Link.h"

namespace net {

// `Connection` has an `int id` and a `std::shared_ptr<Link> link`, empty once let go.
template <class Connection>
class Connections {
public:
    Connection& add(std::shared_ptr<Link> link) {
        auto c = std::make_unique<Connection>();
        c->id = nextId_++;
        c->link = std::move(link);
        byId_[c->id] = c.get();
        ready_.add(c->id, *c->link);
        all_.push_back(std::move(c));
        return *all_.back();
    }

    Connection* find(int id) const {
        auto it = byId_.find(id);
        return it == byId_.end() ? nullptr : it->second;
    }

    // Calls `read` with each connection whose link rang since the last pump (or
    // cannot ring), in the order they came; those let go are passed over.
    template <class Read>
    void forEachDue(Read&& read) {
        for (int id : ready_.due())
            if (Connection* c = find(id); c && c->link) read(*c);
    }

    // Drops the connection's link (closing it is the caller's business).
    void letGo(Connection& c) {
        if (!c.link) return;
        c.link.reset();
        ready_.remove(c.id);
        ++letGo_;
    }

    // Forgets the connections let go since the last sweep.
    void sweep() {
        if (letGo_ == 0) return;
        letGo_ = 0;
        std::erase_if(all_, [&](const std::unique_ptr<Connection>& c) {
            if (c->link) return false;
            byId_.erase(c->id);
            return true;
        });
    }

    std::size_t size() const { return all_.size(); }
    auto begin() const { return all_.begin(); }
    auto end() const { return all_.end(); }

private:
    std::vector<std::unique_ptr<Connection>> all_;
    std::unordered_map<int, Connection*> byId_;
    ReadyLinks ready_;
    std::size_t letGo_ = 0;
    int nextId_ = 1;
};

}  // namespace net
