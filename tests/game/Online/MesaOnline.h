#pragma once
// Phones with the lobby's objects on the room and chat services of one test.

#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/Menu/LoadingBarScript.h"
#include "game/Online/Connexion.h"
#include "game/Online/InitializeRoomStats.h"
#include "game/Online/ListRoom.h"
#include "game/Online/Template.h"
#include "support/ServicoOnline.h"
#include "support/Telefone.h"

namespace garagem_test {

struct Lobby {
    engine::Ref<game::Template> painel;
    engine::Ref<game::Connexion> connexion;
    engine::Ref<game::ListRoom> lista;
    engine::Ref<game::LoadingBarScript> loading;

    // The rows on screen, by room name.
    std::vector<game::InitializeRoomStats*> linhas() const;
    game::InitializeRoomStats* linha(const std::string& sala) const;
};

class MesaOnline {
public:
    static constexpr const char* kCenaLobby = "LobbyTeste";
    static constexpr const char* kLinhaSala = "Lobby/LinhaSala";

    ServicoOnline servico;

    // A phone that shows the lobby (its objects started); "MapaNovo" loads an empty scene.
    Telefone& novoTelefone(const std::string& nome);
    Telefone& telefone(std::size_t i) { return *telefones_.at(i); }
    Lobby lobby(Telefone& t);

    void frames(int n = 1);
    void segundos(double s);

    // Logs in under that name and colour and joins server `servidor` (1 to 8).
    void entrarNoLobby(Telefone& t, const std::string& nome, const std::string& cor = "laranja", int servidor = 1);
    // Creates a room from that phone's lobby; runs until the phone is in it.
    void criarSala(Telefone& t, const std::string& nome, int maxPlayers = 4, bool dia = true);

private:
    std::vector<std::unique_ptr<Telefone>> telefones_;
};

}  // namespace garagem_test
