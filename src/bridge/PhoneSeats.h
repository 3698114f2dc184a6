#pragma once
// Which tab plays which phone. A tab takes a free phone, or the one it asks for;
// a tab that goes away keeps its phone for a grace period, in which only a tab
// showing that seat's token takes it back; after it the phone is free again.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bridge {

class PhoneSeats {
public:
    using Clock = std::chrono::steady_clock;

    // `phones` seats, numbered from 1.
    PhoneSeats(int phones, Clock::duration grace);

    struct Seat {
        int phone = 0;
        std::string token;
    };
    enum class Refused { AllTaken, UnknownPhone, Taken };

    // `wanted` 0 for any free phone. A tab with the token of a seat in its grace period
    // gets that seat back.
    std::optional<Seat> take(int wanted, const std::string& token, Clock::time_point now, Refused& why);
    // The tab of that phone went away at `now`.
    void leave(int phone, Clock::time_point now);
    int phones() const { return static_cast<int>(seats_.size()); }
    bool occupied(int phone) const;

private:
    struct State {
        bool held = false;
        std::optional<Clock::time_point> leftAt;
        std::string token;
    };
    bool free(const State& s, Clock::time_point now) const;

    std::vector<State> seats_;
    Clock::duration grace_;
};

// A secret hard to guess: a tab that did not hold the seat cannot take it back.
std::string NewToken();

}  // namespace bridge
