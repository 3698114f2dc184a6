// Carro: its remote entries, registered from the car's replication table on the
// car's network view. Each copies its arguments into the fields and applies them;
// the table has checked them, and the sender's right to name another car by view
// id, before an entry runs.

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Car/CarroReplicacao.h"
#include "game/Car/OcupantesCarona.h"
#include "game/Game/GameController.h"
#include "game/Persistence/SaveController.h"
#include "net/NetworkClient.h"

namespace game {

namespace {

// The calls carry colours as three numbers, so alpha is filled in as 1: (1, 0, 0) becomes (1, 0,
// 0, 1).
Color Opaca(Vector3 v) { return {v.x, v.y, v.z, 1}; }

}  // namespace

// Needs netView to be set already; without a view nothing is registered and no remote entry can
// reach this car.
void Carro::RegistrarChamadasRemotas() {
    if (net::NetworkView* view = netView.get()) replicacao::Registrar(*view, *this, chamadas::kTabelaCarro);
}

// Gives null when there is no network client, when no view has this id, or when the view's object
// is not a Carro. Callers must test the result, since an id can outlive its car.
Carro* Carro::CarroDaView(std::int32_t viewId) const {
    const net::NetworkClient* rede = world().service<net::NetworkClient>();
    net::NetworkView* view = rede ? rede->findView(viewId) : nullptr;
    return view ? view->gameObject().getComponent<Carro>() : nullptr;
}

// Paint, materials and textures ----------------------------------------------

void Carro::ColocarTexturaCarroNetwork(std::int32_t value) {
    texturaCarro.numTexturaCarro = value;
    ColocarTexturaCarroAplicar();
}

void Carro::ColocarDecalqueCarroNetwork(std::int32_t value) {
    texturaCarro.numDecalqueCarro = value;
    ColocarDecalqueCarroAplicar();
}

void Carro::MudarCorDecalqueCarroNetwork(Vector3 cor) {
    texturaCarro.corDecalqueCarro = Opaca(cor);
    MudarCorDecalqueCarroAplicar();
}

// The skin number travels with the paint, so colour, finish and skin are all in place before the
// single apply step.
void Carro::MudarCorCarroNetwork(Vector3 cor, float glossiness, float metallic, std::int32_t numSkin) {
    carro.corCarro = Opaca(cor);
    carro.corCarro_Glossiness = glossiness;
    carro.corCarro_Metallic = metallic;
    carroSkin.numSkin = numSkin;
    MudarCorCarroAplicar();
}

void Carro::MudarCorVidroNetwork(Vector3 cor, float alfa) {
    // Glass keeps the alpha it was sent instead of going through Opaca, which would make every
    // window solid.
    carro.corVidro = {cor.x, cor.y, cor.z, alfa};
    MudarCorVidroAplicar();
}

void Carro::MudarCorFarolAplicarNetwork(Vector3 cor) {
    sinalizadores.corFarolCarro = Opaca(cor);
    MudarCorFarolAplicar();
}

void Carro::MudarCorRodaNetwork(Vector3 cor, float glossiness, float metallic, std::int32_t rodaSelecionada) {
    rodas.corRoda = Opaca(cor);
    rodas.corRoda_Glossiness = glossiness;
    rodas.corRoda_Metallic = metallic;
    // The mesh is not reloaded: the paint goes onto the wheels that are there.
    rodas.rodaSelecionada = rodaSelecionada;
    MudarCorRodaAplicar();
}

void Carro::MudarForroPortaFrenteNetwork(std::int32_t forro, std::int32_t qtdForros) {
    portas.forroFrenteSelecionado = forro;
    // The count goes through AceitarQtdForros rather than straight into a field, and before the
    // lining is applied.
    AceitarQtdForros(qtdForros);
    MudarForroPortaFrenteAplicar();
}

void Carro::MudarForroPortaTrasNetwork(std::int32_t forro, std::int32_t qtdForros) {
    portas.forroTrasSelecionado = forro;
    AceitarQtdForros(qtdForros);
    MudarForroPortaTrasAplicar();
}

void Carro::SujarCarroNetwork(float value) {
    carro.valorsujeira = value;
    SujarCarroAplicar();
}

// Writes the same field as SujarCarroNetwork, so the later of the two calls decides the dirt
// value; they differ only in the apply step.
void Carro::LimparCarroNetwork(float value) {
    carro.valorsujeira = value;
    LimparCarroAplicar();
}

// Wheels, sound system and engine note -----------------------------------------

void Carro::MudarRodaCarroNetwork(std::int32_t rodaSelecionada, std::int32_t qtdRodasCarro) {
    rodas.rodaSelecionada = rodaSelecionada;
    rodas.qtdRodasCarro = qtdRodasCarro;
    MudarRodaCarroAplicar();
}

void Carro::MudarTamanhoRodaNetwork(std::int32_t tamanho) {
    rodas.tamanhoPneu = tamanho;
    MudarTamanhoRodaAplicar();
}

// Sets whether the LED is installed and its colour, but not whether it is lit; ledSomCarroLigado
// comes with LedSomCarroNetwork.
void Carro::MudarSomPortaMalaNetwork(std::int32_t somSelecionado, bool ledInstalado, Vector3 corLed) {
    sonsCarro.somSelecionado = somSelecionado;
    sonsCarro.corLedSom = Opaca(corLed);
    sonsCarro.ledSomCarroInstalado = ledInstalado;
    MudarSomPortaMalaAplicar();
}

void Carro::MudarTexturaSomCarroNetwork(std::int32_t caixa, std::int32_t corneta, std::int32_t twister,
                                        std::int32_t altoFalante) {
    sonsCarro.numTexturaCorCaixa = caixa;
    sonsCarro.numTexturaCorCorneta = corneta;
    sonsCarro.numTexturaCorTwister = twister;
    sonsCarro.numTexturaAltoFalante = altoFalante;
    MudarTexturaSomCarroAplicar();
}

void Carro::LedSomCarroNetwork(bool ligado, Vector3 corLed, bool instalado) {
    sonsCarro.corLedSom = Opaca(corLed);
    sonsCarro.ledSomCarroLigado = ligado;
    sonsCarro.ledSomCarroInstalado = instalado;
    LedSomCarroAplicar();
}

// Turning RGB off puts back the LED colour saved for this car's id. Turning it on leaves corLedSom
// alone, as does a car without a saveController. No apply step runs here.
void Carro::LedRGBOnOFFNetwork(bool rgb) {
    sonsCarro.rgbLedSom = rgb;
    if (!rgb && saveController)
        sonsCarro.corLedSom = saveController->GetCor(carro.idCarro, saveController->CoresPeca.ledSom);
}

void Carro::MudarRoncoNetwork(std::int32_t roncoSelecionado, bool turbo) {
    ronco.roncoSelecionado = roncoSelecionado;
    ronco.turbo = turbo;
    MudarRoncoAplicar();
}

// Accessories --------------------------------------------------------------------

void Carro::NeonCarroNetwork(bool ligado, Vector3 cor) {
    neonCarro.corNeon = Opaca(cor);
    neonCarro.neonCarroLigado = ligado;
    NeonCarroAplicar();
}

void Carro::InstalarBandeiraFlNetwork(std::int32_t value) {
    portas.valueBandeiraFl = value;
    InstalarBandeiraFlAplicar();
}

void Carro::InstalarBandeiraFrNetwork(std::int32_t value) {
    portas.valueBandeiraFr = value;
    InstalarBandeiraFrAplicar();
}

void Carro::NumBandeiraNetwork(std::int32_t value) {
    portas.numBandeira = value;
    NumBandeiraAplicar();
}

void Carro::EngateCarroNetwork(std::int32_t value) {
    carro.engateValue = value;
    EngateCarroAplicar();
}

void Carro::MudarTracaoNetwork(std::int32_t numTracao) {
    carro.numTracao = numTracao;
    MudarTracaoAplicar();
}

void Carro::LigarGiroFlexNetwork(std::int32_t value) {
    carroSkin.valorGiroFlex = value;
    LigarGiroFlexAplicar(value);
}

// Movable parts --------------------------------------------------------------------

void Carro::AbrirFecharPortasNetwork(std::int32_t porta) {
    // The flip comes first because PortaVirada reads the flag it leaves: called earlier, it would
    // take an opening for a closing.
    AbrirFecharPortasAplicar(porta);
    PortaVirada(porta);
}

// Sets the animator to the given value and leaves the open flag alone, so a repeated call changes
// nothing. The sender then decides whether the value is registered or sent again.
void Carro::AbrirFecharPortaFLNetwork(bool value) {
    if (carro.animatorCarro) carro.animatorCarro->setBool("portaFL", value);
    if (netView) PortaDefinida(1, netView->currentSender());
}

// The view id names the car whose door moves, which need not be the car this entry runs on. The
// two rear doors work the same way.
void Carro::AbrirFecharPortaFRNetwork(bool value, std::int32_t idNetworkViewCarro) {
    MoverPortaCarona(2, value, idNetworkViewCarro);
}

void Carro::AbrirFecharPortaRLNetwork(bool value, std::int32_t idNetworkViewCarro) {
    MoverPortaCarona(3, value, idNetworkViewCarro);
}

void Carro::AbrirFecharPortaRRNetwork(bool value, std::int32_t idNetworkViewCarro) {
    MoverPortaCarona(4, value, idNetworkViewCarro);
}

// The window position is not kept in a field of the car; the animator alone receives it.
void Carro::RegularVidrosNetwork(std::int32_t vidro, float value) { RegularVidrosAplicar(vidro, value); }

// With no value in the call, each run turns the hood over: from closed, two calls end at closed
// again. A copy that missed one would stay opposite to the rest.
void Carro::AbrirCapoCarroNetwork() {
    carro._abrirCapo = !carro._abrirCapo;
    AbrirCapoCarroAplicar();
}

// On the tow truck the flag still flips, but the apply step returns before touching the animator.
void Carro::AbrirTetoSolarNetwork() {
    carro._abrirTetoSolar = !carro._abrirTetoSolar;
    AbrirTetoSolarAplicar();
}

// The sender has already flipped its own flag, so this must assign and not flip: on that phone
// true stays true, where a flip would undo the press.
void Carro::AbrirFecharLonaNetwork(bool abrirLona) {
    carro._abrirLona = abrirLona;
    AbrirFecharLonaAplicar();
}

void Carro::AbrirCapotaNetwork(bool abrirCapota) {
    carro._abrirCapota = abrirCapota;
    AbrirCapotaAplicar();
}

void Carro::AbrirAerofolioNetwork(bool abrirAerofolio) {
    carro._abrirAerofolio = abrirAerofolio;
    AbrirAerofolioAplicar();
}

void Carro::AbrirPortaMalaNetwork(float value) {
    carro.portaMalaFloat = value;
    AbrirPortaMalaAplicar();
}

// Seats and body physics -----------------------------------------------------------

void Carro::AtivarDesativarCaronaNetwork(std::int32_t numCarona, bool value, std::int32_t idNetworkViewCarro) {
    Carro* alvo = CarroDaView(idNetworkViewCarro);
    if (!alvo || numCarona < 1 || numCarona > 3) return;
    // The row let the sender in: it is the one now getting into this seat, or leaving it.
    if (auto* ocupantes = alvo->gameObject().getComponent<OcupantesCarona>()) {
        if (value)
            ocupantes->Liberar(numCarona);
        else if (netView)
            ocupantes->Sentar(numCarona, netView->currentSender());
    }
    // PontoCarona gives null only for seats outside 1 to 3, which were turned away above. The
    // field it points to may still be empty, hence the test.
    if (const Objeto& ponto = *alvo->PontoCarona(numCarona, false)) ponto->setActive(value);
}

// Returns the address of the car's own field, so null means no such seat, while a seat with no
// point assigned gives a pointer to an empty Objeto.
const Objeto* Carro::PontoCarona(std::int32_t numCarona, bool dentro) const {
    switch (numCarona) {
    case 1: return dentro ? &player.posPlayerCaronaDentro1 : &player.posPlayerCaronaFora1;
    case 2: return dentro ? &player.posPlayerCaronaDentro2 : &player.posPlayerCaronaFora2;
    case 3: return dentro ? &player.posPlayerCaronaDentro3 : &player.posPlayerCaronaFora3;
    default: return nullptr;
    }
}

void Carro::BancoRecusado(std::int32_t numCarona, bool value, std::int32_t idNetworkViewCarro) {
    // A refused freeing changes nothing anywhere; a refused claim is taken back from
    // the room's buffer by its freeing, which undoes it there.
    if (value || !proprio() || numCarona < 1 || numCarona > 3) return;
    // Passing true frees the seat: a refused claim on seat 2 is followed by a freeing of seat 2 on
    // the same car, before the game controller hears that the seat is lost.
    AtivarDesativarCarona(numCarona, true, idNetworkViewCarro);
    engine::World::Scope escopo(world());
    if (GameController* controlador = GameController::instance()) controlador->BancoPerdido(numCarona, idNetworkViewCarro);
}

// Freezing needs no check of the tow truck, since a car it holds is kinematic already. An unknown
// id or a car without a Rigidbody is left alone.
void Carro::IsKinematicON(std::int32_t idNetworkViewCarro) {
    if (Carro* alvo = CarroDaView(idNetworkViewCarro))
        if (auto* corpo = alvo->gameObject().getComponent<engine::Rigidbody>()) corpo->isKinematic = true;
}

// PresoPeloReboque also covers the truck itself while abrirReboque is set, so a player getting in
// or out cannot free its body with the ramp in use. CaminhaoIskinematic frees it when it runs with
// that flag cleared.
void Carro::IsKinematicOff(std::int32_t idNetworkViewCarro) {
    Carro* alvo = CarroDaView(idNetworkViewCarro);
    // Getting in or out of a car the truck holds leaves it held.
    if (!alvo || alvo->PresoPeloReboque()) return;
    if (auto* corpo = alvo->gameObject().getComponent<engine::Rigidbody>()) corpo->isKinematic = false;
}

}  // namespace game
