#pragma once
// Reads a streamed state's values in order, each of the kind its component
// expects; the first value that is missing, of another kind or not finite stops
// the reading and says why.

#include <cmath>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "net/NetValue.h"

namespace net {

class StateValues {
public:
    explicit StateValues(const std::vector<NetValue>& values) : values_(values) {}

    template <class T>
    T next() {
        if (!problem_.empty()) return T{};
        if (next_ >= values_.size()) {
            problem_ = "only " + std::to_string(values_.size()) + " values";
            return T{};
        }
        const T* value = std::get_if<T>(&values_[next_]);
        if (!value || !finite(*value)) {
            problem_ = "value " + std::to_string(next_) + (value ? " is not finite" : " is of another kind");
            return T{};
        }
        ++next_;
        return *value;
    }

    void fail(std::string why) {
        if (problem_.empty()) problem_ = std::move(why);
    }
    // Empty when every value was read and there were no more.
    std::string problem() const {
        if (problem_.empty() && next_ < values_.size()) return std::to_string(values_.size()) + " values, more than expected";
        return problem_;
    }

private:
    static bool finite(float f) { return std::isfinite(f); }
    static bool finite(const engine::Vector3& v) { return finite(v.x) && finite(v.y) && finite(v.z); }
    static bool finite(const engine::Quaternion& q) { return finite(q.x) && finite(q.y) && finite(q.z) && finite(q.w); }
    template <class T>
    static bool finite(const T&) {
        return true;
    }

    const std::vector<NetValue>& values_;
    std::size_t next_ = 0;
    std::string problem_;
};

}  // namespace net
