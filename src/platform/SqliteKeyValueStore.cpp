/*
 * Keeps the entries in a single SQLite table, prefs, and reaches them through five statements
 * prepared once and reused. The constructor opens the file in the requested mode, checks that it
 * is empty or already has the expected table, and then prepares the statements. Each operation
 * wraps a statement in a Run, which binds, steps and finally resets it. Values pass through
 * columnValue, which maps SQLite's storage types to the store's kinds. Failures surface as
 * StoreError with the file's path.
 */
#include "platform/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/StoreError.h"

namespace platform {
namespace {

// The value column declares no type, so SQLite converts nothing on the way in and an int, float or
// text keeps the kind it was bound with. The typed getters depend on that.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// Stands in for the table of an empty file opened read-only, so that reads find no entries.
constexpr const char* kCreateEmptyTable =
    "CREATE TEMP TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Long enough for a second process (the prefs command) to finish its write.
constexpr int kBusyTimeoutMs = 1000;

// The message belongs to the connection's latest failed call, so this must run before anything
// else uses the connection. A null handle means SQLite could not allocate one.
[[noreturn]] void fail(const std::filesystem::path& file, sqlite3* db, std::string_view doing) {
    std::string reason(doing);
    reason += ": ";
    reason += db ? sqlite3_errmsg(db) : "out of memory";
    throw StoreError(file, reason);
}

// Folds ASCII letters only, which is how SQLite compares the names of tables and columns.
bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // Asked for after the text, so that it counts the bytes of the UTF-8 form. Using the length
    // keeps text with embedded zero bytes whole.
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// The value in `column` as one of the store's kinds; anything else is no value.
std::optional<StoredValue> columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(statement, column);
            // SQLite integers have 64 bits. One outside the int range, such as 2147483648, reads
            // as no value instead of wrapping round.
            if (value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max()) {
                return std::nullopt;
            }
            return StoredValue(static_cast<std::int32_t>(value));
        }
        case SQLITE_FLOAT:
            return StoredValue(static_cast<float>(sqlite3_column_double(statement, column)));
        case SQLITE_TEXT:
            return StoredValue(columnText(statement, column));
        // Blobs and NULL have no counterpart among the store's kinds.
        default:
            return std::nullopt;
    }
}

// One execution of a prepared statement; the statement is reset and its
// parameters cleared however the run ends, so a failure leaves it reusable.
class Run {
public:
    Run(sqlite3_stmt* statement, const std::filesystem::path& file)
        : statement_(statement), file_(file) {}
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run() {
        // The result is ignored because it repeats the error of the last step, which row() has
        // already thrown. Resetting also ends the statement's read or write, and clearing drops
        // the bound key and value.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

    Run& text(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive this
        // call.
        check(sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                                  SQLITE_UTF8));
        return *this;
    }
    Run& integer(int index, std::int32_t value) {
        check(sqlite3_bind_int(statement_, index, value));
        return *this;
    }
    Run& real(int index, double value) {
        check(sqlite3_bind_double(statement_, index, value));
        return *this;
    }

    // True while there is a row to read.
    bool row() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        const std::string sql = sqlite3_sql(statement_);
        fail(file_, sqlite3_db_handle(statement_), "cannot run \"" + sql + "\"");
    }
    // A write is complete only once stepping reaches the end; rows returned on the way are
    // discarded.
    void finish() {
        while (row()) {
        }
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) fail(file_, sqlite3_db_handle(statement_), "cannot bind a parameter");
    }

    sqlite3_stmt* statement_;
    // A reference, so a Run must not outlive the path it was given; here that is the store's own
    // file_.
    const std::filesystem::path& file_;
};

void checkPath(const std::filesystem::path& file) {
    std::error_code ignored;
    // Lookup errors count as not a folder: the file itself then passes, while its parent is
    // refused below.
    if (std::filesystem::is_directory(file, ignored)) {
        throw StoreError(file, "is a folder, not a store file");
    }
    const auto folder = file.parent_path();
    // A bare file name has an empty parent and means the current directory, so there is nothing to
    // check.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
        throw StoreError(file, "its folder " + folder.string() + " does not exist or is not a folder");
    }
}

bool present(const std::filesystem::path& file) {
    std::error_code error;
    const bool found = std::filesystem::exists(file, error);
    // A missing file is not an error here; this catches cases such as a folder that may not be
    // searched, where absence cannot be concluded.
    if (error) throw StoreError(file, "cannot be looked at: " + error.message());
    return found;
}

