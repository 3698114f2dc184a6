#pragma once
// A version number as dotted whole numbers ("1.10"), compared part by part, so
// 1.10 is newer than 1.9 whatever the device's locale.

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class VersaoApp {
public:
    // Empty for anything but up to eight parts of one to nine digits separated by
    // dots; surrounding blanks, line ends and a byte-order mark are ignored.
    static std::optional<VersaoApp> Ler(std::string_view texto);

    const std::vector<std::uint32_t>& partes() const { return partes_; }

    // Missing trailing parts count as 0: 1.0 equals 1.
    friend std::strong_ordering operator<=>(const VersaoApp& a, const VersaoApp& b);
    friend bool operator==(const VersaoApp& a, const VersaoApp& b) { return (a <=> b) == 0; }

private:
    std::vector<std::uint32_t> partes_;
};

}  // namespace game
