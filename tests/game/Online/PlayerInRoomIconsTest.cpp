// The member icons of a room row: occupied slots drawn with the member sprite.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/Online/InitializeRoomStats.h"
#include "game/Online/ListRoom.h"
#include "game/Online/PlayerInRoomIcons.h"
#include "support/SalaOnline.h"
#include "support/Telefone.h"

namespace {

using game::PlayerInRoomIcons;

// How many icons, from the first, show the member sprite; -1 when one past them does too.
int Ocupados(const PlayerInRoomIcons& icones) {
    int ocupados = 0;
    while (ocupados < static_cast<int>(icones.IconPlayer.size()) &&
           icones.IconPlayer[static_cast<std::size_t>(ocupados)]->sprite == icones.imgMember2)
        ++ocupados;
    // Past the leading run, each icon must show the free sprite. Occupied, free, occupied
    // therefore gives -1 and not 1, so a gap cannot pass for a shorter count.
    for (std::size_t i = static_cast<std::size_t>(ocupados); i < icones.IconPlayer.size(); ++i)
        if (icones.IconPlayer[i]->sprite != icones.imgMember1) return -1;
    return ocupados;
}

TEST(PlayerInRoomIconsTest, TheFirstIconsOfTheCountShowAMemberAndNoMoreThanThereAre) {
    // The row built below has four icons, so 9 must stop at 4, and -2 must behave like 0.
    const struct {
        std::int32_t count;
        int ocupados;
    } casos[] = {{0, 0}, {3, 3}, {4, 4}, {9, 4}, {-2, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.count);
        garagem_test::Telefone t;
        engine::World::Scope scope(t.mundo());
        engine::GameObject& linha = t.mundo().scenes().create("Linha");
        auto& icones = linha.addComponent<PlayerInRoomIcons>();
        icones.imgMember1 = engine::makeSprite("livre");
        icones.imgMember2 = engine::makeSprite("ocupado");
        for (int i = 0; i < 4; ++i) {
            auto& icone = t.mundo().scenes().create("Icone", &linha).addComponent<engine::Image>();
            // Starting with the free sprite makes the count 0 before InitIcon runs, so a higher
            // result can only come from that call.
            icone.sprite = icones.imgMember1;
            icones.IconPlayer.emplace_back(icone);
        }
        icones.InitIcon(c.count);
        EXPECT_EQ(Ocupados(icones), c.ocupados);
    }
}

TEST(PlayerInRoomIconsTest, TheLobbysRowOfARoomShowsItsMembers) {
    garagem_test::SalaOnline sala(2);
    // Caio stops at the lobby: he sees the room's row without being one of the two members it
    // counts.
    garagem_test::TelefoneConteudo& caio = sala.ateOLobby({"Caio"});
    sala.frames(3);
    auto* lista = game::ListRoom::instance(caio.mundo());
    // Ends the test here if the row is missing, before at() would throw on the same key.
    ASSERT_TRUE(lista->roomListEntries.count(garagem_test::SalaOnline::kSala));
    engine::GameObject& linha = *lista->roomListEntries.at(garagem_test::SalaOnline::kSala);
    EXPECT_EQ(Ocupados(*linha.getComponentInChildren<PlayerInRoomIcons>()), 2);
}

}  // namespace
