// The room run's player list and name tags: every phone lists the room and tags the
// others' characters, the master removes the last phone from a full room, which
// opens again, and the removed phone comes back dressed from the clothing store.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "RoomRun.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Character/PersonagemController.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "support/TempFolder.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

// Both streams live as long as the fixture and collect the text of every run, so a test that calls
// run() twice has to empty them in between. The data folder is shared by the runs of one test too.
struct RoomRunLista : ::testing::Test {
    garagem_test::TempFolder folder;
    std::ostringstream out, err;

    // The hook is taken by value and moved into the options; left out, it is an empty
    // std::function and nothing is tampered with. RunRoom's status is handed back: 0 for a good
    // run, 1 when a check fails.
    int run(int phones, std::function<void(const std::vector<engine::World*>&)> beforeTags = {}) {
        app::RoomRunOptions options;
        options.phones = phones;
        options.seconds = 1;
        options.dataDir = folder / "data";
        options.contentDir = GARAGEM_CONTENT_DIR;
        options.beforeTags = std::move(beforeTags);
        return app::RunRoom(options, out, err);
    }
};

TEST_F(RoomRunLista, TheMasterRemovesTheLastPhoneFromAFullRoomWhichComesBackDressed) {
    ASSERT_EQ(run(4), 0) << err.str();
    const std::string text = out.str();
    // A phone counts itself in the list but wears no tag on its own screen: 4 listed players give
    // 3 tags, and after the removal below it is 3 and 2.
    EXPECT_THAT(text, HasSubstr("player list and name tags:\n"
                                "  phone1: lists 4 players; 3 name tags over the others' characters, none over its own\n"));
    EXPECT_THAT(text, HasSubstr("the master removes phone4, which sees the notice:\n"
                                "  phone1: lists 3 players; 2 name tags over the others' characters, none over its own\n"
                                "  phone2: lists 3 players;"));
    EXPECT_THAT(text, HasSubstr("  the room, full and closed before, is open and listed again\n"));
    EXPECT_THAT(text, HasSubstr("phone4 dresses its character in the clothing store (style 2, clothes 1) and comes back; "
                                "every phone sees it in them: character 3, mesh malhas/personagens/patricia/skin2, "
                                "clothes texturas/personagens/patricia/skin2_roupa01\n"
                                "  phone1: lists 4 players;"));
    // The count is back at 4 here, so the closing check takes in the phone that was removed.
    EXPECT_THAT(text, EndsWith("every phone sees all 4 cars and characters as their owners built them\n"));
    EXPECT_EQ(err.str(), "");
}

TEST_F(RoomRunLista, AMissingTagOrATagOverOnesOwnIsReported) {
    // The tag on `viewer`'s copy of the character of `owner` is switched on or off once
    // everybody is on foot again.
    auto tag = [](std::size_t viewer, std::size_t owner, bool on) {
        // The hook runs after tag() has returned, so viewer, owner and on are captured by copy.
        return [=](const std::vector<engine::World*>& phones) {
            engine::World::Scope scope(*phones[viewer]);
            // The view id is the same on every phone: it is read from the owner's own character
            // and looked up at the viewer. With viewer equal to owner, as in the second case, the
            // lookup ends at the phone's own character.
            const std::int32_t id = phones[owner]->singleton<game::PersonagemController>()->viewId();
            auto* view = phones[viewer]->service<net::NetworkClient>()->findView(id);
            view->gameObject().getComponent<game::PersonagemController>()->canvasNomePlayer->setActive(on);
        };
    };
    const struct {
        const char* name;
        std::function<void(const std::vector<engine::World*>&)> tamper;
        const char* reported;
    } cases[] = {
        {"a tag gone", tag(0, 1, false), "phone1 shows no tag over the character of"},
        {"a tag over one's own", tag(1, 1, true), "phone2 shows a tag over its own character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the errors of one case would still be there when the next one is searched.
        out.str("");
        err.str("");
        EXPECT_EQ(run(3, c.tamper), 1);
        EXPECT_THAT(err.str(), HasSubstr(c.reported));
    }
}

}  // namespace
