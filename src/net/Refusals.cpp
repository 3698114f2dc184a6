/*
 * Counts refused requests and thins out their log lines as they pile up.
 */
#include "net/Refusals.h"

namespace net {

void Refusals::refused(engine::Log& log, const std::string& line) {
    const std::uint64_t n = ++refused_;
    // After ten in full, lines follow at 16, 32, 64.
    if (n <= kInFull) log.warning(line);
    else if ((n & (n - 1)) == 0) log.warning(std::to_string(n) + " requests refused so far; the last: " + line);
}

}  // namespace net