// A file: URI for an absolute path; every byte that is not plainly safe in it is %-escaped.
std::string fileUri(const std::filesystem::path& file, std::string_view query) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        // Unsigned, so bytes above 127 give table indexes from 0 to 15. A space, 0x20, becomes
        // %20, and a question mark, 0x3F, becomes %3F instead of starting the query.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 15];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

}  // namespace

// sqlite3_close_v2 puts off the real close until the remaining statements are finalized, so the
// order in which the handles are destroyed does not matter.
void SqliteKeyValueStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteKeyValueStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file, Access access)
    : file_(std::move(file)), access_(access) {
    if (access_ == Access::ReadOnly) {
        openReadOnly();
    } else {
        open();
    }
    select_ = prepare("SELECT value FROM prefs WHERE key = ?1");
    upsert_ = prepare(
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    delete_ = prepare("DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = prepare("DELETE FROM prefs");
    list_ = prepare("SELECT key, value FROM prefs ORDER BY key");
}

void SqliteKeyValueStore::open() {
    checkPath(file_);

    // Absolute, so that a name starting with "file:" is never taken for a URI.
    const std::string name = std::filesystem::absolute(file_).string();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Taken over before the result is checked: SQLite usually returns a handle even on failure,
    // and it must be closed and can supply the message.
    db_.reset(db);
    if (rc != SQLITE_OK) fail(file_, db, "cannot open");
    // SQLite falls back to read-only access when it may not write the file, and still reports
    // success.
    if (sqlite3_db_readonly(db, "main") == 1) throw StoreError(file_, "cannot be written");
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Only reads until the file is known to be a store or empty, so that a
    // foreign file is left exactly as it was.
    const bool empty = schemaIsEmpty();
    if (!empty) refuseOtherPrefsTable();

    {
        Statement journal = prepare("PRAGMA journal_mode=WAL");
        Run run(journal.get(), file_);
        if (!run.row() || columnText(journal.get(), 0) != "wal") {
            throw StoreError(file_, "cannot use a write-ahead journal");
        }
    }
    // With a write-ahead journal, NORMAL skips the sync on each commit: the database stays
    // consistent after a power cut, though the latest commits may be rolled back.
    Statement synchronous = prepare("PRAGMA synchronous=NORMAL");
    Run(synchronous.get(), file_).finish();
    if (empty) {
        Statement create = prepare(kCreateTable);
        Run(create.get(), file_).finish();
    }
}

void SqliteKeyValueStore::openReadOnly() {
    checkPath(file_);
    if (!present(file_)) throw StoreError(file_, "does not exist");

    // Without a journal beside it the file holds every committed entry, and is
    // read as it stands: SQLite then takes no lock and makes no -wal or -shm
    // file. With one, a writer may be at work, and reading goes through the
    // journal that is already there.
    const auto name = file_.string();
    const bool journal = present(name + "-wal") || present(name + "-journal");
    // For /data/prefs.db with no journal the name becomes file:/data/prefs.db?mode=ro&immutable=1.
    const std::string uri = fileUri(file_, journal ? "mode=ro" : "mode=ro&immutable=1");
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    db_.reset(db);
    if (rc != SQLITE_OK) fail(file_, db, "cannot open to read");
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    if (!schemaIsEmpty()) {
        refuseOtherPrefsTable();
        return;
    }
    // A read-only connection can still create temporary tables, as they live outside the file. The
    // statements name prefs without a schema, so they find this one.
    Statement create = prepare(kCreateEmptyTable);
    Run(create.get(), file_).finish();
}

// Called first by every set and remove. Without it, a write to an empty store opened read-only
// would succeed in the temporary table and then be lost.
void SqliteKeyValueStore::requireWritable() const {
    if (access_ == Access::ReadOnly) throw StoreError(file_, "opened read-only");
}

bool SqliteKeyValueStore::schemaIsEmpty() const {
    // Counts tables, indexes, views and triggers alike, so a database with any of these is not
    // taken for empty. It is also the first query on the file, where something that is no database
    // is noticed.
    Statement count = prepare("SELECT count(*) FROM sqlite_schema");
    Run run(count.get(), file_);
    return run.row() && sqlite3_column_int64(count.get(), 0) == 0;
}

void SqliteKeyValueStore::refuseOtherPrefsTable() const {
    {
        // A view or virtual table may also be called prefs, hence the type; wr is 1 for a table
        // without rowid. NOCASE matches SQLite's own treatment of table names.
        Statement table = prepare(
            "SELECT type, wr FROM pragma_table_list "
            "WHERE schema = 'main' AND name = 'prefs' COLLATE NOCASE");
        Run run(table.get(), file_);
        if (!run.row()) throw StoreError(file_, "not a store: the database has no prefs table");
        if (columnText(table.get(), 0) != "table" || sqlite3_column_int(table.get(), 1) != 1) {
            throw StoreError(file_, "not a store: prefs is not a table without rowid");
        }
    }

    struct Column {
        std::string_view name, type;
        int notNull, primaryKey;
    };
    constexpr Column expected[] = {{"key", "TEXT", 1, 1}, {"value", "", 0, 0}};
    // table_xinfo also lists hidden and generated columns, which table_info leaves out, so an
    // extra column of that sort is counted too.
    Statement columns =
        prepare("SELECT name, type, \"notnull\", pk FROM pragma_table_xinfo('prefs') ORDER BY cid");
    Run run(columns.get(), file_);
    std::size_t found = 0;
    bool same = true;
    while (run.row()) {
        // Further columns are counted but not compared: a third one leaves found at 3 against the
        // expected 2, and the table is refused.
        if (found < std::size(expected)) {
            const Column& want = expected[found];
            same = same && sameWord(columnText(columns.get(), 0), want.name) &&
                   sameWord(columnText(columns.get(), 1), want.type) &&
                   sqlite3_column_int(columns.get(), 2) == want.notNull &&
                   sqlite3_column_int(columns.get(), 3) == want.primaryKey;
        }
        ++found;
    }
    if (!same || found != std::size(expected)) {
        throw StoreError(file_, "not a store: the prefs table is not (key TEXT PRIMARY KEY NOT NULL, value)");
    }
}

SqliteKeyValueStore::Statement SqliteKeyValueStore::prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr);
    // Owned before the checks, so the throwing paths need no cleanup; on failure the pointer is
    // null.
    Statement owned(statement);
    if (rc == SQLITE_NOTADB) throw StoreError(file_, "not a store: not an SQLite database");
    if (rc != SQLITE_OK) fail(file_, db_.get(), "cannot prepare \"" + std::string(sql) + "\"");
    return owned;
}

