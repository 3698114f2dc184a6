#pragma once
// How the device writes numbers: its decimal separator.

#include <string>

namespace engine {
class World;
}

namespace platform {

class NumberFormat {
public:
    explicit NumberFormat(char decimalSeparator = '.') : decimalSeparator_(decimalSeparator) {}

    // The world's format; a device that provides none writes a point.
    static NumberFormat of(const engine::World& world);

    char decimalSeparator() const { return decimalSeparator_; }
    // Fixed-point with `decimals` digits after the separator, rounded half away from zero.
    std::string fixed(double value, int decimals) const;

private:
    char decimalSeparator_;
};

}  // namespace platform
