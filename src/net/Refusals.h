#pragma once
// What one peer's requests came to. Its refusals are logged in full at first, then
// once each time their count doubles, so that a peer refused on purpose cannot fill
// the log; one whose refusals pile up past what it got through is to be cut.

#include <cstdint>
#include <string>

#include "engine/Log.h"

namespace net {

class Refusals {
public:
    static constexpr std::uint64_t kInFull = 10;
    static constexpr std::uint64_t kCutAfter = 1000;

    // Counts one, and logs `line` as a warning when it is due.
    void refused(engine::Log& log, const std::string& line);
    void taken() { ++taken_; }
    std::uint64_t count() const { return refused_; }
    bool tooMany() const { return refused_ >= kCutAfter && refused_ > taken_; }

private:
    std::uint64_t refused_ = 0, taken_ = 0;
};

}  // namespace net
