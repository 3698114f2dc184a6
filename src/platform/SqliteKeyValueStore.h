#pragma once
// The device's key-value store: one SQLite file, one committed write per set.
//
// The file holds prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; an
// entry's kind is its value's storage class (INTEGER, REAL, TEXT). Entries of
// any other class, or integers outside 32 bits, read as absent and are left out
// of entries(). A file that is not a store is refused with StoreError and left
// untouched; every later SQLite failure is a StoreError too.
//
// Opened read-only, the store reads an existing file and writes nothing at all:
// no journal switch, no table, no file beside it. It is meant for a short look
// (the prefs command), not to follow a writer over time.

#include <filesystem>
#include <memory>

#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteKeyValueStore final : public KeyValueStore {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Opens the store at `file`. ReadWrite makes a new or empty file a store and
    // needs the folder to exist; ReadOnly refuses a missing file, reads an empty
    // one as a store with no entries, and every set or removal is a StoreError.
    explicit SqliteKeyValueStore(std::filesystem::path file, Access access = Access::ReadWrite);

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
    void openReadOnly();
    void requireWritable() const;
    bool schemaIsEmpty() const;
    void refuseOtherPrefsTable() const;
    Statement prepare(const char* sql) const;
    template <typename T>
    std::optional<T> get(const std::string& key) const;

    std::filesystem::path file_;
    Access access_;
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    Statement select_;
    Statement upsert_;
    Statement delete_;
    Statement deleteAll_;
    Statement list_;
};

}  // namespace platform
