/*
 * Looks up the colour of a phone or the style of a zone kind in fixed tables. Both results refer
 * to static data, so they stay valid for as long as the program runs.
 */
#include "PicturePalette.h"

namespace app {

std::string_view PhoneColour(int phone) {
    // Phones count from 1 and the array from 0: phone 10 takes entry 9, while 0 and 11 get the
    // grey.
    return phone >= 1 && phone <= static_cast<int>(kPhoneColours.size()) ? kPhoneColours[phone - 1]
                                                                        : kOtherPlayerColour;
}

const ZoneStyle& StyleOf(ZoneKind kind) {
    // Pale fills, so that the players' colours stand out on them.
    static constexpr ZoneStyle kStyles[] = {
        {"water", "water", "#9ccbe8", "#3b7fb0"},
        {"car-wash", "car wash", "#cfe9f6", "#3b7fb0", true},
        {"workshop", "workshop", "#dcc9a6", "#7a5b2e"},
        {"trailer-workshop", "trailer workshop", "#ece0c4", "#7a5b2e", true},
        {"station", "fuel station", "#f3dc7e", "#8f7400"},
        {"store", "clothing store", "#f4c6d9", "#a0416c"},
        {"led-corner", "trailer LED corner", "#e3d4f5", "#6a4a9c"},
        {"gate", "construction gate", "#d2d2d2", "#555555"},
        {"gps-end", "GPS end", "#cdeccd", "#2f7a2f"},
        {"easter-egg", "easter egg", "#fff0b8", "#b8860b", true},
        {"other", "other zone", "#e4e4e4", "#777777"},
    };
    // The enumerator's value is the index, with no check, so the rows have to follow ZoneKind's
    // order, and a new kind needs its row in the same place.
    return kStyles[static_cast<int>(kind)];
}

}  // namespace app
