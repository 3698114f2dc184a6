// Name tags over the room's characters and cars: whose name they carry, that
// nobody sees one over their own character, and the turn toward the phone's camera.

#include <gtest/gtest.h>

#include <set>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Rotations.h"
#include "game/Online/NomeCimaPlayer.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "support/SalaOnline.h"

namespace {

using game::NomeCimaPlayer;
using garagem_test::SalaOnline;
using garagem_test::TelefoneConteudo;

NomeCimaPlayer& Tag(const engine::Ref<engine::GameObject>& canvas) { return *canvas->getComponent<NomeCimaPlayer>(); }

// Searches the room as this phone sees it. An unknown actor throws, so a wrong owner fails the
// test instead of comparing against an empty name. The reference points into the player list, so
// use it before that list changes.
const std::string& Nickname(TelefoneConteudo& t, std::int32_t actor) {
    for (const net::PlayerInfo& p : t.rede().room()->players)
        if (p.actor == actor) return p.nickname;
    throw std::runtime_error("no player " + std::to_string(actor));
}

TEST(NomeCimaPlayerTest, EveryCharacterButOnesOwnCarriesItsOwnersNickname) {
    SalaOnline sala;
    sala.entrar({"Ana"});
    sala.entrar({"Bia", 0, 1, "azul"});
    sala.entrar({"Caio", 0, 2, "verde"});
    for (std::size_t i = 0; i < sala.tamanho(); ++i) {
        TelefoneConteudo& t = sala.telefone(i);
        SCOPED_TRACE(t.mundo().name());
        std::set<std::string> vistos;
        for (game::PersonagemController* p : sala.personagens(t)) {
            // Characters outside the network have no owner to look up in the room.
            if (!p->netView->networked()) continue;
            NomeCimaPlayer& tag = Tag(p->canvasNomePlayer);
            // One's own tag only has to be switched off; its text is not compared and its name
            // stays out of the set.
            if (p->netView->isMine()) {
                EXPECT_FALSE(tag.gameObject().activeSelf()) << "a tag over one's own character";
                continue;
            }
            EXPECT_TRUE(tag.gameObject().activeInHierarchy());
            EXPECT_EQ(tag.namePlayer->text, Nickname(t, p->netView->ownerActor()));
            vistos.insert(tag.namePlayer->text);
        }
        // Three players minus oneself leaves two. The set drops duplicates, so two characters
        // carrying the same name would give 1 here.
        EXPECT_EQ(vistos.size(), 2u) << "the two others, each by name";
        // Unlike the characters, one's own car is checked as well, and only for its text.
        for (game::Carro* c : sala.carros(t)) {
            if (!c->netView->networked()) continue;
            EXPECT_EQ(Tag(c->CanvasNomePlayer).namePlayer->text, Nickname(t, c->netView->ownerActor()));
        }
    }
    // Takes the last character in the list as that of Caio, who entered last. The text is compared
    // with its colour markup, which comes from his choice of verde.
    EXPECT_EQ(Tag(sala.personagens(sala.telefone(0)).back()->canvasNomePlayer).namePlayer->text,
              "<color=#00FF10>Caio</color>");
}

TEST(NomeCimaPlayerTest, ATagTurnsTowardThePhonesCameraEveryThirdFrame) {
    SalaOnline sala(2);
    TelefoneConteudo& ana = sala.telefone(0);
    game::PersonagemController* dela = nullptr;
    // With two players, the one networked character that is not Ana's own belongs to the other
    // player.
    for (game::PersonagemController* p : sala.personagens(ana))
        if (p->netView->networked() && !p->netView->isMine()) dela = p;
    ASSERT_NE(dela, nullptr);
    engine::Transform& canvas = Tag(dela->canvasNomePlayer).canvasNome->transform();
    engine::Camera* camera = NomeCimaPlayer::CameraPrincipal(ana.mundo());
    ASSERT_NE(camera, nullptr);

    // Collects the frame count modulo 3 of each frame on which the tag turned; nine frames cover
    // each remainder three times.
    std::set<std::int64_t> giros;
    for (int f = 0; f < 9; ++f) {
        // The camera moves every frame; the tag follows it only on the frames it turns.
        camera->transform().setPosition(canvas.position() + engine::Vector3{10.0f + static_cast<float>(f), 3, -4});
        const engine::Quaternion antes = canvas.rotation();
        sala.frames();
        // The small threshold keeps rounding noise from counting as a turn.
        if (engine::angle(antes, canvas.rotation()) > 1e-3f) giros.insert(ana.mundo().clock().frameCount() % 3);
        if (ana.mundo().clock().frameCount() % 3 != 0) continue;
        const engine::Vector3 paraCamera =
            engine::normalized(camera->transform().position() - canvas.position());
        const engine::Vector3 frente = canvas.rotation().rotate({0, 0, 1});
        // Both vectors have length one, so a dot product of 1 means the tag's z axis points
        // straight at the camera.
        EXPECT_NEAR(engine::Vector3::dot(frente, paraCamera), 1, 1e-4) << "frame " << ana.mundo().clock().frameCount();
    }
    // An empty set would mean the tag never turned, and a 1 or 2 in it a turn on the wrong frame.
    EXPECT_EQ(giros, std::set<std::int64_t>{0}) << "it turns on every third frame and on no other";
}

}  // namespace
