// The device store's file: what it keeps across runs, its format, and the
// files it refuses to touch.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/SqliteKeyValueStore.h"
#include "platform/StoreError.h"
#include "support/TempFolder.h"

namespace {

using garagem_test::TempFolder;
using garagem_test::WriteFile;
using platform::SqliteKeyValueStore;
using platform::StoreError;

// A second connection to the same file, as another program would open it.
class RawDatabase {
public:
    // `sqlite3_open` creates a missing file on the first write, which lets the cases below make
    // databases from nothing. A failure is recorded in the running test and not thrown.
    explicit RawDatabase(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
    }
    // Closing needs every statement finalized first, which `column` does before it returns. A null
    // handle is accepted.
    ~RawDatabase() { sqlite3_close(db_); }

    // Runs all the statements in `sql`, separated by semicolons, and stops at the first that
    // fails.
    void exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (message ? message : "?");
        }
        // SQLite allocates the message, so it must be released with SQLite's own function; null,
        // the case when nothing failed, is allowed.
        sqlite3_free(message);
    }

    // The first column of every row, as text ("NULL" for null).
    std::vector<std::string> column(const std::string& sql) {
        std::vector<std::string> values;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            // A failed prepare leaves `statement` null, so there is nothing to finalize. The
            // failure is already recorded, so a caller expecting no rows cannot pass by mistake.
            return values;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            // The text belongs to the statement and is gone after the next step or the finalize,
            // so it is copied at once.
            values.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
        sqlite3_finalize(statement);
        return values;
    }

private:
    sqlite3* db_ = nullptr;
};

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    // Must stay ahead of `file`, whose initializer uses it. GoogleTest builds a new fixture for
    // each test, so no test sees the file of another.
    TempFolder folder;
    std::filesystem::path file = folder / "prefs.db";
};

TEST_F(SqliteKeyValueStoreTest, ValuesSurviveCloseAndReopen) {
    {
        // The inner scope closes the store before the file is opened again, so the values below
        // can only come from disk.
        SqliteKeyValueStore store(file);
        store.setInt("moedas", 1500);
        store.setFloat("volume", 0.4f);
        store.setText("nick", "Zeca");
        store.setText("apagada", "x");
        store.remove("apagada");
        // The moved-from store is destroyed at the end of the scope too, and must neither disturb
        // the connection now held by `moved` nor lose the write made through it.
        SqliteKeyValueStore moved(std::move(store));
        moved.setInt("moedas", 1600);
    }
    SqliteKeyValueStore reopened(file);
    EXPECT_EQ(reopened.getInt("moedas"), 1600);
    EXPECT_EQ(reopened.getFloat("volume"), 0.4f);
    EXPECT_EQ(reopened.getText("nick"), "Zeca");
    EXPECT_FALSE(reopened.has("apagada"));
    // "moedas", "volume" and "nick": the second set of "moedas" replaced the first, and "apagada"
    // was removed.
    EXPECT_EQ(reopened.entries().size(), 3u);
}

