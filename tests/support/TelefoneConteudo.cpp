/*
 * Builds phones on the game's own content and puts them in a room without going through the menu.
 * A TelefoneConteudo registers its scenes when made, but objetoDoMenu and tocar need the menu
 * loaded first. SalaConteudo connects its phones straight to a room service: the first creates the
 * room, later ones join it by name, and its frames keeps phones and service in step. A phone, its
 * link and its record of sent calls share one index in three lists, which only conectar extends.
 */
#include "support/TelefoneConteudo.h"

#include "scenes/Chao.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "game/Menu/MenuController.h"
#include "net/NetworkView.h"
#include "scenes/CarroTemplate.h"
#include "scenes/CenaMenu.h"

namespace garagem_test {

namespace {
constexpr int kFramesParaEntrar = 10;
constexpr int kFramesParaCarregar = 200;
}  // namespace

std::shared_ptr<const scenes::ConteudoJogo> ConteudoReal() {
    static const auto conteudo = std::make_shared<const scenes::ConteudoJogo>(scenes::CarregarConteudo(GARAGEM_CONTENT_DIR));
    return conteudo;
}

scenes::OpcoesMenu OpcoesTeste() {
    scenes::OpcoesMenu opcoes;
    opcoes.aplicativo.identifier = ConteudoReal()->menu.identificadorLoja;
    opcoes.aplicativo.version = "1.0";
    opcoes.aplicativo.systemLanguage = platform::SystemLanguage::English;
    opcoes.buscador = [](const std::string&, const platform::WebText::Settings&) {
        return platform::WebTextResponse{false, {}, "no network in tests"};
    };
    return opcoes;
}

TelefoneConteudo::TelefoneConteudo(std::string nome, scenes::OpcoesMenu opcoes,
                                   std::unique_ptr<platform::KeyValueStore> store)
    : Telefone(std::move(store), std::move(nome), ConteudoReal()->catalogo) {
    scenes::PrepararMenu(mundo(), ConteudoReal(), std::move(opcoes));
}

void TelefoneConteudo::abrirMenu() {
    mundo().scenes().loadScene(scenes::kCenaMenu);
    terminarCarregamento();
    frames(2);
}

engine::GameObject* Procurar(engine::GameObject& raiz, std::string_view nome) {
    if (raiz.name() == nome) return &raiz;
    for (engine::Transform* filho : raiz.transform().children())
        if (engine::GameObject* achado = Procurar(filho->gameObject(), nome)) return achado;
    return nullptr;
}

engine::GameObject& TelefoneConteudo::objetoDoMenu(std::string_view nome) {
    // Instance() takes no world, so this scope decides whose menu is meant. The search starts at
    // the root above the menu controller, and objects outside that tree are not found.
    engine::World::Scope scope(mundo());
    game::MenuController* menu = game::MenuController::Instance();
    engine::GameObject* achado = menu ? Procurar(menu->transform().root().gameObject(), nome) : nullptr;
    if (!achado) throw std::runtime_error("no object \"" + std::string(nome) + "\" in the menu scene");
    return *achado;
}

void TelefoneConteudo::tocar(std::string_view botao) {
    engine::World::Scope scope(mundo());
    auto* b = objetoDoMenu(botao).getComponent<engine::Button>();
    // A failed ASSERT returns from tocar only, so the calling code goes on.
    ASSERT_NE(b, nullptr) << botao << " is not a button";
    b->click();
}

void TelefoneConteudo::terminarCarregamento() {
    // Ends after 200 frames even if the scene is still loading, and does not report it.
    for (int i = 0; i < kFramesParaCarregar && mundo().scenes().sceneLoading(); ++i) frames();
}

SalaConteudo::SalaConteudo(int telefones, net::Properties propriedades) {
    TelefoneConteudo& primeiro = conectar();
    net::RoomOptions opcoes;
    opcoes.customProperties = std::move(propriedades);
    primeiro.rede().createRoom(kNome, opcoes);
    // The service must have made the room before the others ask to join it. The count includes the
    // creator, so 2 means one entrar and 1 means none.
    frames(3);
    for (int i = 1; i < telefones; ++i) entrar();
}

namespace {

// Hands the phone one message per frame, in order.
class UmaPorFrame final : public net::Link {
public:
    explicit UmaPorFrame(std::shared_ptr<net::Link> inner) : inner_(std::move(inner)) {}

