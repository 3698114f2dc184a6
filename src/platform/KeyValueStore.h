#pragma once
// The device's persistent store: named int, float and text entries.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

using StoredValue = std::variant<std::int32_t, float, std::string>;

struct StoreEntry {
    std::string key;
    StoredValue value;
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // An entry of another kind reads as absent.
    virtual std::optional<std::int32_t> getInt(const std::string& key) const = 0;
    virtual std::optional<float> getFloat(const std::string& key) const = 0;
    virtual std::optional<std::string> getText(const std::string& key) const = 0;

    // Each set replaces the entry whatever its kind and is committed before it returns.
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setText(const std::string& key, const std::string& value) = 0;

    virtual bool has(const std::string& key) const = 0;
    virtual void remove(const std::string& key) = 0;
    virtual void removeAll() = 0;

    // Every entry, ordered by key.
    virtual std::vector<StoreEntry> entries() const = 0;

    std::int32_t getInt(const std::string& key, std::int32_t fallback) const {
        return getInt(key).value_or(fallback);
    }
    float getFloat(const std::string& key, float fallback) const {
        return getFloat(key).value_or(fallback);
    }
    std::string getText(const std::string& key, const std::string& fallback) const {
        return getText(key).value_or(fallback);
    }
};

}  // namespace platform
