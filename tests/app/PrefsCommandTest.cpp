// `garagem prefs` through a real store file in a temporary data folder.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DeviceFolder.h"
#include "PrefsCommand.h"
#include "platform/SqliteKeyValueStore.h"
#include "support/TempFolder.h"

namespace {

using garagem_test::TempFolder;

struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs the prefs command in this process and keeps its status and both streams. run() serves the
// tests that only care about the command's words, and runWords() takes the whole argument list for
// those that test the options themselves.
class PrefsCommandTest : public ::testing::Test {
protected:
    // "@" stands for the test's data folder.
    Result runWords(std::vector<std::string> args) {
        for (auto& word : args) {
            if (word == "@") word = folder.path().string();
        }
        std::ostringstream out;
        std::ostringstream err;
        const int status = app::RunPrefsCommand(args, out, err);
        return {status, out.str(), err.str()};
    }

    Result run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data", "@"});
        return runWords(std::move(args));
    }

    // Success means status 0, exactly this output and nothing on the error stream, so a command
    // that works but prints a warning fails here too.
    void expectDone(const Result& r, const std::string& out = "") {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, out);
        EXPECT_EQ(r.err, "");
    }

    TempFolder folder;
};

TEST_F(PrefsCommandTest, BadArgumentsPrintTheUsageAndTouchNothing) {
    // Several cases sit just past a limit: 2147483648 is one more than a 32-bit int holds, 1e39 is
    // beyond the largest float (about 3.4e38), and phones 0 and 11 lie outside the accepted
    // numbers. Others are spellings a lenient number parser would take, such as "+5", " 5", "0x10"
    // and "0.4f".
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--data", "@"},
        {"--data", "@", "frob"},
        {"--data", "@", "list", "extra"},
        {"--data", "@", "clear", "extra"},
        {"--data", "@", "get"},
        {"--data", "@", "get", "a", "b"},
        {"--data", "@", "delete"},
        {"--data", "@", "delete", "a", "b"},
        {"--data", "@", "set", "k"},
        {"--data", "@", "set", "k", "int"},
        {"--data", "@", "set", "k", "bool", "1"},
        {"--data", "@", "set", "k", "INT", "1"},
        {"--data", "@", "set", "k", "int", "5", "6"},
        {"--data", "@", "set", "k", "int", "5.5"},
        {"--data", "@", "set", "k", "int", "+5"},
        {"--data", "@", "set", "k", "int", " 5"},
        {"--data", "@", "set", "k", "int", "5 "},
        {"--data", "@", "set", "k", "int", "0x10"},
        {"--data", "@", "set", "k", "int", "2147483648"},
        {"--data", "@", "set", "k", "int", ""},
        {"--data", "@", "set", "k", "float", "0,4"},
        {"--data", "@", "set", "k", "float", "nan"},
        {"--data", "@", "set", "k", "float", "-inf"},
        {"--data", "@", "set", "k", "float", "1e39"},
        {"--data", "@", "set", "k", "float", "0.4f"},
        {"--data", "@", "set", "k", "text"},
        {"--data", "@", "set", "k", "text", "two", "words"},
        {"--data", "@", "set", "k", "color", "1", "0", "0"},
        {"--data", "@", "set", "k", "color", "1", "0", "0", "1", "1"},
        {"--data", "@", "set", "k", "color", "1", "x", "0", "1"},
        {"--data", "@", "--phone", "0", "list"},
        {"--data", "@", "--phone", "11", "list"},
        {"--data", "@", "--phone", "x", "list"},
        {"--data", "@", "--phone", "01x", "list"},
        {"--data", "@", "--phone"},
        {"--data", "@", "--phone", "1", "--phone", "2", "list"},
        {"--data", "@", "--data", "@", "list"},
        {"--data"},
        {"--data", "", "list"},
        {"--data", "@", "--verbose", "list"},
        {"--data=@", "list"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& word : args) shown += "[" + word + "]";
        SCOPED_TRACE(shown);
        const Result r = runWords(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: garagem prefs"), std::string::npos) << r.err;
        EXPECT_TRUE(folder.snapshot().empty());
    }
}

