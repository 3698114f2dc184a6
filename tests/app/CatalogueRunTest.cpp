/*
 * Checks the catalogue run through its exit status and its two text streams, with a temporary data
 * folder for the phone's store. prefs() fills that store through the prefs command first, and
 * run() then reads the same folder, so a test sees the printed catalogue change with what was
 * stored.
 */
#include "CatalogueRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "PrefsCommand.h"
#include "support/TempFolder.h"

namespace {

using ::testing::HasSubstr;

struct CatalogueRunTest : ::testing::Test {
    garagem_test::TempFolder folder;
    std::ostringstream out, err;

    int run(std::filesystem::path content = GARAGEM_CONTENT_DIR) {
        return app::RunCatalogue({folder / "data", std::move(content)}, out, err);
    }
    void prefs(std::vector<std::string> args) {
        std::ostringstream ignored;
        args.insert(args.begin(), {"--data", (folder / "data").string()});
        ASSERT_EQ(app::RunPrefsCommand(args, ignored, ignored), 0);
    }
};

TEST_F(CatalogueRunTest, EveryCarStartsFromWhatThePhoneStored) {
    prefs({"set", "corCarro2_0", "color", "0", "0", "1", "1"});
    prefs({"set", "TracaoCarro2_0", "int", "1"});
    prefs({"set", "EngateCarro2_0", "int", "1"});
    ASSERT_EQ(run(), 0) << err.str();
    const std::string text = out.str();
    EXPECT_THAT(text, HasSubstr("16 car models"));
    EXPECT_THAT(text, HasSubstr("car 200 guincho (tow truck)"));
    // Cut out car 2's part, so that another car's values cannot pass for its own. The space after
    // the number matters: "car 2" would also match "car 200", and car 5 has to come after car 2.
    const std::string car2 = text.substr(text.find("car 2 "), text.find("car 5 ") - text.find("car 2 "));
    EXPECT_THAT(car2, HasSubstr("body (0, 0, 1, 1)"));
    EXPECT_THAT(car2, HasSubstr("traction 1 (front wheels)"));
}

TEST_F(CatalogueRunTest, BadContentStopsWithTheFileNamed) {
    garagem_test::WriteFile(folder / "assets.json", "{ not json");
    EXPECT_EQ(run(folder.path()), 1);
    EXPECT_THAT(err.str(), HasSubstr("assets.json"));
}

TEST_F(CatalogueRunTest, AStoreThatIsNotAStoreIsLeftAlone) {
    std::filesystem::create_directories(folder / "data" / "phone1");
    garagem_test::WriteFile(folder / "data" / "phone1" / "prefs.db", "my notes");
    EXPECT_EQ(run(), 1);
    EXPECT_THAT(err.str(), HasSubstr("prefs.db"));
    // The bytes must come back unchanged, as a failed run may not overwrite the file.
    std::ifstream in(folder / "data" / "phone1" / "prefs.db");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "my notes");
}

}  // namespace
