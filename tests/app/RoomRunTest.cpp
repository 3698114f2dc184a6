/*
 * Plays whole room runs inside the test process through app::RunRoom and judges them by status,
 * report and error text. The fixture gives each test a data folder and two streams; the prefs
 * command writes to that folder before a run and reads from it afterwards, which shows what a
 * phone takes from its store and what it leaves there. Other tests pass hooks that reach into the
 * phones' worlds and put a single copy out of step, which the run has to notice. The streams keep
 * growing from run to run, so a test empties them before it judges the next one.
 */
#include "RoomRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "PrefsCommand.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "support/TempFolder.h"
#include "vehicle/VehicleController.h"

namespace {

using ::testing::ContainsRegex;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// `viewer`'s copy of the car of `owner` (0-based phones).
game::Carro& CopyOfCar(const std::vector<engine::World*>& phones, std::size_t viewer, std::size_t owner) {
    // The owner's own car gives the view id, and the viewer's client finds its copy under that id.
    // CopyOfCar(phones, 0, 1) is thus phone1's copy of phone 2's car. Nothing is checked for null,
    // so both phones must have the car already, and the reference is good only while the viewer's
    // world keeps it.
    const std::int32_t id = phones[owner]->singleton<game::Carro>()->netView->viewId();
    return *phones[viewer]->service<net::NetworkClient>()->findView(id)->gameObject().getComponent<game::Carro>();
}

struct RoomRunTest : ::testing::Test {
    garagem_test::TempFolder folder;
    std::ostringstream out, err;

