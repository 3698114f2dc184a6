#include "RoomRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "PrefsCommand.h"
#include "support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

struct RoomRunTest : ::testing::Test {
    garagem_test::TempFolder folder;
    std::ostringstream out, err;

    int run(int phones, std::filesystem::path content = GARAGEM_CONTENT_DIR) {
        app::RoomRunOptions options;
        options.dataDir = folder / "data";
        options.contentDir = std::move(content);
        options.phones = phones;
        return app::RunRoom(options, out, err);
    }
    std::string prefs(std::vector<std::string> args) {
        std::ostringstream text, ignored;
        args.insert(args.begin(), {"--data", (folder / "data").string()});
        EXPECT_EQ(app::RunPrefsCommand(args, text, ignored), 0);
        return text.str();
    }
};

TEST_F(RoomRunTest, EveryPhoneComesIntoTheRoomAndSeesEveryOtherAsItsOwnerBuiltIt) {
    prefs({"--phone", "2", "set", "carro", "int", "17"});
    prefs({"--phone", "2", "set", "corCarro17_0", "color", "0", "0", "1", "1"});
    prefs({"--phone", "3", "set", "nomePlayer", "text", "Caio"});
    ASSERT_EQ(run(3), 0) << err.str();
    const std::string text = out.str();
    EXPECT_THAT(text, HasSubstr("room \"garagem\" on the embedded service, 3 phones"));
    EXPECT_THAT(text, HasSubstr("phone 1 phone1 (master)"));
    EXPECT_THAT(text, HasSubstr("phone 3 Caio:"));
    EXPECT_THAT(text, HasSubstr("car 17, body (0, 0, 1, 1)"));
    EXPECT_THAT(text, HasSubstr("every phone sees all 3 cars and characters as their owners built them"));
    EXPECT_EQ(err.str(), "");

    // What each phone chose on the way stays in its store for the next run.
    EXPECT_EQ(prefs({"--phone", "1", "get", "nomePlayer"}), "text phone1\n");
    EXPECT_EQ(prefs({"--phone", "2", "get", "Servidor"}), "text Server1\n");
    EXPECT_EQ(prefs({"--phone", "2", "get", "carro"}), "int 17\n");
    EXPECT_THAT(prefs({"--phone", "1", "get", "chatName"}), HasSubstr("phone1</color>garagemServer1"));
}

TEST_F(RoomRunTest, ProblemsStopTheRunWithAMessage) {
    EXPECT_EQ(run(0), 2);
    EXPECT_THAT(err.str(), HasSubstr("--phones takes 1 to 10"));
    err.str("");
    garagem_test::WriteFile(folder / "assets.json", "{ not json");
    EXPECT_EQ(run(2, folder.path()), 1);
    EXPECT_THAT(err.str(), HasSubstr("assets.json"));
    err.str("");
    std::filesystem::create_directories(folder / "data" / "phone2");
    garagem_test::WriteFile(folder / "data" / "phone2" / "prefs.db", "my notes");
    EXPECT_EQ(run(2), 1);
    EXPECT_THAT(err.str(), HasSubstr("phone2/prefs.db"));
}

}  // namespace