TEST_F(PrefsCommandTest, SetGetListDeleteAndClearGoThroughThePhonesStoreFile) {
    expectDone(run({"set", "moedas", "int", "-1500"}));
    expectDone(run({"set", "volume", "float", "0.4"}));
    expectDone(run({"set", "nick", "text", "Zeca da Silva"}));
    expectDone(run({"set", "corCarro", "color", "1", "0", "0", "1"}));
    // Colour channels are not held to 0..1, as the -2 shows, and 1e-3 comes back as 0.001 because
    // the number is stored and not its spelling.
    expectDone(run({"set", "corNeon", "color", "0.5", "0.25", "-2", "1e-3"}));

    expectDone(run({"get", "moedas"}), "int -1500\n");
    expectDone(run({"get", "volume"}), "float 0.4\n");
    expectDone(run({"get", "nick"}), "text Zeca da Silva\n");
    expectDone(run({"get", "corCarro"}), "color 1 0 0 1\n");
    // The list is in key order and not in the order of the sets: moedas went in first and comes
    // third.
    expectDone(run({"list"}),
               "corCarro color 1 0 0 1\n"
               "corNeon color 0.5 0.25 -2 0.001\n"
               "moedas int -1500\n"
               "nick text Zeca da Silva\n"
               "volume float 0.4\n");

    {
        // Looks behind the command at the store file: a colour is kept there as a text, and 0.4 as
        // the same float. The block ends this store object before the next command opens the file.
        platform::SqliteKeyValueStore store(app::DeviceStorePath(folder.path(), 1));
        EXPECT_EQ(store.getText("corCarro"), "AAAAgD8AAAAAAAAAAAAAgD8=");
        EXPECT_EQ(store.getFloat("volume"), 0.4f);
    }

    expectDone(run({"set", "moedas", "text", "muitas"}));
    expectDone(run({"get", "moedas"}), "text muitas\n");

    expectDone(run({"delete", "volume"}));
    // Deleting a key that is already gone succeeds silently, whereas getting it below is status 1.
    expectDone(run({"delete", "volume"}));
    const Result absent = run({"get", "volume"});
    EXPECT_EQ(absent.status, 1);
    EXPECT_EQ(absent.out, "");
    EXPECT_NE(absent.err.find("volume: absent"), std::string::npos) << absent.err;

    expectDone(run({"clear"}));
    expectDone(run({"list"}));
    EXPECT_TRUE(std::filesystem::exists(app::DeviceStorePath(folder.path(), 1)));
}

TEST_F(PrefsCommandTest, EachPhoneHasItsOwnStoreAndReadingMakesNone) {
    expectDone(run({"--phone", "10", "set", "k", "int", "1"}));
    EXPECT_TRUE(std::filesystem::exists(folder / "phone10/prefs.db"));

    // Phone 3 has no store yet. Reading, deleting and clearing must all treat that as an empty one
    // and not create its folder, which an equal snapshot proves.
    const auto before = folder.snapshot();
    expectDone(run({"--phone", "3", "list"}));
    expectDone(run({"--phone", "3", "delete", "k"}));
    expectDone(run({"--phone", "3", "clear"}));
    const Result get = run({"--phone", "3", "get", "k"});
    EXPECT_EQ(get.status, 1);
    EXPECT_NE(get.err.find("k: absent"), std::string::npos) << get.err;
    EXPECT_EQ(folder.snapshot(), before);

    expectDone(run({"--phone", "10", "get", "k"}), "int 1\n");
}

TEST_F(PrefsCommandTest, TextsShowAsColoursOnlyWhenTheyAreOneAndStayOnTheirLine) {
    // Each text is paired with the way get and list show it. The first is shown as a colour, and
    // the next three resemble it but stay texts. The last two hold a line break, a tab, a
    // backslash and an escape byte, which are printed as escapes so that an entry keeps to one
    // line; the doubled backslash tells a real one from an escape.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"AAAAgD8AAAAAAAAAAAAAgD8=", "color 1 0 0 1"},
        {"AQAAgD8AAAAAAAAAAAAAgD8=", "text AQAAgD8AAAAAAAAAAAAAgD8="},
        {"AAAAAD8AAIA+AAAAPgAAgD8AAOBA", "text AAAAAD8AAIA+AAAAPgAAgD8AAOBA"},
        {"AAAAgD8AAIA/", "text AAAAgD8AAIA/"},
        {"linha 1\nlinha 2\tfim\\", "text linha 1\\nlinha 2\\tfim\\\\"},
        {"\x1b[2J", "text \\x1b[2J"},
    };
    for (const auto& [text, shown] : cases) {
        SCOPED_TRACE(shown);
        expectDone(run({"set", "k", "text", text}));
        expectDone(run({"get", "k"}), shown + "\n");
        expectDone(run({"list"}), "k " + shown + "\n");
    }
}

