/*
 * Drives simulated phones and one online service through the menu, the lobby and the map, all in
 * step. Each stage builds on the one before: novo makes the phone and fills its store, aoMenu
 * loads the menu, ateOLobby logs in, and entrar gets it into the shared room and its map. Between
 * taps, ate runs frames until a condition holds, and those frames move every phone, not just the
 * one waited for.
 */
#include "support/SalaOnline.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/Online/Connexion.h"
#include "game/Online/InitializeRoomStats.h"
#include "game/Online/ListRoom.h"
#include "platform/KeyValueStore.h"
#include "scenes/CenaMapaNovo.h"

namespace garagem_test {

namespace {

constexpr int kFramesNoMaximo = 600;

// Depth first, the object itself before its children. A match that is being destroyed is passed
// over, so a live object of the same name further on can still be found.
engine::GameObject* ProcurarNoMapa(engine::GameObject& raiz, std::string_view nome) {
    if (raiz.name() == nome && !raiz.destroying()) return &raiz;
    for (engine::Transform* filho : raiz.transform().children())
        if (engine::GameObject* achado = ProcurarNoMapa(filho->gameObject(), nome)) return achado;
    return nullptr;
}

}  // namespace

SalaOnline::SalaOnline(int telefones, std::string sala) : sala_(std::move(sala)) {
    for (int i = 0; i < telefones; ++i) entrar({"jogador" + std::to_string(i + 1)});
}

void SalaOnline::frames(int n) {
    for (int f = 0; f < n; ++f) {
        // All phones run their frame before the service pumps, so what a phone sends in this frame
        // is handled at its end, and an answer is seen in the next frame at the earliest.
        for (auto& t : telefones_) t->frames();
        servico_.pump();
    }
}

// Sixty frames make a second, and the 0.5 rounds to the nearest frame: 0.33 s gives 19.8 + 0.5 =
// 20.3, so 20 frames.
void SalaOnline::segundos(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

// The condition is tested before each frame, so one that already holds costs none. After 600
// frames, ten seconds at sixty a second, it is tested once more and a failure throws.
void SalaOnline::ate(TelefoneConteudo& t, const std::function<bool()>& pronto, std::string_view oQue) {
    for (int i = 0; i < kFramesNoMaximo && !pronto(); ++i) frames();
    if (!pronto()) throw std::runtime_error(t.mundo().name() + " never got " + std::string(oQue));
}

TelefoneConteudo& SalaOnline::novo(const Escolha& escolha) {
    // Phones are held by pointer, so the reference returned here stays good when the vector grows,
    // until sair or descartar erases this phone.
    telefones_.push_back(std::make_unique<TelefoneConteudo>(escolha.nome));
    TelefoneConteudo& t = *telefones_.back();
    servico_.ligar(t.mundo());
    t.store().setInt("carro", escolha.idCarro);
    t.store().setInt("Player", escolha.idPlayer);
    // Stored last, so an entry for "carro" or "Player" replaces the value written above.
    for (const auto& [chave, valor] : escolha.guardados) t.store().setInt(chave, valor);
    return t;
}

TelefoneConteudo& SalaOnline::aoMenu(const Escolha& escolha) {
    TelefoneConteudo& t = novo(escolha);
    t.mundo().scenes().loadScene("Menu");
    ate(t, [&] { return !t.mundo().scenes().sceneLoading(); }, "the menu");
    frames(2);
    return t;
}

TelefoneConteudo& SalaOnline::ateOLobby(const Escolha& escolha) {
    TelefoneConteudo& t = aoMenu(escolha);
    t.tocar("BntJogar");
    frames();
    engine::World::Scope scope(t.mundo());
    t.objetoDoMenu("PlayerNameInput").getComponent<engine::InputField>()->text = escolha.nome;
    t.tocar("BntCor_" + escolha.cor);
    t.tocar("BntLogin");
    ate(t, [&] { return t.objetoDoMenu("Panel_Serves").activeSelf(); }, "the server choice");
    t.tocar("BntServidor" + std::to_string(escolha.servidor));
    ate(t, [&] { return game::Connexion::instance(t.mundo())->taNoLobby; }, "the lobby");
    frames();
    return t;
}

TelefoneConteudo& SalaOnline::entrar(const Escolha& escolha) {
    // Read before ateOLobby, which adds this phone to the list. Once all phones are gone, the next
    // one creates the room again.
    const bool primeiro = telefones_.empty();
    TelefoneConteudo& t = ateOLobby(escolha);
    {
        engine::World::Scope scope(t.mundo());
        if (primeiro) {
            t.objetoDoMenu("NomeSala").getComponent<engine::InputField>()->text = sala_;
            game::ListRoom::instance(t.mundo())->SetMaxPlayer(escolha.maxPlayers);
            t.tocar("BntCriarSala");
        } else {
            // Gives null until the list has a filled entry for the room, so it serves as the
            // wait's condition and then as the way to the row to click.
            auto linha = [&]() -> game::InitializeRoomStats* {
                auto* lista = game::ListRoom::instance(t.mundo());
                if (!lista) return nullptr;
                auto it = lista->roomListEntries.find(sala_);
                if (it == lista->roomListEntries.end() || !it->second) return nullptr;
                return it->second->getComponent<game::InitializeRoomStats>();
            };
            ate(t, [&] { return linha() != nullptr; }, "the room in its list");
            linha()->bntSala->click();
        }
    }
    ate(t, [&] { return t.mundo().scenes().activeScene() == scenes::kCenaMapaNovo && carroProprio(t); }, "its car");
    ate(t, [&] { return !chat(t)->selectedChannelName.empty(); }, "the room's chat");
    frames(3);
    return t;
}

void SalaOnline::sair(std::size_t i) {
    tocarNoMapa(telefone(i), "BntSairDaSala");
    // The phone needs these frames to carry out the leave while it still runs; those after the
    // erase let the others take note. Later phones move down one index.
    frames(3);
    telefones_.erase(telefones_.begin() + static_cast<std::ptrdiff_t>(i));
    frames(3);
}

void SalaOnline::cair(std::size_t i) {
    servico_.derrubar(telefone(i).mundo());
    frames(3);
}

void SalaOnline::descartar(std::size_t i) {
    // Closed while the world still exists, and erased before another frame, so the phone runs none
    // in which it could react to the loss.
    servico_.derrubar(telefone(i).mundo());
    telefones_.erase(telefones_.begin() + static_cast<std::ptrdiff_t>(i));
    frames(3);
}

game::NetworkGameController* SalaOnline::controlador(TelefoneConteudo& t) {
    return t.mundo().scenes().findObjectOfType<game::NetworkGameController>();
}

game::ChatGuiZuno* SalaOnline::chat(TelefoneConteudo& t) {
    return t.mundo().scenes().findObjectOfType<game::ChatGuiZuno>();
}

game::ChatAuxiliar* SalaOnline::auxiliar(TelefoneConteudo& t) {
    return t.mundo().scenes().findObjectOfType<game::ChatAuxiliar>();
}

engine::GameObject* SalaOnline::objetoDoMapa(TelefoneConteudo& t, std::string_view nome) {
    game::NetworkGameController* c = controlador(t);
    return c ? ProcurarNoMapa(c->transform().root().gameObject(), nome) : nullptr;
}

void SalaOnline::tocarNoMapa(TelefoneConteudo& t, std::string_view botao) {
    engine::World::Scope scope(t.mundo());
    engine::GameObject* o = objetoDoMapa(t, botao);
    ASSERT_NE(o, nullptr) << "no object \"" << botao << "\" in the map";
    auto* b = o->getComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << botao << " is not a button";
    b->click();
}

game::Carro* SalaOnline::carroProprio(TelefoneConteudo& t) { return t.mundo().singleton<game::Carro>().get(); }

game::PersonagemController* SalaOnline::personagemProprio(TelefoneConteudo& t) {
    return t.mundo().singleton<game::PersonagemController>().get();
}

std::vector<game::Carro*> SalaOnline::carros(TelefoneConteudo& t) {
    return t.mundo().scenes().findObjectsOfType<game::Carro>();
}

std::vector<game::PersonagemController*> SalaOnline::personagens(TelefoneConteudo& t) {
    return t.mundo().scenes().findObjectsOfType<game::PersonagemController>();
}

}  // namespace garagem_test