TEST_F(SqliteKeyValueStoreTest, EachSetIsCommittedInTheAgreedFormatBeforeItReturns) {
    SqliteKeyValueStore store(file);
    store.setInt("i", 7);
    store.setFloat("f", 0.5f);
    store.setText("t", "7");

    // Opened while `store` is still open. Another connection sees only committed rows, so finding
    // them here shows that the sets did not wait for the store to close.
    RawDatabase other(file);
    // SQLite keeps the text of the CREATE statement, so this pins the schema down to its spacing,
    // and the single row shows there is no other table or index.
    EXPECT_EQ(other.column("SELECT sql FROM sqlite_schema"),
              std::vector<std::string>{"CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"});
    // WAL mode is recorded in the database file itself, so a connection that never asked for it
    // reports it too.
    EXPECT_EQ(other.column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // `typeof` shows the class each value was stored in. The `value` column has no declared type,
    // so SQLite converts nothing and the text "7" stays text beside the integer 7.
    EXPECT_EQ(other.column("SELECT key || ':' || typeof(value) || ':' || value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"f:real:0.5", "i:integer:7", "t:text:7"}));

    store.removeAll();
    // Each `column` call runs a new statement, so this one sees the table as removeAll left it.
    EXPECT_TRUE(other.column("SELECT key FROM prefs").empty());
}

TEST_F(SqliteKeyValueStoreTest, ValuesOfOtherClassesLeftByOtherWritersReadAsAbsent) {
    { SqliteKeyValueStore create(file); }
    {
        // The store opened and closed just above has created the table these rows go into. This
        // connection is closed in turn before the store opens again.
        RawDatabase other(file);
        other.exec(
            "INSERT INTO prefs VALUES ('blob', x'00ff'), ('null', NULL), ('wide', 1099511627776), "
            "('real', 2.5), ('int', -3), ('text', 'ok')");
    }
    SqliteKeyValueStore store(file);
    // `has` asks only whether the key exists, whatever its value; the typed getters also need a
    // value they can return.
    EXPECT_TRUE(store.has("blob"));
    EXPECT_EQ(store.getText("blob"), std::nullopt);
    EXPECT_TRUE(store.has("null"));
    EXPECT_EQ(store.getInt("null"), std::nullopt);
    // 1099511627776 is 2^40, beyond 32 bits. Cutting it down would give 0, a plausible but false
    // value, so it must read as absent.
    EXPECT_EQ(store.getInt("wide"), std::nullopt);
    EXPECT_EQ(store.getFloat("real"), 2.5f);
    EXPECT_EQ(store.getInt("int"), -3);

    // The listing leaves out "blob", "null" and "wide", although their keys exist, and gives the
    // rest in key order.
    std::vector<std::string> keys;
    for (const auto& entry : store.entries()) keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"int", "real", "text"}));
}

TEST_F(SqliteKeyValueStoreTest, NewAndEmptyFilesBecomeStores) {
    // Each function puts the file in its starting state. Setting `user_version` makes SQLite write
    // a real database header, which gives a file that is not empty yet has no tables.
    const std::vector<std::pair<std::string, std::function<void(const std::filesystem::path&)>>> cases = {
        {"missing file", [](const std::filesystem::path&) {}},
        {"empty file", [](const std::filesystem::path& f) { WriteFile(f, ""); }},
        {"database without tables", [](const std::filesystem::path& f) { RawDatabase(f).exec("PRAGMA user_version = 3"); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // All cases share one path, so the file of the previous case has to go first; removing a
        // file that is not there is no error.
        std::filesystem::remove(file);
        make(file);
        // The temporary store closes at the end of the statement, so the next line reads the value
        // from the file through a new connection.
        SqliteKeyValueStore(file).setInt("k", 1);
        EXPECT_EQ(SqliteKeyValueStore(file).getInt("k"), 1);
    }
}

TEST_F(SqliteKeyValueStoreTest, RefusesWhatIsNotAStoreAndLeavesItAsItWas) {
    // `target` is relative to the case's folder and may lie in a subfolder that does not exist;
    // `reason` is a fragment the error message must contain.
    struct Case {
        std::string name;
        std::string target;
        std::function<void(const std::filesystem::path&)> make;
        std::string reason;
    };
    // The SQL is captured by copy because the returned function runs long after this call has
    // ended. Its temporary connection closes as soon as the SQL has run, before the store opens
    // the file.
    auto database = [](std::string sql) {
        return [sql](const std::filesystem::path& f) { RawDatabase(f).exec(sql); };
    };
    const std::vector<Case> cases = {
        {"text file", "prefs.db", [](const auto& f) { WriteFile(f, "volume=0.4\nnick=Zeca\n"); },
         "not an SQLite database"},
        {"random bytes", "prefs.db",
         [](const auto& f) {
             // The standard fixes the sequence this generator gives for a seed, so the file has
             // the same 4096 bytes on each run.
             std::mt19937 random(7);
             std::string bytes(4096, '\0');
             for (char& c : bytes) c = static_cast<char>(random());
             WriteFile(f, bytes);
         },
         "not an SQLite database"},
        {"another table", "prefs.db", database("CREATE TABLE pontos(nome, valor); INSERT INTO pontos VALUES ('a', 1)"),
         "no prefs table"},
        {"prefs with an extra column", "prefs.db",
         database("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value, extra) WITHOUT ROWID"),
         "prefs table is not"},
        {"prefs keyed by another column", "prefs.db",
         database("CREATE TABLE prefs(name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"), "prefs table is not"},
        {"prefs with a typed value", "prefs.db",
         database("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT) WITHOUT ROWID"),
         "prefs table is not"},
        {"prefs with a rowid", "prefs.db",
         database("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value); INSERT INTO prefs VALUES ('k', 1)"),
         "without rowid"},
        {"prefs is a view", "prefs.db", database("CREATE VIEW prefs AS SELECT 'k' AS key, 1 AS value"),
         "without rowid"},
        {"a folder", "prefs.db", [](const auto& f) { std::filesystem::create_directory(f); }, "is a folder"},
        {"a missing folder", "missing/prefs.db", [](const auto&) {}, "does not exist"},
    };

    // Both modes must refuse each case for the same reason.
    for (const auto access : {SqliteKeyValueStore::Access::ReadWrite, SqliteKeyValueStore::Access::ReadOnly}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name + (access == SqliteKeyValueStore::Access::ReadOnly ? ", read-only" : ""));
            // A folder of its own for each case, so the snapshots hold nothing left by an earlier
            // one.
            TempFolder caseFolder;
            const auto target = caseFolder / c.target;
            c.make(target);
            // Taken after the case is set up and before the store is tried. The comparison at the
            // end then catches a changed file as well as a new one, such as a journal or a created
            // "missing" folder.
            const auto before = caseFolder.snapshot();

            // Only StoreError is caught; any other exception leaves the test and fails it.
            try {
                SqliteKeyValueStore store(target, access);
                ADD_FAILURE() << "opened";
            } catch (const StoreError& e) {
                EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
                EXPECT_EQ(e.file(), target);
            }
            EXPECT_EQ(caseFolder.snapshot(), before);
        }
    }
}