template <typename T>
std::optional<T> SqliteKeyValueStore::get(const std::string& key) const {
    // get() and has() share select_, so two Runs on it must not overlap. The value is copied out
    // before this Run resets the statement.
    Run run(select_.get(), file_);
    if (!run.text(1, key).row()) return std::nullopt;
    const std::optional<StoredValue> value = columnValue(select_.get(), 0);
    // An entry stored by setFloat as 2.0 stays a float and is absent to getInt.
    if (!value || !std::holds_alternative<T>(*value)) return std::nullopt;
    return std::get<T>(*value);
}

std::optional<std::int32_t> SqliteKeyValueStore::getInt(const std::string& key) const {
    return get<std::int32_t>(key);
}

std::optional<float> SqliteKeyValueStore::getFloat(const std::string& key) const {
    return get<float>(key);
}

std::optional<std::string> SqliteKeyValueStore::getText(const std::string& key) const {
    return get<std::string>(key);
}

void SqliteKeyValueStore::setInt(const std::string& key, std::int32_t value) {
    requireWritable();
    // The temporary Run lasts to the end of the full expression, so the reset follows the finished
    // write.
    Run(upsert_.get(), file_).text(1, key).integer(2, value).finish();
}

void SqliteKeyValueStore::setFloat(const std::string& key, float value) {
    requireWritable();
    // Widening a float to double is exact, so narrowing it again on reading gives back the same
    // number.
    Run(upsert_.get(), file_).text(1, key).real(2, value).finish();
}

void SqliteKeyValueStore::setText(const std::string& key, const std::string& value) {
    requireWritable();
    Run(upsert_.get(), file_).text(1, key).text(2, value).finish();
}

bool SqliteKeyValueStore::has(const std::string& key) const {
    // Tests for the row alone: a key whose value is of no supported kind counts as present here,
    // though the getters and entries() pass it over.
    return Run(select_.get(), file_).text(1, key).row();
}

void SqliteKeyValueStore::remove(const std::string& key) {
    requireWritable();
    Run(delete_.get(), file_).text(1, key).finish();
}

void SqliteKeyValueStore::removeAll() {
    requireWritable();
    Run(deleteAll_.get(), file_).finish();
}

std::vector<StoreEntry> SqliteKeyValueStore::entries() const {
    std::vector<StoreEntry> all;
    Run run(list_.get(), file_);
    while (run.row()) {
        // Rows holding a blob, a NULL or an integer out of range are left out, and the rest keep
        // the key order of the query.
        if (auto value = columnValue(list_.get(), 1)) {
            all.push_back({columnText(list_.get(), 0), std::move(*value)});
        }
    }
    return all;
}

}  // namespace platform
