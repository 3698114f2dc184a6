// The runner reads its content from the folder it is given, or else from the one
// beside it, never from the tree it was built in: a copy of the program, moved away
// with a copy of the content, plays that copy's music file.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using garagem_test::ChildProcess;
using garagem_test::TempFolder;

// Far more than a run of three phones takes, even under the sanitizers.
constexpr std::chrono::seconds kRun{240};

struct Case {
    const char* name;
    // Where the copy of the content goes, below the test's folder (the program is in bin/).
    const char* content;
    // Named by --content, or found beside the program.
    bool passContent;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ContentFolderTest : public testing::TestWithParam<Case> {
protected:
    TempFolder folder;
};

TEST_P(ContentFolderTest, AMovedProgramPlaysTheMusicOfTheContentItIsGiven) {
    const Case& c = GetParam();
    fs::create_directories(folder / "bin");
    const fs::path program = folder / "bin" / "garagem";
    fs::copy_file(GARAGEM_BINARY, program);
    const fs::path content = folder.path() / c.content;
    fs::create_directories(content.parent_path());
    fs::copy(GARAGEM_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path music = content / "musicas" / "batida.wav";

    std::vector<std::string> args = {"--phones", "3", "--data", (folder / "data").string()};
    if (c.passContent) args.insert(args.end(), {"--content", content.string()});
    ChildProcess run(program.string(), args, folder.path().string());
    const auto plays = run.lineWith(" plays ", kRun);
    ASSERT_TRUE(plays) << run.output();
    EXPECT_NE(plays->find(" plays " + music.string() + " ("), std::string::npos) << *plays;
    // The verdict holds only if the speaker cone moved with that file's music.
    EXPECT_EQ(run.exitStatus(kRun), 0) << run.output();
}

INSTANTIATE_TEST_SUITE_P(, ContentFolderTest,
                         testing::Values(Case{"TheFolderNamedByContent", "elsewhere/conteudo", true},
                                         Case{"TheFolderBesideTheProgram", "bin/content", false}),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(ContentFolderAlone, AMovedProgramWithoutContentSaysWhichFolderItLookedIn) {
    TempFolder folder;
    const fs::path program = folder / "garagem";
    fs::copy_file(GARAGEM_BINARY, program);
    ChildProcess run(program.string(), {"--phones", "1", "--data", (folder / "data").string()},
                     folder.path().string());
    EXPECT_EQ(run.exitStatus(kRun), 1) << run.output();
    EXPECT_NE(run.output().find((folder / "content").string()), std::string::npos) << run.output();
}

}  // namespace
