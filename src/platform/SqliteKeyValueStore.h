#pragma once
// The device's key-value store: one SQLite file, one committed write per set.
//
// The file holds prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; an
// entry's kind is its value's storage class (INTEGER, REAL, TEXT). Entries of
// any other class, or integers outside 32 bits, read as absent and are left out
// of entries(). A file that is not a store is refused with StoreError and left
// untouched; every later SQLite failure is a StoreError too.

#include <filesystem>
#include <memory>

#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteKeyValueStore final : public KeyValueStore {
public:
    // Opens the store at `file`, making a new or empty file a store. The folder
    // must exist.
    explicit SqliteKeyValueStore(std::filesystem::path file);

    SqliteKeyValueStore(SqliteKeyValueStore&&) noexcept = default;
    SqliteKeyValueStore& operator=(SqliteKeyValueStore&&) noexcept = default;

    const std::filesystem::path& file() const { return file_; }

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
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    void open();
    bool schemaIsEmpty() const;
    void refuseOtherPrefsTable() const;
    Statement prepare(const char* sql) const;
    template <typename T>
    std::optional<T> get(const std::string& key) const;

    std::filesystem::path file_;
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    Statement select_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
    Statement list_;
};

}  // namespace platform
