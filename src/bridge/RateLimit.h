#pragma once
// A bucket of tokens: a burst of `capacity`, refilled at `perSecond`.

#include <algorithm>
#include <chrono>

namespace bridge {

class RateLimit {
public:
    using Clock = std::chrono::steady_clock;

    RateLimit(double perSecond, Clock::time_point now) : rate_(perSecond), tokens_(perSecond), last_(now) {}

    bool allow(Clock::time_point now) {
        const double seconds = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        tokens_ = std::min(rate_, tokens_ + seconds * rate_);
        if (tokens_ < 1) return false;
        tokens_ -= 1;
        return true;
    }

private:
    double rate_;
    double tokens_;
    Clock::time_point last_;
};

}  // namespace bridge
