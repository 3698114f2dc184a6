/*
 * Runs several phones and one room service through a shared frame loop and reads back what the
 * room has buffered. The constructor connects the first phone, lets it create the room, and then
 * has entrar connect and join the others. In a frame the phones go before the service's pump, so a
 * reply is seen on a later frame. telefones_ and enviadas_ are matched by index and must grow and
 * shrink together.
 */
#include "support/Sala.h"

#include "engine/GameObject.h"
#include "net/NetworkView.h"
#include "scenes/CarroTemplate.h"

namespace garagem_test {

namespace {
constexpr int kFramesToJoin = 10;
}

Sala::Sala(int telefones, std::string nome, scenes::Catalogo catalogo)
    : nome_(std::move(nome)), catalogo_(std::move(catalogo)) {
    // One phone is made even when telefones is 0, as the room needs a creator.
    Telefone& primeiro = conectar();
    primeiro.rede().createRoom(nome_, net::RoomOptions{});
    frames(3);
    for (int i = 1; i < telefones; ++i) entrar();
}

Telefone& Sala::conectar() {
    const std::string nick = "jogador" + std::to_string(telefones_.size() + 1);
    telefones_.push_back(std::make_unique<Telefone>(nullptr, nick, catalogo_));
    Telefone& t = *telefones_.back();
    enviadas_.push_back(std::make_shared<ChamadasEnviadas>());
    t.rede().connect(std::make_shared<LinkGravado>(servico_.connect(), enviadas_.back()), nick, "Zuno1.0");
    frames(2);
    return t;
}

Telefone& Sala::entrar() {
    Telefone& t = conectar();
    t.rede().joinRoom(nome_);
    // Stops as soon as the phone is in, or after kFramesToJoin frames.
    for (int i = 0; i < kFramesToJoin && !t.rede().inRoom(); ++i) frames();
    frames();
    return t;
}

// The leave call gets two frames to go out before the phone is destroyed. Later phones then move
// down one index.
void Sala::sair(std::size_t i) {
    telefone(i).rede().leaveRoom(false);
    frames(2);
    telefones_.erase(telefones_.begin() + static_cast<std::ptrdiff_t>(i));
    enviadas_.erase(enviadas_.begin() + static_cast<std::ptrdiff_t>(i));
    frames(2);
}

void Sala::frames(int n) {
    for (int f = 0; f < n; ++f) {
        for (auto& t : telefones_) t->frames();
        servico_.pump();
    }
}

void Sala::segundos(double s) {
    // Time is read from phone 0, so there must be one. The small tolerance in the loop keeps
    // rounding from adding an extra frame.
    const double fim = telefone(0).mundo().clock().time() + s;
    while (telefone(0).mundo().clock().time() + 1e-9 < fim) frames();
}

// idCarro must be in the phone's catalogue, because the model found is dereferenced directly.
game::Carro& Sala::criarCarro(Telefone& dono, int idCarro) {
    engine::World::Scope scope(dono.mundo());
    const scenes::ModeloCarro* modelo = dono.catalogo().carro(idCarro);
    engine::GameObject* raiz = dono.rede().instantiate(scenes::CaminhoTemplate(*modelo), {}, {});
    return *raiz->getComponent<game::Carro>();
}

game::Carro* Sala::copia(Telefone& t, const game::Carro& carro) {
    net::NetworkView* view = t.rede().findView(carro.netView->viewId());
    return view ? view->gameObject().getComponent<game::Carro>() : nullptr;
}

namespace {
// The buffer holds encoded messages; those that are not arrived calls are skipped, and a null room
// gives an empty list.
std::vector<net::msg::RpcArrived> Bufferizadas(const net::RoomService::Room* room) {
    std::vector<net::msg::RpcArrived> chamadas;
    if (!room) return chamadas;
    for (const auto& b : room->buffer) {
        net::Decoded d = net::decode(b.message);
        if (d.message)
            if (auto* rpc = std::get_if<net::msg::RpcArrived>(&*d.message)) chamadas.push_back(*rpc);
    }
    return chamadas;
}
}  // namespace

std::vector<std::string> Sala::chamadasNoBuffer() const {
    std::vector<std::string> nomes;
    for (const auto& rpc : Bufferizadas(room())) nomes.push_back(rpc.method);
    return nomes;
}

std::vector<std::vector<net::NetValue>> Sala::argumentosNoBuffer(const std::string& metodo) const {
    std::vector<std::vector<net::NetValue>> argumentos;
    for (const auto& rpc : Bufferizadas(room()))
        if (rpc.method == metodo) argumentos.push_back(rpc.args);
    return argumentos;
}

}  // namespace garagem_test
