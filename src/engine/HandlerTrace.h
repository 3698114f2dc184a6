#pragma once
// The bound handlers that ran on a device, by name. A device keeps one only where
// a test provides it (a service of the world): it tells a crawler what the screen
// reaches.

#include <set>
#include <string>
#include <string_view>

namespace engine {

class HandlerTrace {
public:
    void ran(std::string_view handler) { ran_.emplace(handler); }
    const std::set<std::string, std::less<>>& handlers() const { return ran_; }
    bool reached(std::string_view handler) const { return ran_.count(handler) > 0; }
    void clear() { ran_.clear(); }

private:
    std::set<std::string, std::less<>> ran_;
};

}  // namespace engine