// Every file below `folder` with its bytes and its last write time.
std::map<std::string, std::string> Untouched(const TempFolder& folder) {
    // The write time is added so that a file rewritten with the same bytes also counts as touched.
    // Names ending in "/" keep just what the snapshot says of them.
    auto seen = folder.snapshot();
    for (auto& [name, shown] : seen) {
        if (name.ends_with("/")) continue;
        shown += ", written " +
                 std::to_string(std::filesystem::last_write_time(folder / name).time_since_epoch().count());
    }
    return seen;
}

TEST_F(SqliteKeyValueStoreTest, ReadOnlyReadsEveryKindOfStoreFileAndWritesNothingNearIt) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::vector<std::string> keys;
    } cases[] = {
        {"store closed by its writer",
         [](const auto& f) {
             // The store closes when this function returns, so the reader finds a file nobody is
             // writing.
             SqliteKeyValueStore store(f);
             store.setInt("moedas", 3);
             store.setText("nick", "Zeca");
         },
         {"moedas", "nick"}},
        {"store with a rollback journal",
         [](const auto& f) {
             // Built by hand, since a store made by the class uses WAL; reading must not depend on
             // the journal mode.
             RawDatabase(f).exec(
                 "PRAGMA journal_mode=DELETE; "
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
                 "INSERT INTO prefs VALUES ('moedas', 3)");
         },
         {"moedas"}},
        {"empty file", [](const auto& f) { WriteFile(f, ""); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder;
        const auto target = caseFolder / "prefs.db";
        c.make(target);
        const auto before = Untouched(caseFolder);
        {
            // Const, so the test can use only the reading half of the interface.
            const SqliteKeyValueStore store(target, SqliteKeyValueStore::Access::ReadOnly);
            std::vector<std::string> keys;
            for (const auto& entry : store.entries()) keys.push_back(entry.key);
            EXPECT_EQ(keys, c.keys);
            // The empty file has no table at all, yet read-only it must behave as a store without
            // entries; the other two cases hold 3.
            EXPECT_EQ(store.getInt("moedas"), c.keys.empty() ? std::nullopt : std::optional<std::int32_t>(3));
            EXPECT_FALSE(store.has("ausente"));
            // Checked while the store is open as well as after it closes, because SQLite can put
            // "-wal" and "-shm" files beside a WAL database and delete them on closing, which the
            // later check alone would miss.
            EXPECT_EQ(Untouched(caseFolder), before) << "while open";
        }
        EXPECT_EQ(Untouched(caseFolder), before);
    }
}

TEST_F(SqliteKeyValueStoreTest, ReadOnlySeesWhatAWriterAtWorkHasCommitted) {
    // The writer stays open, so its commits may still be in the WAL file and not yet in the main
    // one. The reader has to take them into account to see 2 and not 1.
    SqliteKeyValueStore writer(file);
    writer.setInt("moedas", 1);
    writer.setInt("moedas", 2);
    const SqliteKeyValueStore reader(file, SqliteKeyValueStore::Access::ReadOnly);
    EXPECT_EQ(reader.getInt("moedas"), 2);
}

TEST_F(SqliteKeyValueStoreTest, ReadOnlyOpensTheFileItIsGivenWhateverItsName) {
    // These names hold characters with a meaning in an SQLite URI: "?" starts parameters, "#" a
    // fragment, "%20" is a space and "file:" the scheme. A path put into a URI unescaped would
    // open another file.
    for (const std::string name : {"a b.db", "a?mode=rwc.db", "a#b.db", "a%20b.db", "file:a.db", "ção.db"}) {
        SCOPED_TRACE(name);
        const auto target = folder / name;
        // Each file stores its own name, so opening the wrong one shows. If "a%20b.db" were
        // decoded, the reader would find the earlier "a b.db" and return that name.
        SqliteKeyValueStore(target).setText("nome", name);
        EXPECT_EQ(SqliteKeyValueStore(target, SqliteKeyValueStore::Access::ReadOnly).getText("nome"), name);
    }
}

TEST_F(SqliteKeyValueStoreTest, ReadOnlyRefusesEveryWriteAndAMissingFile) {
    // This writer is closed by the end of the statement, so the state recorded next is not changed
    // by its closing.
    SqliteKeyValueStore(file).setInt("k", 1);
    const auto before = Untouched(folder);
    SqliteKeyValueStore store(file, SqliteKeyValueStore::Access::ReadOnly);
    const std::vector<std::pair<std::string, std::function<void()>>> writes = {
        {"setInt", [&] { store.setInt("k", 2); }},
        {"setFloat", [&] { store.setFloat("f", 1); }},
        {"setText", [&] { store.setText("t", "v"); }},
        {"remove", [&] { store.remove("k"); }},
        {"removeAll", [&] { store.removeAll(); }},
    };
    // Each write must throw, even the removal of an existing key, and all five with the same
    // complete message.
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        try {
            write();
            ADD_FAILURE() << "wrote";
        } catch (const StoreError& e) {
            EXPECT_EQ(std::string(e.what()), file.string() + ": opened read-only");
        }
    }
    // The old value and the untouched folder show that no refused write took partial effect.
    EXPECT_EQ(store.getInt("k"), 1);
    EXPECT_EQ(Untouched(folder), before);

    // Read-only access must not create the file it was asked to open; the last comparison would
    // reveal one left behind.
    const auto missing = folder / "outro.db";
    try {
        SqliteKeyValueStore absent(missing, SqliteKeyValueStore::Access::ReadOnly);
        ADD_FAILURE() << "opened";
    } catch (const StoreError& e) {
        EXPECT_EQ(std::string(e.what()), missing.string() + ": does not exist");
    }
    EXPECT_EQ(Untouched(folder), before);
}

TEST_F(SqliteKeyValueStoreTest, FailuresAfterOpeningAreStoreErrorsNamingTheFile) {
    SqliteKeyValueStore store(file);
    store.setInt("k", 1);
    // Another connection drops the table under the open store, so opening succeeds and the failure
    // comes only with the next operation.
    RawDatabase(file).exec("DROP TABLE prefs");

    // Reads are held to the same rule as writes: a broken table must not look like an absent key
    // or an empty store.
    const std::vector<std::pair<std::string, std::function<void()>>> operations = {
        {"get", [&] { store.getInt("k"); }},
        {"set", [&] { store.setText("k", "v"); }},
        {"remove", [&] { store.remove("k"); }},
        {"entries", [&] { store.entries(); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            // SQLite's own explanation has to reach the caller along with the path.
            EXPECT_NE(std::string(e.what()).find("no such table"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