    void send(net::Bytes message) override { inner_->send(std::move(message)); }
    // Takes in all that has arrived but gives back at most one message a call: three that come
    // together leave on this call and the next two, and later arrivals queue behind them.
    std::vector<net::Bytes> receive() override {
        for (net::Bytes& m : inner_->receive()) fila_.push_back(std::move(m));
        std::vector<net::Bytes> uma;
        if (!fila_.empty()) {
            uma.push_back(std::move(fila_.front()));
            fila_.pop_front();
        }
        return uma;
    }
    // Still open while messages wait, so those received before the close can be delivered first.
    bool open() const override { return inner_->open() || !fila_.empty(); }
    void close() override { inner_->close(); }

private:
    std::shared_ptr<net::Link> inner_;
    std::deque<net::Bytes> fila_;
};

}  // namespace

TelefoneConteudo& SalaConteudo::conectar(bool lento) {
    const std::string nick = "jogador" + std::to_string(telefones_.size() + 1);
    telefones_.push_back(std::make_unique<TelefoneConteudo>(nick));
    TelefoneConteudo& t = *telefones_.back();
    enviadas_.push_back(std::make_shared<ChamadasEnviadas>());
    std::shared_ptr<net::Link> link = std::make_shared<LinkGravado>(servico_.connect(), enviadas_.back());
    // The slow layer goes outermost, so it holds back only what the phone receives; sends still
    // reach the recording link at once.
    if (lento) link = std::make_shared<UmaPorFrame>(link);
    links_.push_back(link);
    t.rede().connect(link, nick, "Zuno1.0");
    // A slow phone gets more frames here because the messages of connecting reach it one at a
    // time.
    frames(lento ? 10 : 2);
    return t;
}

void SalaConteudo::cair(std::size_t i) { links_.at(i)->close(); }

TelefoneConteudo& SalaConteudo::entrar(bool lento) {
    TelefoneConteudo& t = conectar(lento);
    t.rede().joinRoom(kNome);
    // A phone that is not in the room after ten frames is returned all the same; inRoom() tells.
    for (int i = 0; i < kFramesParaEntrar && !t.rede().inRoom(); ++i) frames();
    frames();
    return t;
}

void SalaConteudo::frames(int n) {
    for (int f = 0; f < n; ++f) {
        for (auto& t : telefones_) t->frames();
        servico_.pump();
    }
}

game::PersonagemController& SalaConteudo::criarPersonagem(TelefoneConteudo& dono, int idPlayer) {
    engine::World::Scope scope(dono.mundo());
    // The own character stands and walks: it needs ground under it.
    scenes::GarantirChao(dono.mundo());
    // The id must be one the content has, since the model is dereferenced right away.
    const scenes::ModeloPersonagem* modelo = ConteudoReal()->personagens.personagem(idPlayer);
    engine::GameObject* raiz = dono.rede().instantiate(scenes::CaminhoTemplate(*modelo), {}, {});
    return *raiz->getComponent<game::PersonagemController>();
}

game::Carro& SalaConteudo::criarCarro(TelefoneConteudo& dono, int idCarro) {
    engine::World::Scope scope(dono.mundo());
    const scenes::ModeloCarro* modelo = dono.catalogo().carro(idCarro);
    engine::GameObject* raiz = dono.rede().instantiate(scenes::CaminhoTemplate(*modelo), {}, {});
    return *raiz->getComponent<game::Carro>();
}

}  // namespace garagem_test
