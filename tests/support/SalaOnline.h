#pragma once
// Phones that go the whole road a player goes: the menu with a chosen car and
// character, the lobby with a coloured nickname and a server, one shared room
// (the first phone creates it, the others pick it from the room list), and the
// map scene with the own car and character spawned.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Online/ChatAuxiliar.h"
#include "game/Online/ChatGuiZuno.h"
#include "game/Online/NetworkGameController.h"
#include "support/ServicoOnline.h"
#include "support/TelefoneConteudo.h"

namespace garagem_test {

struct Escolha {
    std::string nome;
    int idCarro = 0;
    int idPlayer = 0;
    std::string cor = "laranja";
    int servidor = 1;
    // Only for the phone that creates the room.
    int maxPlayers = 4;
    // Whole numbers the phone has stored before it starts (a skin, a fitted part).
    std::vector<std::pair<std::string, int>> guardados = {};
};

class SalaOnline {
public:
    static constexpr const char* kSala = "sala";

    // That many phones, each named "jogador" + its number, with car 0 and character 0,
    // in a room of that name.
    explicit SalaOnline(int telefones = 0, std::string sala = kSala);

    ServicoOnline& servico() { return servico_; }
    const std::string& nomeSala() const { return sala_; }
    TelefoneConteudo& telefone(std::size_t i) { return *telefones_.at(i); }
    std::size_t tamanho() const { return telefones_.size(); }

    void frames(int n = 1);
    void segundos(double s);

    // A phone that takes the road now; returns once it is in the map with its car.
    TelefoneConteudo& entrar(const Escolha& escolha);
    // Only as far as the main menu, with the room service at hand.
    TelefoneConteudo& aoMenu(const Escolha& escolha);
    // Only as far as the lobby's room list.
    TelefoneConteudo& ateOLobby(const Escolha& escolha);
    // That phone leaves the room with the leave button and is gone.
    void sair(std::size_t i);
    // That phone's connections drop, with no leave routine; it stays.
    void cair(std::size_t i);
    // That phone's connections drop and it is gone, whatever it was doing.
    void descartar(std::size_t i);

    // The map scene's objects of a phone.
    game::NetworkGameController* controlador(TelefoneConteudo& t);
    game::ChatGuiZuno* chat(TelefoneConteudo& t);
    game::ChatAuxiliar* auxiliar(TelefoneConteudo& t);
    engine::GameObject* objetoDoMapa(TelefoneConteudo& t, std::string_view nome);
    void tocarNoMapa(TelefoneConteudo& t, std::string_view botao);

    // The own car and character of a phone, and every car and character it shows.
    game::Carro* carroProprio(TelefoneConteudo& t);
    game::PersonagemController* personagemProprio(TelefoneConteudo& t);
    std::vector<game::Carro*> carros(TelefoneConteudo& t);
    std::vector<game::PersonagemController*> personagens(TelefoneConteudo& t);

private:
    TelefoneConteudo& novo(const Escolha& escolha);
    void ate(TelefoneConteudo& t, const std::function<bool()>& pronto, std::string_view oQue);

    ServicoOnline servico_;
    std::string sala_;
    std::vector<std::unique_ptr<TelefoneConteudo>> telefones_;
};

}  // namespace garagem_test
