// The room keeps state, not history: random runs of every kind of buffered call
// from several phones, with joins, leaves and new cars, go to two services at once.
// One keeps what the replication tables say; the other keeps every call. A phone
// that joins each at the end must show every car and character the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Retrato.h"
#include "engine/GameObject.h"
#include "game/Car/CarroReplicacao.h"
#include "game/Car/RodasController.h"
#include "game/Character/PersonagemReplicacao.h"
#include "net/RoomService.h"
#include "scenes/CarroTemplate.h"
#include "scenes/PersonagemTemplate.h"
#include "support/TelefoneConteudo.h"

namespace {

using game::Carro;
using game::PersonagemController;
using garagem_test::ConteudoReal;
using garagem_test::TelefoneConteudo;
using I = std::int32_t;
namespace replicacao = game::replicacao;

// A phone's connection to both services: it hears the first only; everything it
// sends also goes to the second with every keep mark made "every call", so the
// second's buffer is the room's whole history.
class Derivacao final : public net::Link {
public:
    Derivacao(std::shared_ptr<net::Link> estado, std::shared_ptr<net::Link> historia)
        : estado_(std::move(estado)), historia_(std::move(historia)) {}

    // The two services get the same messages in the same order, and only the keep mark and key of
    // an Rpc differ between them. Bytes that do not decode go to the first service alone, as there
    // is nothing to encode again for the second.
    void send(net::Bytes message) override {
        net::Decoded d = net::decode(message);
        if (d.message)
            if (auto* rpc = std::get_if<net::msg::Rpc>(&*d.message)) {
                // The decoded copy is changed, not the bytes in hand, so the first service still
                // gets the sender's own mark and key.
                rpc->keep = net::RpcKeep::Every;
                rpc->keepKey.clear();
            }
        // This has to come before the next line, which moves the message away.
        if (d.message) historia_->send(*net::encode(*d.message));
        estado_->send(std::move(message));
    }
    std::vector<net::Bytes> receive() override {
        // The second service's messages are taken out and dropped, so the phone acts on the first
        // one's alone.
        historia_->receive();
        return estado_->receive();
    }
    // Whether the phone counts as connected rests on the first service, as does what it hears.
    bool open() const override { return estado_->open(); }
    void close() override {
        estado_->close();
        historia_->close();
    }

private:
    std::shared_ptr<net::Link> estado_, historia_;
};

// A character hanging in a car goes with the car when it is destroyed: handles,
// not pointers.
struct Jogador {
    std::unique_ptr<TelefoneConteudo> telefone;
    engine::Ref<Carro> carro;
    engine::Ref<PersonagemController> personagem;
};

// Two services with a room "sala" each. Players are linked to both through Derivacao, observers to
// one of them. The services are declared first and so destroyed last, after the phones whose links
// lead to them.
class SalaDupla {
public:
    net::RoomService estado, historia;
    std::vector<Jogador> jogadores;

    // Each phone has its frame before the services are pumped, and both services are pumped
    // equally often, so neither falls behind the other in what it has taken in.
    void frames(int n = 1) {
        for (int f = 0; f < n; ++f) {
            for (auto& j : jogadores) j.telefone->frames();
            for (auto& t : observadores_) t->frames();
            estado.pump();
            historia.pump();
        }
    }

    // Joins a new phone to both rooms and gives it a car and a character drawn from `sorte`. The
    // players live in a vector, so the returned reference holds only until the next join or leave.
    Jogador& entrar(std::mt19937& sorte) {
        jogadores.push_back({std::make_unique<TelefoneConteudo>("jogador" + std::to_string(++numero_)), {}, {}});
        Jogador& j = jogadores.back();
        net::NetworkClient& rede = j.telefone->rede();
        rede.connect(std::make_shared<Derivacao>(estado.connect(), historia.connect()), j.telefone->mundo().name(),
                     "Zuno1.0");
        frames(2);
        // The first service answers for both: the create or join call goes through Derivacao, so
        // the second one's room is made by the same message.
        if (!estado.room("sala"))
            rede.createRoom("sala", net::RoomOptions{});
        else
            rede.joinRoom("sala");
        // At most 20 frames of waiting, so a join that never completes cannot hang the test.
        for (int i = 0; i < 20 && !rede.inRoom(); ++i) frames();
        novoCarro(j, sorte);
        {
            // Objects are made in the world whose scope is open, so the phone's own is opened
            // here. The block ends before the frames below, which run every phone's world in turn.
            engine::World::Scope scope(j.telefone->mundo());
            const auto& modelos = ConteudoReal()->personagens.personagens;
            const auto& m = modelos[sorte() % modelos.size()];
            j.personagem = j.telefone->rede()
                               .instantiate(scenes::CaminhoTemplate(m), {}, {})
                               ->getComponent<PersonagemController>();
        }
        frames(4);
        return j;
    }

