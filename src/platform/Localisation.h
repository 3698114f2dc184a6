#pragma once
// The localisation table: texts by key, one column per language code. It is
// loaded once; the current language is chosen by its code.

#include <map>
#include <string>
#include <vector>

namespace platform {

struct LocalisationTable {
    // Language codes in column order; the first is the default language.
    std::vector<std::string> languages;
    // key -> language code -> text
    std::map<std::string, std::map<std::string, std::string>> texts;
};

class Localisation {
public:
    explicit Localisation(LocalisationTable table) : table_(std::move(table)) {}

    // Makes the table current in its default language; later calls keep the language.
    void load();
    bool loaded() const { return loaded_; }

    // False, and nothing changes, for a code the table has no column for.
    bool setLanguage(const std::string& code);
    const std::string& currentLanguage() const { return current_; }
    const std::vector<std::string>& languages() const { return table_.languages; }

    // The text of the key in the current language; the key itself when the table lacks it.
    std::string text(const std::string& key) const;

private:
    LocalisationTable table_;
    bool loaded_ = false;
    std::string current_;
};

}  // namespace platform
