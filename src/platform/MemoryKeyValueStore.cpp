/*
 * Keeps the entries in one ordered map from key to variant, so a key holds a single value of a
 * single kind. The three typed getters share the get template, and the setters overwrite whatever
 * was there.
 */
#include "platform/MemoryKeyValueStore.h"

namespace platform {

template <typename T>
std::optional<T> MemoryKeyValueStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // get_if yields null when the variant holds another kind, so an int entry read as float is
    // absent rather than converted.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return std::nullopt;
}

std::optional<std::int32_t> MemoryKeyValueStore::getInt(const std::string& key) const {
    return get<std::int32_t>(key);
}

std::optional<float> MemoryKeyValueStore::getFloat(const std::string& key) const {
    return get<float>(key);
}

std::optional<std::string> MemoryKeyValueStore::getText(const std::string& key) const {
    return get<std::string>(key);
}

void MemoryKeyValueStore::setInt(const std::string& key, std::int32_t value) {
    values_.insert_or_assign(key, value);
}

void MemoryKeyValueStore::setFloat(const std::string& key, float value) {
    values_.insert_or_assign(key, value);
}

void MemoryKeyValueStore::setText(const std::string& key, const std::string& value) {
    values_.insert_or_assign(key, value);
}

bool MemoryKeyValueStore::has(const std::string& key) const { return values_.contains(key); }

void MemoryKeyValueStore::remove(const std::string& key) { values_.erase(key); }

void MemoryKeyValueStore::removeAll() { values_.clear(); }

std::vector<StoreEntry> MemoryKeyValueStore::entries() const {
    std::vector<StoreEntry> all;
    all.reserve(values_.size());
    // The map iterates in ascending key order, which gives entries() its promised order without a
    // sort.
    for (const auto& [key, value] : values_) all.push_back({key, value});
    return all;
}

}  // namespace platform
