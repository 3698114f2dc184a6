/*
 * Hands out numbered seats: take() seats a tab, leave() starts the grace period, and free() tells
 * whether a seat is open to anyone. Phones count from 1 and the vector from 0, so lookups shift by
 * one. The caller passes in the time.
 */
#include "bridge/PhoneSeats.h"

#include <random>

namespace bridge {

PhoneSeats::PhoneSeats(int phones, Clock::duration grace) : seats_(static_cast<std::size_t>(phones)), grace_(grace) {}

// A seat never held has no leftAt and is free at once; one left at T is free from T + grace on,
// that moment included.
bool PhoneSeats::free(const State& s, Clock::time_point now) const {
    return !s.held && (!s.leftAt || now - *s.leftAt >= grace_);
}

bool PhoneSeats::occupied(int phone) const {
    return phone >= 1 && phone <= phones() && seats_[static_cast<std::size_t>(phone - 1)].held;
}

std::optional<PhoneSeats::Seat> PhoneSeats::take(int wanted, const std::string& token, Clock::time_point now,
                                                 Refused& why) {
    auto comesBack = [&](const State& s) { return !s.held && !token.empty() && token == s.token; };
    // A tab that did not hold the seat before gets a new token: the old one no longer takes it.
    auto seat = [&](std::size_t i) {
        State& s = seats_[i];
        if (!comesBack(s)) s.token = NewToken();
        s.held = true;
        s.leftAt.reset();
        return Seat{static_cast<int>(i) + 1, s.token};
    };
    if (wanted != 0) {
        if (wanted < 1 || wanted > phones()) {
            why = Refused::UnknownPhone;
            return std::nullopt;
        }
        const std::size_t i = static_cast<std::size_t>(wanted - 1);
        if (free(seats_[i], now) || comesBack(seats_[i])) return seat(i);
        why = Refused::Taken;
        return std::nullopt;
    }
    // The token goes first over the whole row, so a returning tab gets its own seat even if a
    // lower one is free.
    for (std::size_t i = 0; i < seats_.size(); ++i)
        if (comesBack(seats_[i])) return seat(i);
    for (std::size_t i = 0; i < seats_.size(); ++i)
        if (free(seats_[i], now)) return seat(i);
    why = Refused::AllTaken;
    return std::nullopt;
}

void PhoneSeats::leave(int phone, Clock::time_point now) {
    if (phone < 1 || phone > phones()) return;
    State& s = seats_[static_cast<std::size_t>(phone - 1)];
    // The token stays, so comesBack() can still match it.
    s.held = false;
    s.leftAt = now;
}

// Each of eight draws gives four hex digits from its low 16 bits: 32 characters, 128 bits.
std::string NewToken() {
    std::random_device device;
    std::string token;
    constexpr const char* kHex = "0123456789abcdef";
    for (int i = 0; i < 8; ++i) {
        const unsigned v = device();
        for (int k = 0; k < 4; ++k) token += kHex[(v >> (k * 4)) & 0xf];
    }
    return token;
}

}  // namespace bridge