    void novoCarro(Jogador& j, std::mt19937& sorte) {
        engine::World::Scope scope(j.telefone->mundo());
        // A player keeps one car: the old one is destroyed through the network before the new one
        // is made. If the character hung in it, j.personagem is empty from then on, since a
        // character is made only in entrar.
        if (Carro* antigo = j.carro.get()) j.telefone->rede().destroy(antigo->gameObject());
        // Half the cars carry light bars, whose siren follows the skin.
        std::vector<const scenes::ModeloCarro*> modelos;
        const bool comBarra = sorte() % 2 == 0;
        // With comBarra just police cars and ambulances pass; without it every model does, those
        // included. The catalogue needs at least one of the two kinds, or the pick below would be
        // a modulo by zero.
        for (const scenes::ModeloCarro& m : ConteudoReal()->catalogo.carros)
            if (!comBarra || m.policia || m.ambulancia) modelos.push_back(&m);
        const scenes::ModeloCarro& m = *modelos[sorte() % modelos.size()];
        // Apart, so that no car locks another's doors.
        const engine::Vector3 lugar{static_cast<float>(++carros_) * 30.0f, 0, 0};
        j.carro = j.telefone->rede().instantiate(scenes::CaminhoTemplate(m), lugar, {})->getComponent<Carro>();
    }

    // The leave is sent and pumped while the phone still exists; only then is the phone destroyed,
    // and two more frames let the others take it in. Erasing moves the later players down, so an
    // index kept from before no longer fits.
    void sair(std::size_t i) {
        jogadores[i].telefone->rede().leaveRoom(false);
        frames(2);
        jogadores.erase(jogadores.begin() + static_cast<std::ptrdiff_t>(i));
        frames(2);
    }

    // A phone that joins one service only, at the end.
    TelefoneConteudo& observar(net::RoomService& servico) {
        // Observers are held by pointer, so the reference to the first one stays good when the
        // second is added; the test uses both side by side.
        observadores_.push_back(std::make_unique<TelefoneConteudo>("observador" + std::to_string(observadores_.size())));
        TelefoneConteudo& t = *observadores_.back();
        // The link goes straight to one service, without Derivacao, so what this phone does is not
        // seen by the other.
        t.rede().connect(servico.connect(), t.mundo().name(), "Zuno1.0");
        frames(2);
        t.rede().joinRoom("sala");
        for (int i = 0; i < 20 && !t.rede().inRoom(); ++i) frames();
        return t;
    }

private:
    std::vector<std::unique_ptr<TelefoneConteudo>> observadores_;
    // Counts joins, not players present, so a name is not given out again after its player has
    // left.
    int numero_ = 0;
    // Counts cars made by all players and never goes down: the fourth car stands at x = 120 even
    // when the first three are gone.
    int carros_ = 0;
};

// Valid picks from a car's own lists, as its owner's menus would make them.
I Indice(std::mt19937& sorte, const std::vector<std::string>& lista, bool zeroVazio = false) {
    // An empty entry is a gap in the list and is not picked, except entry 0 when zeroVazio allows
    // it. For {"", "a", "", "b"} the picks are 1 and 3, or 0, 1 and 3 with zeroVazio. When nothing
    // is valid the result is 0.
    std::vector<I> validos;
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (!lista[i].empty() || (zeroVazio && i == 0)) validos.push_back(static_cast<I>(i));
    return validos.empty() ? 0 : validos[sorte() % validos.size()];
}

// Plays random steps on the room. Every choice, the car and character of a player who joins midway
// included, comes from the one generator seeded here, so the order of draws is part of what a seed
// means.
class Roteiro {
public:
    Roteiro(SalaDupla& sala, std::uint32_t semente) : sala_(sala), sorte_(semente) {}