// Every file below `folder` with its bytes and its last write time.
std::map<std::string, std::string> Untouched(const TempFolder& folder) {
    auto seen = folder.snapshot();
    for (auto& [name, shown] : seen) {
        if (name.ends_with("/")) continue;
        // The write time is added because a file rewritten with the same bytes would otherwise
        // look untouched.
        shown += ", written " +
                 std::to_string(std::filesystem::last_write_time(folder / name).time_since_epoch().count());
    }
    return seen;
}

TEST_F(PrefsCommandTest, GetAndListAnswerFromAStoreTheyMayNotWriteAndChangeNothing) {
    const auto store = app::DeviceStorePath(folder.path(), 1);
    const auto phone = store.parent_path();
    // Each case makes a store, then gives what list and get must print. An empty `get` means the
    // key is absent, which is status 1 and a message on the error stream.
    const struct {
        const char* name;
        std::function<void()> make;
        std::string list;
        std::string get;
    } cases[] = {
        {"store the game closed", [&] { expectDone(run({"set", "moedas", "int", "3"})); }, "moedas int 3\n",
         "int 3\n"},
        {"store with a rollback journal",
         [&] {
             std::filesystem::create_directories(phone);
             sqlite3* db = nullptr;
             // Built with SQLite directly, to have a store whose journal mode is DELETE. The value
             // column has no declared type, so the 3 stays an integer and is listed as an int.
             ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db,
                                    "PRAGMA journal_mode=DELETE; "
                                    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; "
                                    "INSERT INTO prefs VALUES ('moedas', 3)",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         },
         "moedas int 3\n", "int 3\n"},
        {"empty store file",
         [&] {
             std::filesystem::create_directories(phone);
             // SQLite takes a file of zero bytes for an empty database, so list succeeds and
             // prints nothing.
             garagem_test::WriteFile(store, "");
         },
         "", ""},
    };
    using std::filesystem::perms;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(phone);
        c.make();
        std::filesystem::permissions(store, perms::owner_read | perms::group_read | perms::others_read);
        // For a user other than root, a read-only folder also keeps SQLite from creating a journal
        // or other helper files beside the store, so reading has to work without them. The execute
        // bits stay, since opening a file by its path needs them on the folder.
        std::filesystem::permissions(phone, perms::owner_read | perms::owner_exec | perms::group_read |
                                                perms::group_exec | perms::others_read | perms::others_exec);
        const auto before = Untouched(folder);

        expectDone(run({"list"}), c.list);
        const Result get = run({"get", "moedas"});
        if (c.get.empty()) {
            EXPECT_EQ(get.status, 1);
            EXPECT_EQ(get.err, "moedas: absent\n");
        } else {
            expectDone(get, c.get);
        }
        EXPECT_EQ(Untouched(folder), before);

        // Root writes whatever the mode says.
        if (geteuid() != 0) {
            const Result del = run({"delete", "moedas"});
            // The delete must fail even for the empty store, where the key is absent anyway: the
            // missing write access is reported and not the missing key.
            EXPECT_EQ(del.status, 1);
            EXPECT_NE(del.err.find("cannot be written"), std::string::npos) << del.err;
            EXPECT_EQ(Untouched(folder), before);
        }
        // Give the write bits back, or remove_all could not empty the folder for the next case.
        std::filesystem::permissions(phone, perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::permissions(store, perms::owner_write, std::filesystem::perm_options::add);
    }
}

TEST_F(PrefsCommandTest, AFileThatIsNotAStoreIsReportedAndKeptAsItIs) {
    std::filesystem::create_directories(folder / "phone2");
    garagem_test::WriteFile(folder / "phone2/prefs.db", "nao sou um banco\n");
    const auto before = folder.snapshot();

    const std::vector<std::vector<std::string>> cases = {
        {"list"}, {"get", "k"}, {"set", "k", "int", "1"}, {"delete", "k"}, {"clear"},
    };
    for (auto args : cases) {
        SCOPED_TRACE(args[0]);
        // run() adds the data folder in front of this, so the first case runs as `--data @ --phone
        // 2 list`. The loop takes each case by value because it changes it here.
        args.insert(args.begin(), {"--phone", "2"});
        const Result r = run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find((folder / "phone2/prefs.db").string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("not an SQLite database"), std::string::npos) << r.err;
        EXPECT_EQ(folder.snapshot(), before);
    }
}

TEST_F(PrefsCommandTest, APhoneFolderThatCannotBeMadeIsReported) {
    // A plain file in the folder's place makes creating it fail for root as well, which permission
    // bits would not. Without --phone the command works on phone 1.
    garagem_test::WriteFile(folder / "phone1", "a file where the folder goes");
    const Result r = run({"set", "k", "int", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find((folder / "phone1").string()), std::string::npos) << r.err;
}

}  // namespace
