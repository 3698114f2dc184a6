#pragma once
// How often owners send their views' states, and how far behind them copies show.

namespace net {

inline constexpr float kDefaultStatesPerSecond = 15;
inline constexpr float kMaxStatesPerSecond = 60;
// A copy shows its owner this many send intervals late, so that the next state has
// nearly always arrived by the time it is needed: 100 ms at the default rate.
inline constexpr double kRenderDelayIntervals = 1.5;

}  // namespace net