    void passo() {
        // Out of 100: 0 and 1 join, 2 and 3 leave, 4 changes the car, 5 to 29 customise, 30 to 61
        // work parts, 62 to 69 dirt, the rest act on the character. A roll that cannot be played
        // falls through: a 1 with five players in the room becomes a leave, a 3 with one player
        // becomes a new car.
        const int tipo = static_cast<int>(sorte_() % 100);
        if (tipo < 2 && sala_.jogadores.size() < 5) return sala_.entrar(sorte_), void();
        if (tipo < 4 && sala_.jogadores.size() > 1) return sala_.sair(sorte_() % sala_.jogadores.size());
        Jogador& j = sala_.jogadores[sorte_() % sala_.jogadores.size()];
        // A player whose car is gone gets a new one whatever the roll, so the branches below can
        // rely on j.carro. A player whose character is gone just does nothing on a roll of 70 or
        // more.
        if (tipo < 5 || !j.carro) {
            sala_.novoCarro(j, sorte_);
        } else {
            engine::World::Scope scope(j.telefone->mundo());
            if (tipo < 30)
                customizar(*j.carro);
            else if (tipo < 62)
                partes(*j.carro);
            else if (tipo < 70)
                sujeira(*j.carro);
            else if (PersonagemController* p = j.personagem.get())
                personagem(*p, *j.carro);
        }
        // Now and then more than one call a frame, as a busy phone sends them.
        if (sorte_() % 3 == 0) sala_.frames(1);
    }

private:
    // From 0 to 1 in steps of 0.01, both ends included.
    float f() { return static_cast<float>(sorte_() % 101) / 100.0f; }
    bool b() { return sorte_() % 2 == 0; }
    // From 0 to limite - 1. The limit must be at least 1, which is why callers with a count that
    // can be zero wrap it in max(1, ...).
    I n(I limite) { return static_cast<I>(sorte_() % static_cast<std::uint32_t>(limite)); }
    engine::Color cor() { return {f(), f(), f(), 1}; }
    // A car of the room, now and then one that has gone or is somebody else's.
    I algumCarro(const Carro& meu) {
        // Three times in four the car's own view. Otherwise any car of the room, the own one
        // included, or the id just below the own one, which need not be a car's.
        if (sorte_() % 4 != 0) return meu.netView->viewId();
        std::vector<I> ids;
        for (const Jogador& outro : sala_.jogadores)
            if (const Carro* c = outro.carro.get()) ids.push_back(c->netView->viewId());
        ids.push_back(meu.netView->viewId() - 1);
        return ids[sorte_() % ids.size()];
    }

    // The calls that take no colour send what the car's fields hold, so the fields are set first.
    // Paint has six of the 30 cases; the light bar has five, 21 and 26 to 29, with values from -1
    // to 3.
    void customizar(Carro& c) {
        switch (sorte_() % 30) {
        case 0:
        case 1:
        case 22:
        case 23:
        case 24:
        case 25:
            // The paint panel mostly changes the colour under the skin that is on.
            c.carro.corCarro = cor();
            c.carro.vectorCorCarro = c.carro.corCarro.rgb();
            c.carro.corCarro_Glossiness = f();
            c.carro.corCarro_Metallic = f();
            if (b()) c.carroSkin.numSkin = Indice(sorte_, c.carroSkin.skinsTextura, true);
            return c.MudarCorCarro();
        case 2:
            c.carro.vectorCorVidro = cor().rgb();
            c.carro.alfaVidro = f();
            return c.MudarCorVidro();
        case 3: c.sinalizadores.vectorCorFarol = cor().rgb(); return c.MudarCorFarol();
        case 4: c.texturaCarro.vectorCorDecalqueCarro = cor().rgb(); return c.MudarCorDecalqueCarro();
        case 5: return c.ColocarTexturaCarro(Indice(sorte_, c.texturaCarro.texturaCarroReference));
        case 6: return c.ColocarDecalqueCarro(Indice(sorte_, c.texturaCarro.texturaDecalqueReference, true));
        case 7: {
            const game::Objeto& holder = b() ? c.portas.forrosL : c.portas.forrosL02;
            if (!holder) return;
            // A holder without children still gives n(1), which is 0, instead of a modulo by zero.
            const I forro = n(static_cast<I>(std::max<std::size_t>(1, holder->transform().childCount())));
            return holder == c.portas.forrosL ? c.MudarForroPortaFrente(forro) : c.MudarForroPortaTras(forro);
        }
        case 8:
            c.rodas.vectorCorRoda = cor().rgb();
            c.rodas.corRoda_Glossiness = f();
            c.rodas.corRoda_Metallic = f();
            return c.MudarCorRoda();
        case 9: return c.MudarRodaCarro(n(std::max<I>(1, c.rodas.qtdRodasCarro)));
        case 10: return c.MudarTamanhoRoda(n(14));
        case 11: return c.MudarSomPortaMala(Indice(sorte_, c.sonsCarro.sonsReference, true));
        case 12: c.ChangerColorLedsSom(cor()); return c.LedSomCarro(b());
        case 13: return c.LedRGBOnOff();
        case 14: return c.MudarRonco(n(4));
        case 15: c.ChangerColorNeonCarro(cor()); return c.NeonCarro(b());
        case 16: return c.InstalarBandeiraFl(n(2));
        case 17: return c.InstalarBandeiraFr(n(2));
        case 18: return c.NumBandeira(n(6));
        case 19: return c.EngateCarro(n(2));
        case 20: return c.MudarTracao(n(5));
        default: return c.LigarGiroFlex(n(5) - 1);
        }
    }