    // The content folder can be replaced, which is how a test feeds the run a broken assets.json.
    int run(int phones, std::filesystem::path content = GARAGEM_CONTENT_DIR) {
        app::RoomRunOptions options;
        options.phones = phones;
        options.contentDir = std::move(content);
        return run(options);
    }
    // The options come by value, so filling in the folders leaves the caller's untouched. A test
    // that wants a fresh start for a second run names another data folder.
    int run(app::RoomRunOptions options, const std::string& data = "data") {
        options.dataDir = folder / data;
        // A content folder the test has set is kept.
        if (options.contentDir.empty()) options.contentDir = GARAGEM_CONTENT_DIR;
        return app::RunRoom(options, out, err);
    }
    std::string prefs(std::vector<std::string> args) {
        std::ostringstream text, ignored;
        // The folder goes in front of the command's own words. It is always "data", so runs that
        // were given another data name cannot be read back here.
        args.insert(args.begin(), {"--data", (folder / "data").string()});
        EXPECT_EQ(app::RunPrefsCommand(args, text, ignored), 0);
        return text.str();
    }
};

TEST_F(RoomRunTest, EveryPhoneComesIntoTheRoomAndSeesEveryOtherAsItsOwnerBuiltIt) {
    // Stored before the run, so phone 2 arrives owning car 17 in blue and phone 3 arrives with a
    // name. The report must show both, and car 17 must still be in the store at the end.
    prefs({"--phone", "2", "set", "carro", "int", "17"});
    prefs({"--phone", "2", "set", "corCarro17_0", "color", "0", "0", "1", "1"});
    prefs({"--phone", "3", "set", "nomePlayer", "text", "Caio"});
    ASSERT_EQ(run(3), 0) << err.str();
    const std::string text = out.str();
    EXPECT_THAT(text, HasSubstr("room \"garagem\" on the embedded service, 3 phones"));
    EXPECT_THAT(text, HasSubstr("phone 1 phone1 (master)"));
    // Phone 3 is the late one: it sees the room's history replayed, the others see it arrive.
    EXPECT_THAT(text, HasSubstr("phone 3 Caio:"));
    EXPECT_THAT(text, HasSubstr("  phone3: the same\n"));
    // A phone that came with a stored car keeps its paint through the customising.
    EXPECT_THAT(text, HasSubstr("car 17, body (0, 0, 1, 1)"));
    // Each phone walked to its car and drove it, and got out again.
    EXPECT_THAT(text, HasSubstr("seats: every phone walked to a car; phone 1 drives its own, phone 2 drives its own\n"));
    EXPECT_THAT(text, HasSubstr("seats: everybody got out again"));
    // Once play stops, every copy stands where its owner has it.
    EXPECT_THAT(text, HasSubstr("positions: every copy within 0.05 m and 1 degree of its owner"));
    EXPECT_THAT(text, EndsWith("every phone sees all 3 cars and characters as their owners built them\n"));
    // The room section ends with what a phone joining now would receive.
    EXPECT_THAT(text, ContainsRegex("\nroom buffer: [1-9][0-9]* calls, [1-9][0-9]* bytes\nevery phone"));
    EXPECT_EQ(err.str(), "");

    // What each phone chose on the way stays in its store for the next run.
    EXPECT_EQ(prefs({"--phone", "1", "get", "nomePlayer"}), "text phone1\n");
    // Phone 2 was given no server beforehand, so this value was written during the run.
    EXPECT_EQ(prefs({"--phone", "2", "get", "Servidor"}), "text Server1\n");
    EXPECT_EQ(prefs({"--phone", "2", "get", "carro"}), "int 17\n");
    EXPECT_THAT(prefs({"--phone", "1", "get", "chatName"}), HasSubstr("phone1</color>garagemServer1"));
}

// The smallest and the fullest room: one phone alone parks and then drives its tank
// dry; ten phones arrive on fewer spawn points than cars, so some stand in each other.
TEST_F(RoomRunTest, OnePhoneAloneAndAFullRoomGoThroughEveryStep) {
    for (int phones : {1, 10}) {
        SCOPED_TRACE(phones);
        out.str("");
        err.str("");
        app::RoomRunOptions options;
        options.phones = phones;
        options.seconds = 1;
        // Each size has its own data folder, data1 and data10, so the ten phones do not start from
        // what the lone one stored.
        ASSERT_EQ(run(options, "data" + std::to_string(phones)), 0) << err.str();
        // Alone, nobody is there to ride along, so the dry tank is looked for instead of a
        // passenger.
        EXPECT_THAT(out.str(), HasSubstr(phones == 1 ? "fuel: phone1 drove its tank dry"
                                                      : "phone 9 rides in the rear-left seat of phone 1's\n"));
        EXPECT_THAT(out.str(), EndsWith("every phone sees all " + std::to_string(phones) +
                                        " cars and characters as their owners built them\n"));
    }
}

TEST_F(RoomRunTest, APassengerAndAStandingRiderGoAlongInPhoneOnesCarAndEveryPhoneSeesThem) {
    // With three phones, phone 2 drives its own car; with four, phones 2 and 3 ride in phone 1's,
    // one standing and one seated.
    ASSERT_EQ(run(4), 0) << err.str();
    const std::string text = out.str();
    EXPECT_THAT(text, HasSubstr("phone 2 rides standing on phone 1's, phone 3 rides in the rear-left seat of phone 1's\n"));
    EXPECT_THAT(text, HasSubstr("seats: every phone, the late one too, sees each seated character in its car and the "
                                "taken seat hidden\n"));
    EXPECT_THAT(text, HasSubstr("seats: everybody got out again, and every phone sees them on foot and the seat free\n"));
}

TEST_F(RoomRunTest, ACopyPutOutOfStepIsCaught) {
    using Tamper = std::function<void(const std::vector<engine::World*>&)>;
    // A case fills one of the two hooks and leaves the other empty. beforePlay is for damage that
    // needs driving to show, beforeCheck for damage that play might undo.
    struct Case {
        const char* name;
        Tamper beforePlay, beforeCheck;
        const char* reported;
        // Play has only the early phones: all but the late one.
        int phones = 2;
    };
    const Case cases[] = {
        {"paint on one copy", {},
         [](const auto& phones) {
             // The paint is changed on phone1's copy alone; the owner's car keeps its own, and the
             // comparison has to find the difference.
             CopyOfCar(phones, 0, 1).carro.skinnedMeshRendererCarro[0]->material(0).setColor("_CorVeiculo", {0.5f, 0.25f, 0, 1});
         },
         "phone1 shows phone 2's car as car"},
        {"a door call the late phone missed", {},
         [](const auto& phones) {
             // The door is flipped rather than set, so the copy differs from its owner whichever
             // way the door stood.
             engine::Animator& parts = *CopyOfCar(phones, 1, 0).carro.animatorCarro;
             parts.setBool("portaRR", !parts.getBool("portaRR"));
         },
         "phone2 shows phone 1's car as car"},
        {"traction of one copy's drive model", {},
         [](const auto& phones) {
             // Chosen from the present value so that it always changes: all-wheel becomes
             // front-wheel, anything else becomes all-wheel.
             auto& drive = *CopyOfCar(phones, 1, 0).carro.controladorVeiculo;
             drive.driveType = drive.driveType == vehicle::DriveType::AllWheel ? vehicle::DriveType::FrontWheel
                                                                                : vehicle::DriveType::AllWheel;
         },
         "phone2 shows phone 1's car as car"},
        {"one copy's sync off while its owner drives on",
         [](const std::vector<engine::World*>& phones) {
             // Switched off before play, the copy stays behind as phone 2 drives away. Three
             // phones are needed: with two, phone 2 would be the late one and would not be
             // playing.
             engine::World::Scope scope(*phones[0]);
             CopyOfCar(phones, 0, 1).netSyncVeiculo->setEnabled(false);
         },
         {}, "phone1 shows phone 2's car ", 3},
        // Seated while play lasts, a character is only walked once everybody got out.
        {"one character's copy off its sync and 2 m from its owner", {},
         [](const std::vector<engine::World*>& phones) {
             const std::int32_t id = phones[1]->singleton<game::PersonagemController>()->viewId();
             engine::World::Scope scope(*phones[0]);
             auto& copy = *phones[0]->service<net::NetworkClient>()->findView(id)->gameObject()
                               .getComponent<game::PersonagemController>();
             // The sync goes off first, or it could pull the copy back to its owner. The shift of
             // 2 along x is the "2 m" expected in the message.
             copy.transformView->setEnabled(false);
             copy.transform().setPosition(copy.transform().position() + engine::Vector3{2, 0, 0});
         },
         "phone1 shows phone 2's character 2 m", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        out.str("");
        err.str("");
        app::RoomRunOptions options;
        options.phones = c.phones;
        options.seconds = 1;
        // Quiet leaves just the summary line in out, which lets the test compare the whole text
        // and so prove that exactly one copy was found to differ.
        options.quiet = true;
        options.beforePlay = c.beforePlay;
        options.beforeCheck = c.beforeCheck;
        EXPECT_EQ(run(options), 1);
        EXPECT_EQ(out.str(), "out of step: 1 copies differ from their owners\n");
        EXPECT_THAT(err.str(), HasSubstr(c.reported));
    }
}

TEST_F(RoomRunTest, TheSameSeedPlaysTheSameRun) {
    app::RoomRunOptions options;
    options.phones = 3;
    options.seconds = 2;
    options.seed = 42;
    // Two separate data folders: on a shared one the second run would start from the cars the
    // first had stored, and the seed alone would no longer decide the outcome.
    ASSERT_EQ(run(options, "first"), 0) << err.str();
    const std::string first = out.str();
    out.str("");
    ASSERT_EQ(run(options, "second"), 0) << err.str();
    // The whole report is compared, so anything that varies between runs, such as a path or a
    // clock time, would break this if it were printed there.
    EXPECT_EQ(out.str(), first);
}

TEST_F(RoomRunTest, ProblemsStopTheRunWithAMessage) {
    // Status 2 stands for an option out of range, here 0 phones and later 1e9 seconds; status 1 is
    // for a run that fails over its files.
    EXPECT_EQ(run(0), 2);
    EXPECT_THAT(err.str(), HasSubstr("--phones takes 1 to 10"));
    err.str("");
    app::RoomRunOptions forever;
    forever.seconds = 1e9;
    EXPECT_EQ(run(forever), 2);
    EXPECT_THAT(err.str(), HasSubstr("--seconds takes 0 to 600"));
    err.str("");
    garagem_test::WriteFile(folder / "assets.json", "{ not json");
    // The test's own folder serves as the content folder, so the broken assets.json is the one
    // that gets read.
    EXPECT_EQ(run(2, folder.path()), 1);
    EXPECT_THAT(err.str(), HasSubstr("assets.json"));
    err.str("");
    std::filesystem::create_directories(folder / "data" / "phone2");
    // Plain text where phone 2's store should be: the run must stop and name that file rather than
    // start the phone with an empty store.
    garagem_test::WriteFile(folder / "data" / "phone2" / "prefs.db", "my notes");
    EXPECT_EQ(run(2), 1);
    EXPECT_THAT(err.str(), HasSubstr("phone2/prefs.db"));
}

}  // namespace
