// Carro: doors, windows, hood, sunroof, tarp, top, spoiler, wipers and trunk.

#include <algorithm>
#include <initializer_list>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Car/CarroReplicacao.h"
#include "game/Game/GameController.h"

namespace game {

namespace {

// The trunk counts as open from this opening up; its sounds play when it crosses it.
constexpr float kPortaMalaAberta = 0.1f;

// Ties one door's animator parameter to its open flag and its collider. The last two are pointers
// to members, so the shared table holds no car's state and is applied to whichever Portas the
// caller has.
struct Porta {
    const char* parametro;
    bool Portas::*aberta;
    Objeto Portas::*colisor;
};

// Door n (1 to 4) is entry n - 1; any other number names no door.
const Porta* PortaNumero(std::int32_t porta) {
    static constexpr Porta kPortas[] = {
        {"portaFL", &Portas::portaFL, &Portas::colPortaFL},
        {"portaFR", &Portas::portaFR, &Portas::colPortaFR},
        {"portaRL", &Portas::portaRL, &Portas::colPortaRL},
        {"portaRR", &Portas::portaRR, &Portas::colPortaRR},
    };
    // The range is tested before indexing: door 4 gives entry 3, while 0 or 5 gives null, which
    // callers must test for.
    return porta >= 1 && porta <= 4 ? &kPortas[porta - 1] : nullptr;
}

// Windows use the same 1 to 4 numbering as the doors, and any other number gives null.
const char* ParametroVidro(std::int32_t vidro) {
    static constexpr const char* kVidros[] = {"vidroFL", "vidroFR", "vidroRL", "vidroRR"};
    return vidro >= 1 && vidro <= 4 ? kVidros[vidro - 1] : nullptr;
}

// A car without an animator skips the animation only; flags the caller has already changed stay
// changed.
void SetBool(const Ref<engine::Animator>& animator, const char* parametro, bool value) {
    if (animator) animator->setBool(parametro, value);
}

bool Contem(std::initializer_list<std::int32_t> caixas, std::int32_t s) {
    return std::find(caixas.begin(), caixas.end(), s) != caixas.end();
}

}  // namespace

// Doors --------------------------------------------------------------------------

void Carro::AbrirFecharPortas(std::int32_t porta) {
    // Nothing moves here. The flag flips in AbrirFecharPortasAplicar, when the call runs, so a
    // locked or refused press leaves no state to undo.
    if (!proprio() || travarPortaCarro) return;
    replicacao::Enviar(netView.get(), chamadas::kAbrirFecharPortas, porta);
}

// Flips the door rather than setting it, so the result depends on how many calls this copy has
// run: from closed, one call opens the door and a second closes it.
void Carro::AbrirFecharPortasAplicar(std::int32_t porta) {
    const Porta* p = PortaNumero(porta);
    if (!p) return;
    // Has to be a reference: a plain bool would flip a copy and leave the car's own flag as it
    // was.
    bool& aberta = portas.*(p->aberta);
    aberta = !aberta;
    SetBool(carro.animatorCarro, p->parametro, aberta);
    if (const Objeto& colisor = portas.*(p->colisor)) colisor->setActive(aberta);
    // Only door 1 governs the enter button, which is off while that door is open and on again once
    // it closes.
    if (porta == 1) BotaoEntrarCarroInteragivel(!aberta);
}

void Carro::AbrirFecharPortaFL(bool value) {
    if (proprio()) replicacao::Enviar(netView.get(), chamadas::kAbrirFecharPortaFL, value);
}

void Carro::AbrirFecharPortaFR(bool value) { EnviarPortaCarona(2, value); }
void Carro::AbrirFecharPortaRL(bool value) { EnviarPortaCarona(3, value); }
void Carro::AbrirFecharPortaRR(bool value) { EnviarPortaCarona(4, value); }

// The three passenger doors are sent over this car's view but move the car whose id the game
// controller holds. With no controller there is no car to name and nothing is sent.
void Carro::EnviarPortaCarona(std::int32_t porta, bool value) {
    if (!proprio()) return;
    const std::optional<std::int32_t> id = IdCarroCarona();
    if (!id) return;
    // Dereferencing relies on porta being 2, 3 or 4, as the three callers pass; 1 would give null.
    replicacao::Enviar(netView.get(), *ChamadaPorta(porta), value, *id);
}

// Door 1 has no entry because its call carries only the bool, without a view id, and so is of
// another type.
const replicacao::Chamada<Carro, bool, std::int32_t>* Carro::ChamadaPorta(std::int32_t porta) {
    switch (porta) {
    case 2: return &chamadas::kAbrirFecharPortaFR;
    case 3: return &chamadas::kAbrirFecharPortaRL;
    case 4: return &chamadas::kAbrirFecharPortaRR;
    default: return nullptr;
    }
}

// Sends the door's present position as a set call from this car. It reads the animator, not the
// open flag, because the set calls move the animator without touching that flag.
void Carro::RegistrarPorta(std::int32_t porta) {
    const Porta* p = PortaNumero(porta);
    if (!p || !proprio() || !netView) return;
    const bool valor = carro.animatorCarro && carro.animatorCarro->getBool(p->parametro);
    // Door 1's call acts on the car that receives it. The others look their car up by id, so this
    // car names its own view to get the value back to itself.
    if (porta == 1)
        replicacao::Enviar(netView.get(), chamadas::kAbrirFecharPortaFL, valor);
    else
        replicacao::Enviar(netView.get(), *ChamadaPorta(porta), valor, netView->viewId());
}

// Runs on the car whose door was set. A value sent by its owner is marked as registered; one from
// another player is sent again by RegistrarPorta. That second call has the owner as sender, so it
// takes the first branch and the exchange ends.
void Carro::PortaDefinida(std::int32_t porta, std::int32_t remetente) {
    if (!proprio() || !netView || porta < 1 || porta > 4) return;
    if (remetente == netView->ownerActor())
        portasRegistradas_[static_cast<std::size_t>(porta - 1)] = true;
    else
        RegistrarPorta(porta);
}

// The call arrives on this car's view, so the sender is read from here, while the door and its
// bookkeeping belong to alvo, which may be another car.
void Carro::MoverPortaCarona(std::int32_t porta, bool value, std::int32_t idNetworkViewCarro) {
    Carro* alvo = CarroDaView(idNetworkViewCarro);
    const Porta* p = PortaNumero(porta);
    if (!alvo || !p) return;
    SetBool(alvo->carro.animatorCarro, p->parametro, value);
    if (netView) alvo->PortaDefinida(porta, netView->currentSender());
}

// Must run after the flip, since it reads the new flag. Going from closed to open does nothing;
// going back to closed completes a pair, and the position is sent again if the owner had
// registered one.
void Carro::PortaVirada(std::int32_t porta) {
    const Porta* p = PortaNumero(porta);
    // The flip undid one before it: the room keeps neither, and a record of the
    // animator value made between them would be left as the last word.
    if (p && proprio() && !(portas.*(p->aberta)) && portasRegistradas_[static_cast<std::size_t>(porta - 1)])
        RegistrarPorta(porta);
}

std::optional<std::int32_t> Carro::IdCarroCarona() const {
    // The car being entered as passenger is the game controller's to name.
    const GameController* controlador = GameController::instance();
    // An empty result means there is no controller, which keeps that case apart from an id of 0.
    return controlador ? std::optional<std::int32_t>(controlador->idNetworkViewCarro) : std::nullopt;
}

void Carro::BotaoEntrarCarroInteragivel(bool interagivel) {
    if (GameController* controlador = GameController::instance()) controlador->BotaoEntrarCarroInteragivel(interagivel);
}

// Workshop doors move on this copy's animator alone: no call is sent and the open flags keep their
// values. The rear pair moves only when qtdPortas is exactly 4.
void Carro::AbrirFecharPortasOficina(bool value) {
    AbrirFecharPortasFrenteOficina(value);
    if (portas.qtdPortas == 4) AbrirFecharPortasTrasOficina(value);
}

void Carro::AbrirFecharPortasFrenteOficina(bool value) {
    SetBool(carro.animatorCarro, "portaFL", value);
    SetBool(carro.animatorCarro, "portaFR", value);
}

void Carro::AbrirFecharPortasTrasOficina(bool value) {
    SetBool(carro.animatorCarro, "portaRL", value);
    SetBool(carro.animatorCarro, "portaRR", value);
}

// Windows ------------------------------------------------------------------------

void Carro::RegularVidros(std::int32_t vidro, float value) {
    if (modoMenu()) {
        RegularVidrosAplicar(vidro, value);
    } else if (isMine) {
        replicacao::Enviar(netView.get(), chamadas::kRegularVidros, vidro, value);
    }
}

void Carro::RegularVidrosAplicar(std::int32_t vidro, float value) {
    const char* parametro = ParametroVidro(vidro);
    if (parametro && carro.animatorCarro) carro.animatorCarro->setFloat(parametro, value);
}

// Hood, sunroof, tarp, top, spoiler, wipers -------------------------------------

void Carro::AbrirCapoCarro() {
    if (modoMenu()) {
        carro._abrirCapo = !carro._abrirCapo;
        AbrirCapoCarroAplicar();
    } else if (isMine) {
        replicacao::Enviar(netView.get(), chamadas::kAbrirCapoCarro);
    }
}

void Carro::AbrirCapoCarroAplicar() { SetBool(carro.animatorCarro, "capo", carro._abrirCapo); }

void Carro::AbrirTetoSolar() {
    if (modoMenu()) {
        carro._abrirTetoSolar = !carro._abrirTetoSolar;
        AbrirTetoSolarAplicar();
    } else if (isMine) {
        replicacao::Enviar(netView.get(), chamadas::kAbrirTetoSolar);
    }
}

void Carro::AbrirTetoSolarAplicar() {
    // On the tow truck this animator value is the ramp's, which only the ramp call moves.
    if (ehCaminhao()) return;
    SetBool(carro.animatorCarro, "tetoSolar", carro._abrirTetoSolar);
}

// Unlike the hood, this flips first and sends the result. The entry assigns that value, so running
// it twice leaves the tarp in the same state.
void Carro::AbrirFecharLona() {
    if (!proprio()) return;
    carro._abrirLona = !carro._abrirLona;
    replicacao::Enviar(netView.get(), chamadas::kAbrirFecharLona, carro._abrirLona);
}

void Carro::AbrirFecharLonaAplicar() {
    SetBool(extraCarro.lonaAnimator, "abrirLona", carro._abrirLona);
    if (extraCarro.boxColiderLona) extraCarro.boxColiderLona->setActive(carro._abrirLona);
}

void Carro::AbrirCapota() {
    if (!proprio()) return;
    carro._abrirCapota = !carro._abrirCapota;
    replicacao::Enviar(netView.get(), chamadas::kAbrirCapota, carro._abrirCapota);
}

void Carro::AbrirCapotaAplicar() {
    SetBool(carro.animatorCarro, "capota", carro._abrirCapota);
    // Opposite to the tarp's collider: this one is active while the top is closed.
    if (extraCarro.colisorCapota) extraCarro.colisorCapota->setActive(!carro._abrirCapota);
}

void Carro::AbrirAerofolio() {
    if (!proprio()) return;
    carro._abrirAerofolio = !carro._abrirAerofolio;
    replicacao::Enviar(netView.get(), chamadas::kAbrirAerofolio, carro._abrirAerofolio);
}

void Carro::AbrirAerofolioAplicar() { SetBool(carro.animatorCarro, "asaTraseira", carro._abrirAerofolio); }

// Sends no call, so the wipers change only on the copy where this is called.
void Carro::LigarLimpadorVidro() {
    carro._ligarParabrisa = !carro._ligarParabrisa;
    SetBool(carro.animatorCarro, "parabrisa", carro._ligarParabrisa);
}

// Trunk --------------------------------------------------------------------------

void Carro::AbrirPortaMala(float value) {
    if (modoMenu()) {
        carro.portaMalaFloat = value;
        AbrirPortaMalaAplicar();
    } else if (isMine) {
        replicacao::Enviar(netView.get(), chamadas::kAbrirPortaMala, value);
    }
}

// Derives everything from portaMalaFloat, which must be set first. With fazerBarulho false, the
// values 0.05, 0.3 and 0.6 play the opening sound once, at 0.3; dropping back to 0.05 plays the
// closing one.
void Carro::AbrirPortaMalaAplicar() {
    if (carro.animatorCarro) carro.animatorCarro->setFloat("mala", carro.portaMalaFloat);
    carro.portaMalaAberto = carro.portaMalaFloat >= kPortaMalaAberta;
    // The sounds play once per crossing of the threshold, not on every slider step.
    if (carro.portaMalaAberto != fazerBarulho) {
        // Stored even when there is nothing to play the sound, so a missed crossing is not played
        // late on the next step.
        fazerBarulho = carro.portaMalaAberto;
        if (eventosCarroAnimacao) {
            if (fazerBarulho)
                eventosCarroAnimacao->AbrirPortaMalaCarro();
            else
                eventosCarroAnimacao->FecharPortaMalaCarro();
        }
    }
    // Outside the crossing test, so this runs on every call, and on the network only for the
    // player's own car.
    if (modoMenu() || isMine) {
        if (carro.portaMalaAberto)
            DesabafarSom();
        else
            AbafarSom();
    }
}

// Workshop effects ---------------------------------------------------------------

void Carro::EfeitoMudar(const std::string& qual) {
    if (!carro.animatorCarro) return;
    if (qual == "rodas")
        carro.animatorCarro->setTrigger("efeitoMudarRoda");
    else if (qual == "som")
        carro.animatorCarro->setTrigger("efeitoMudarSom");
}

// Tarp availability by sound-system box ------------------------------------------

std::optional<bool> Carro::LonaDisponivel(std::int32_t idCarro, std::int32_t s, bool skin2ItemVisivel) {
    switch (idCarro) {
    case 0: return Contem({0, 1, 11, 14, 15, 16}, s);
    // Car 2 has a second condition: while its skin item shows, even box 0 gives false.
    case 2: return !skin2ItemVisivel && Contem({0, 9, 17, 18}, s);
    case 8: return Contem({0, 1, 2}, s);
    case 10: return Contem({0, 1, 9, 10, 14, 17}, s);
    case 17: return Contem({0, 1, 8, 12, 15}, s);
    case 21: return Contem({0, 1, 12, 15, 16, 17}, s);
    case 23: return Contem({0, 1, 9, 11, 12, 13}, s);
    case 25: return Contem({0, 1, 12, 13}, s);
    default: return std::nullopt;
    }
}

void Carro::VerificarLonaCaixaSom() {
    if (modoMenu() || !extraCarro.temLona) return;
    const bool skin2Visivel = carroSkin.skin2Item && carroSkin.skin2Item->activeInHierarchy();
    // Without a rule for this car the button keeps the state it had.
    if (auto disponivel = LonaDisponivel(carro.idCarro, sonsCarro.somSelecionado, skin2Visivel))
        BotaoLonaInteragivel(*disponivel);
}

void Carro::BotaoLonaInteragivel(bool interagivel) {
    if (GameController* controlador = GameController::instance()) controlador->BotaoLonaInteragivel(interagivel);
}

}  // namespace game