    void partes(Carro& c) {
        switch (sorte_() % 16) {
        case 0:
        case 1:
        case 2: return c.AbrirFecharPortas(n(6));
        case 3: return c.AbrirFecharPortaFL(b());
        case 4: {
            // These three calls share one signature, so a table picks among them. They are sent
            // directly on the car's view, which lets the target be another car than the sender's.
            const replicacao::Chamada<Carro, bool, I>* portas[] = {&game::chamadas::kAbrirFecharPortaFR,
                                                                   &game::chamadas::kAbrirFecharPortaRL,
                                                                   &game::chamadas::kAbrirFecharPortaRR};
            replicacao::Enviar(c.netView.get(), *portas[sorte_() % 3], b(), algumCarro(c));
            return;
        }
        case 5: return c.RegularVidros(n(6), f());
        case 6: return c.AbrirCapoCarro();
        case 7: return c.AbrirTetoSolar();
        case 8: return c.AbrirFecharLona();
        case 9: return c.AbrirCapota();
        case 10: return c.AbrirAerofolio();
        case 11: return c.AbrirPortaMala(f());
        case 12: return c.LigarGiroFlex(n(5) - 1);
        case 13: return banco(c);
        case 14: return c.AtivarDesativarIsKinematick(b(), algumCarro(c));
        default:
            replicacao::Enviar(c.netView.get(), game::chamadas::kSubirDescerReboque, n(2), algumCarro(c));
        }
    }

    // A seat is taken and freed in turn, as the game does; a seat of another's car is
    // claimed once (its phone withdraws a refused claim by itself).
    void banco(Carro& c) {
        const I numero = n(5), alvo = algumCarro(c), meu = c.netView->viewId();
        // A new key starts at false, so the first call for a seat passes false, the next true, and
        // so on. For another's car the entry stays true after the first call, and later picks of
        // that seat end on the next line.
        bool& tomado = bancos_[{meu, numero, alvo}];
        if (alvo != meu && tomado) return;
        c.AtivarDesativarCarona(numero, tomado, alvo);
        tomado = !tomado;
    }

    // Drifting on dirt or being washed, a step a frame.
    void sujeira(Carro& c) {
        // One direction for the whole run of 0 to 14 steps, so the dirt builds up or wears off
        // over several calls instead of jumping about.
        const bool sujar = b();
        for (I i = n(15); i > 0; --i) {
            sujar ? c.SujarCarro() : c.LimparCarro();
            sala_.frames(1);
        }
    }

    // The cases that go through Enviar carry ids and values drawn here, not those the controller
    // would choose from its own state. The default takes 13 and 14, so that call comes twice as
    // often as the others.
    void personagem(PersonagemController& p, Carro& meu) {
        switch (sorte_() % 15) {
        case 0: return p.TrocarSkinPersonagem(n(6));
        case 1: return p.TrocarRoupaPersonagem(n(12));
        case 2: return p.DesativarAtivarCharacter(n(2));
        case 3: return p.SetAndRemoveParentCarro(b());
        case 4:
            replicacao::Enviar(p.netView.get(), game::chamadas::kSetParentCarroCarona, p.viewId(), algumCarro(meu));
            return;
        case 5: return p.AtivarTransformView();
        case 6: return p.SetIKCarro();
        case 7: return p.SetCaronaCarro(n(2), algumCarro(meu));
        case 8: return p.PlayerDanceOnOF(b());
        case 9: return p.PlayerMudarDanca(f() * 10);
        case 10: return p.BotarTirarOculos(b());
        // The seat calls with either rig value, which the own operations always send the same.
        case 11:
            replicacao::Enviar(p.netView.get(), game::chamadas::kSetParentCarro, p.viewId(), meu.netView->viewId(),
                               n(2));
            return;
        case 12:
            replicacao::Enviar(p.netView.get(), game::chamadas::kAtivarTransformView, p.viewId(), n(2));
            return;
        default:
            replicacao::Enviar(p.netView.get(), game::chamadas::kDesativarAtivarCharacter, n(2), p.viewId());
        }
    }

