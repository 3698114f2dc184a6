/*
 * Runs several phones against one room service inside the test process. The constructor connects
 * the first phone, which creates the room, and lets the others join it one by one. Time moves
 * through frames, which steps each phone and then pumps the service, so waiting for a join or for
 * some seconds goes through it too. Cars are created through their owner's network and found on
 * another phone by their view id.
 */
#include "SalaCatalogo.h"

#include "CarroPartesFixture.h"
#include "engine/GameObject.h"
#include "net/NetworkView.h"
#include "net/WireCodec.h"
#include "scenes/CarroTemplate.h"

namespace garagem_test {

namespace {
constexpr int kFramesToJoin = 10;
}

scenes::Catalogo CatalogoComCaixas() {
    scenes::Catalogo c = CatalogoComCarroCompleto();
    c.caixasSom = {
        {"SemSom", true, false, false, false, false},
        {"CaixaDupla", false, true, true, false, true},
        {"CaixaTrio", false, true, true, true, true},
    };
    // Sets the flag on every model, so it ends up true for model 3 and false for the rest,
    // whatever the base catalogue held.
    for (scenes::ModeloCarro& m : c.carros) m.portaMalaAbafaSom = m.idCarro == 3;
    return c;
}

void Guardar(Telefone& telefone, int idCarro, const std::function<void(game::SaveController&)>& escrever) {
    engine::World::Scope scope(telefone.mundo());
    game::Carro& menu = telefone.criarCarroMenu(idCarro);
    escrever(telefone.save());
    telefone.mundo().destroy(menu.gameObject());
    telefone.frames();
}

game::Carro& TelefoneCaixas::carroMenu(int idCarro) {
    game::Carro& carro = telefone.criarCarroMenu(idCarro);
    telefone.segundos(0.5);
    return carro;
}

SalaCatalogo::SalaCatalogo(int telefones, scenes::Catalogo catalogo) : catalogo_(std::move(catalogo)) {
    Telefone& primeiro = conectar();
    primeiro.rede().createRoom(kNome, net::RoomOptions{});
    // The room has to exist on the service before the other phones ask to join it.
    frames(3);
    for (int i = 1; i < telefones; ++i) entrar();
}

Telefone& SalaCatalogo::conectar() {
    const std::string nick = "jogador" + std::to_string(telefones_.size() + 1);
    telefones_.push_back(std::make_unique<Telefone>(nullptr, nick, catalogo_));
    Telefone& t = *telefones_.back();
    t.rede().connect(servico_.connect(), nick, "Zuno1.0");
    frames(2);
    return t;
}

Telefone& SalaCatalogo::entrar() {
    Telefone& t = conectar();
    t.rede().joinRoom(kNome);
    for (int i = 0; i < kFramesToJoin && !t.rede().inRoom(); ++i) frames();
    frames();
    return t;
}

void SalaCatalogo::frames(int n) {
    for (int f = 0; f < n; ++f) {
        for (auto& t : telefones_) t->frames();
        servico_.pump();
    }
}

void SalaCatalogo::segundos(double s) {
    // Phone 0's clock measures the time for all phones. The small tolerance keeps rounding in the
    // summed frame times from adding an extra frame.
    const double fim = telefone(0).mundo().clock().time() + s;
    while (telefone(0).mundo().clock().time() + 1e-9 < fim) frames();
}

game::Carro& SalaCatalogo::criarCarro(Telefone& dono, int idCarro) {
    engine::World::Scope scope(dono.mundo());
    const scenes::ModeloCarro* modelo = dono.catalogo().carro(idCarro);
    engine::GameObject* raiz = dono.rede().instantiate(scenes::CaminhoTemplate(*modelo), {}, {});
    return *raiz->getComponent<game::Carro>();
}

game::Carro* SalaCatalogo::copia(Telefone& t, const game::Carro& carro) {
    // A networked car has the same view id on each phone; the result is null where that phone has
    // no such view.
    net::NetworkView* view = t.rede().findView(carro.netView->viewId());
    return view ? view->gameObject().getComponent<game::Carro>() : nullptr;
}

std::vector<std::vector<net::NetValue>> SalaCatalogo::argumentosNoBuffer(const std::string& metodo) const {
    std::vector<std::vector<net::NetValue>> todos;
    if (!room()) return todos;
    for (const auto& b : room()->buffer) {
        net::Decoded d = net::decode(b.message);
        // Entries that do not decode are skipped, as are messages other than calls of the wanted
        // name.
        if (!d.message) continue;
        if (auto* rpc = std::get_if<net::msg::RpcArrived>(&*d.message); rpc && rpc->method == metodo)
            todos.push_back(rpc->args);
    }
    return todos;
}

}  // namespace garagem_test
