/*
 * Looks texts up by key and then by the current language; before load() or a successful
 * setLanguage() that language is empty.
 */
#include "platform/Localisation.h"

#include <algorithm>

namespace platform {

void Localisation::load() {
    // A second load must not put a language chosen since back to the default.
    if (loaded_) return;
    loaded_ = true;
    if (!table_.languages.empty()) current_ = table_.languages.front();
}

bool Localisation::setLanguage(const std::string& code) {
    const auto& codes = table_.languages;
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) return false;
    current_ = code;
    return true;
}

std::string Localisation::text(const std::string& key) const {
    auto row = table_.texts.find(key);
    if (row == table_.texts.end()) return key;
    auto cell = row->second.find(current_);
    return cell == row->second.end() ? key : cell->second;
}

}  // namespace platform
