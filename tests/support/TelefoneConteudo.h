#pragma once
// Phones made from the game's own content folder (cars, characters, language
// table, menu settings), with the menu and "MapaNovo" scenes registered, and a
// room of such phones. Web text never leaves the process: by default every
// download fails at once; a test hands in its own fetcher or a loopback host.

#include <memory>
#include <string>
#include <vector>

#include "game/Character/PersonagemController.h"
#include "net/RoomService.h"
#include "scenes/ConteudoJogo.h"
#include "scenes/DispositivoMenu.h"
#include "support/ChamadasEnviadas.h"
#include "support/Telefone.h"

namespace garagem_test {

// The content folder, loaded once per test program.
std::shared_ptr<const scenes::ConteudoJogo> ConteudoReal();

// Options for a test phone: the store identifier of the content, version 1.0, an
// English device, and downloads that fail without a request.
scenes::OpcoesMenu OpcoesTeste();

// The first object of that name below `raiz` (itself included), depth first, shown or not.
engine::GameObject* Procurar(engine::GameObject& raiz, std::string_view nome);

class TelefoneConteudo : public Telefone {
public:
    explicit TelefoneConteudo(std::string nome = "telefone", scenes::OpcoesMenu opcoes = OpcoesTeste(),
                              std::unique_ptr<platform::KeyValueStore> store = nullptr);

    // Loads the menu scene and runs until its objects have started.
    void abrirMenu();
    // Runs until the scene being loaded has replaced the others (a bounded number of frames).
    void terminarCarregamento();
    // An object of the loaded menu scene by name; fails the test when there is none.
    engine::GameObject& objetoDoMenu(std::string_view nome);
    // Taps the named button of the menu scene.
    void tocar(std::string_view botao);
};

class SalaConteudo {
public:
    // The room is created with `propriedades` as its custom properties.
    explicit SalaConteudo(int telefones = 2, net::Properties propriedades = {});

    TelefoneConteudo& telefone(std::size_t i) { return *telefones_.at(i); }
    net::RoomService& servico() { return servico_; }
    // Every remote call phone i has sent, as it went on the wire.
    const ChamadasEnviadas& enviadas(std::size_t i) const { return *enviadas_.at(i); }
    const net::RoomService::Room* room() const { return servico_.room(kNome); }

    void frames(int n = 1);
    // A phone that joins now, after everything so far. A slow one takes in one
    // message a frame, so messages the room sends together reach it frames apart.
    TelefoneConteudo& entrar(bool lento = false);
    // Phone i's connection ends with no leave routine: the service sees it gone.
    void cair(std::size_t i);

    // Networked creation of the phone's own character; copies appear elsewhere on the next frames.
    game::PersonagemController& criarPersonagem(TelefoneConteudo& dono, int idPlayer);
    game::Carro& criarCarro(TelefoneConteudo& dono, int idCarro);
    // That phone's copy of a networked object's component, found by its view id, or null.
    template <class T>
    T* copia(TelefoneConteudo& t, std::int32_t viewId) {
        net::NetworkView* view = t.rede().findView(viewId);
        return view ? view->gameObject().getComponent<T>() : nullptr;
    }

private:
    static constexpr const char* kNome = "sala";
    TelefoneConteudo& conectar(bool lento = false);

    net::RoomService servico_;
    std::vector<std::unique_ptr<TelefoneConteudo>> telefones_;
    std::vector<std::shared_ptr<net::Link>> links_;
    std::vector<std::shared_ptr<ChamadasEnviadas>> enviadas_;
};

}  // namespace garagem_test