    SalaDupla& sala_;
    std::mt19937 sorte_;
    // What the next call will pass for each seat, by the sender's car view, the seat number and
    // the target car's view.
    std::map<std::tuple<I, I, I>, bool> bancos_;
};

// Texts are keyed by view id, the one name for an object that two phones share. Objects without a
// networked view have no counterpart to compare with and are left out.
template <class T>
std::map<I, std::string> Retratos(TelefoneConteudo& t) {
    std::map<I, std::string> r;
    for (const T* c : t.mundo().scenes().findObjectsOfType<T>())
        if (c->netView && c->netView->networked()) r[c->netView->viewId()] = garagem_test::Retrato(*c);
    return r;
}

// The first line that tells two sets of copies apart, or nothing.
std::string Diferenca(const std::map<I, std::string>& compactado, const std::map<I, std::string>& completo) {
    // Each view of the full history is looked up in the compacted set. Once all are found there,
    // equal sizes mean that the compacted set has no view of its own, which is what the last line
    // checks.
    for (const auto& [view, retrato] : completo) {
        auto it = compactado.find(view);
        if (it == compactado.end()) return "view " + std::to_string(view) + " is missing";
        if (it->second == retrato) continue;
        std::istringstream a(it->second), b(retrato);
        // The loop ends with the shorter text. When one is just the beginning of the other no line
        // differs, and the length message below is what reports it.
        for (std::string la, lb; std::getline(a, la) && std::getline(b, lb);)
            if (la != lb) return "view " + std::to_string(view) + ": \"" + la + "\", not \"" + lb + "\"";
        return "view " + std::to_string(view) + " differs in length";
    }
    return compactado.size() == completo.size() ? "" : "a view too many";
}

// Each of 12 seeds builds a fresh pair of rooms with three players and plays 200 steps. The call
// counts are summed over all seeds and compared once at the end.
TEST(Compactacao, AFreshPhoneReplaysTheCompactedBufferIntoTheSameCarsAndCharactersAsTheWholeHistory) {
    std::size_t guardadas = 0, enviadas = 0;
    for (std::uint32_t semente = 1; semente <= 12; ++semente) {
        SCOPED_TRACE("seed " + std::to_string(semente));
        SalaDupla sala;
        std::mt19937 entrada(semente);
        for (int i = 0; i < 3; ++i) sala.entrar(entrada);
        Roteiro roteiro(sala, semente * 7919u);
        for (int i = 0; i < 200; ++i) roteiro.passo();
        // Calls still on their way have to be in both buffers before the observers join, or the
        // two would replay different stretches of the run.
        sala.frames(10);

        TelefoneConteudo& doEstado = sala.observar(sala.estado);
        TelefoneConteudo& daHistoria = sala.observar(sala.historia);
        sala.frames(30);
        guardadas += sala.estado.room("sala")->buffer.calls();
        enviadas += sala.historia.room("sala")->buffer.calls();
        const auto carros = Retratos<Carro>(doEstado);
        // Two empty sets would compare as equal. Every player always has a car, so the number of
        // cars must match the players; characters can go with a car, so there it is enough that
        // some are left.
        ASSERT_EQ(carros.size(), sala.jogadores.size());
        ASSERT_FALSE(Retratos<PersonagemController>(doEstado).empty());
        EXPECT_EQ(Diferenca(carros, Retratos<Carro>(daHistoria)), "");
        EXPECT_EQ(Diferenca(Retratos<PersonagemController>(doEstado), Retratos<PersonagemController>(daHistoria)), "");
    }
    // With equal buffers the comparison above would prove nothing about compaction. At least a
    // tenth must have gone: of 10000 calls sent, at most 8999 may be kept.
    EXPECT_LT(guardadas, enviadas * 9 / 10) << "the runs left something to compact";
}

}  // namespace
