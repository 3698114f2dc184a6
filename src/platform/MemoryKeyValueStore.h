/*
 * Declares the store whose entries live in a map member and vanish with the object.
 */
#pragma once
// A key-value store held in memory, for tests and for worlds that keep nothing.

#include <map>

#include "platform/KeyValueStore.h"

namespace platform {

// The using declarations matter: overriding a one-argument getter here hides the base overloads of
// that name, and calls with a fallback would no longer compile on this type.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    using KeyValueStore::getFloat;
    using KeyValueStore::getInt;
    using KeyValueStore::getText;

    std::optional<std::int32_t> getInt(const std::string& key) const override;
    std::optional<float> getFloat(const std::string& key) const override;
    std::optional<std::string> getText(const std::string& key) const override;

    void setInt(const std::string& key, std::int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setText(const std::string& key, const std::string& value) override;

    bool has(const std::string& key) const override;
    void remove(const std::string& key) override;
    void removeAll() override;

    std::vector<StoreEntry> entries() const override;

private:
    template <typename T>
    std::optional<T> get(const std::string& key) const;

    // Must stay ordered by key, because entries() copies it out as it iterates.
    std::map<std::string, StoredValue> values_;
};

}  // namespace platform
