/*
 * Fills a buffer from the kernel's random call or, when that fails, from the system's random
 * device, and spells it in lowercase hex. When both fail the caller gets nothing, not weaker
 * bytes.
 */
#include "net/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <vector>

namespace net {

namespace {

bool fromKernel(std::vector<std::uint8_t>& out) {
    std::size_t got = 0;
    while (got < out.size()) {
        // One call may give fewer bytes than asked, so each pass asks only for the rest; a
        // signal's interruption is simply retried.
        const ssize_t n = getrandom(out.data() + got, out.size() - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Kernels without the system call still have the device.
bool fromDevice(std::vector<std::uint8_t>& out) {
    std::ifstream device("/dev/urandom", std::ios::binary);
    device.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return device && static_cast<std::size_t>(device.gcount()) == out.size();
}

}  // namespace

std::optional<std::string> secureRandomHex(std::size_t bytes) {
    std::vector<std::uint8_t> raw(bytes);
    if (!fromKernel(raw) && !fromDevice(raw)) return std::nullopt;
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * bytes);
    for (std::uint8_t b : raw) {
        // High half first, two digits a byte: 0x3A becomes "3a".
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0x0F];
    }
    return hex;
}

}  // namespace net
