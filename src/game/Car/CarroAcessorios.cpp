// Carro: neon, flags, tow hook, traction, siren, passenger seats and the tow truck's ramp call.

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Car/CarroReplicacao.h"
#include "game/Persistence/SaveController.h"

namespace game {

// Takes accessory changes from the menu or the driver and turns them into what the car shows. The
// setters choose by mode: for neon, flags, tow hook and traction the menu car updates its fields
// and applies at once, while the own car sends a call through its network view. Siren, passenger
// seat and kinematic requests are only sent, and only by the own car. Most Aplicar methods take no
// argument and read the fields, so the fields must be set before they run.
void Carro::NeonCarro(bool on) {
    if (modoMenu()) {
        neonCarro.neonCarroLigado = on;
        NeonCarroAplicar();
    } else if (isMine) {
        // The colour travels with the switch, so it has to be chosen through ChangerColorNeonCarro
        // before this call.
        replicacao::Enviar(netView.get(), chamadas::kNeonCarro, on, neonCarro.vectorCorNeon);
    }
}

void Carro::NeonCarroAplicar() {
    engine::Light* luz = neonCarro.neon.get();
    if (!luz) return;
    // Without a save controller the quality counts as 3, so the neon is not held back.
    const int qualidade = saveController ? saveController->GetQualidade() : 3;
    // Quality 0 keeps the light off but leaves neonCarroLigado as it was, so a later apply at a
    // higher quality can light it.
    const bool acesa = qualidade != 0 && neonCarro.neonCarroLigado;
    luz->setEnabled(acesa);
    if (acesa) luz->color = neonCarro.corNeon;
}

// Keeps the field, the light and the vector form in step. Nothing is sent here: the vector goes
// out with the own car's next NeonCarro call.
void Carro::ChangerColorNeonCarro(Color cor) {
    neonCarro.corNeon = cor;
    if (neonCarro.neon) neonCarro.neon->color = cor;
    neonCarro.vectorCorNeon = cor.rgb();
}

void Carro::InstalarBandeiraFl(std::int32_t value) {
    // The -1 stands in when there is no save controller and is never used as a key, since
    // InstalarBandeira stores only when there is one.
    InstalarBandeira(value, saveController ? saveController->Peca.bandeiraFl : -1, &Portas::bandeiraFlInstalada,
                     &Portas::valueBandeiraFl, chamadas::kInstalarBandeiraFl, &Carro::InstalarBandeiraFlAplicar);
}

void Carro::InstalarBandeiraFr(std::int32_t value) {
    InstalarBandeira(value, saveController ? saveController->Peca.bandeiraFr : -1, &Portas::bandeiraFrInstalada,
                     &Portas::valueBandeiraFr, chamadas::kInstalarBandeiraFr, &Carro::InstalarBandeiraFrAplicar);
}

void Carro::InstalarBandeira(std::int32_t value, int peca, bool Portas::*instalada, std::int32_t Portas::*valor,
                             const replicacao::Chamada<Carro, std::int32_t>& chamada, void (Carro::*aplicar)()) {
    // Another player's copy leaves before its fields are touched.
    if (!modoMenu() && !isMine) return;
    // Only 1 counts as installed: a value of 2 is kept in valor, yet the flag is stored as not
    // installed.
    portas.*instalada = value == 1;
    portas.*valor = value;
    if (modoMenu()) {
        if (saveController) saveController->SetPecaBoll(carro.idCarro, peca, value == 1);
        (this->*aplicar)();
    } else {
        replicacao::Enviar(netView.get(), chamada, value);
    }
}

// Each flag applies only itself: Init sets the two in turn, so the other one's value
// may still be the previous skin's.
void Carro::InstalarBandeiraFlAplicar() {
    // Worked out again from the value, so a caller needs to set only valueBandeiraFl.
    portas.bandeiraFlInstalada = portas.valueBandeiraFl == 1;
    if (portas.bandeiraFl) portas.bandeiraFl->setActive(portas.bandeiraFlInstalada);
}

void Carro::InstalarBandeiraFrAplicar() {
    portas.bandeiraFrInstalada = portas.valueBandeiraFr == 1;
    if (portas.bandeiraFr) portas.bandeiraFr->setActive(portas.bandeiraFrInstalada);
}

void Carro::NumBandeira(std::int32_t value) {
    if (modoMenu()) {
        if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.numBandeira, value);
        portas.numBandeira = value;
        NumBandeiraAplicar();
    } else if (isMine) {
        portas.numBandeira = value;
        replicacao::Enviar(netView.get(), chamadas::kNumBandeira, value);
    }
}

// Both flags share one number; a flag this model lacks is skipped.
void Carro::NumBandeiraAplicar() {
    for (auto* bandeira : {portas.bandeiraFlSkinned.get(), portas.bandeiraFrSkinned.get()})
        if (bandeira) bandeira->material(0).setFloat("_Bandeiras", static_cast<float>(portas.numBandeira));
}

// Unlike the flags and traction, the hook is not written to the save store here.
void Carro::EngateCarro(std::int32_t value) {
    carro.engateValue = value;
    if (modoMenu()) {
        EngateCarroAplicar();
    } else if (isMine) {
        replicacao::Enviar(netView.get(), chamadas::kEngateCarro, carro.engateValue);
    }
}

void Carro::EngateCarroAplicar() {
    carro.engate = carro.engateValue == 1;
    if (carro.engateTransform) carro.engateTransform->setActive(carro.engate);
}

void Carro::MudarTracao(std::int32_t numTracao) {
    if (modoMenu()) {
        // The menu car applies what it stores, so it takes the new value too.
        carro.numTracao = numTracao;
        if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.tracao, numTracao);
        MudarTracaoAplicar();
    } else if (isMine) {
        // The own car saves and applies its traction itself, besides sending it.
        carro.numTracao = numTracao;
        replicacao::Enviar(netView.get(), chamadas::kMudarTracao, numTracao);
        if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.tracao, numTracao);
        MudarTracaoAplicar();
    }
}

void Carro::MudarTracaoAplicar() {
    auto* controlador = carro.controladorVeiculo.get();
    if (!controlador) return;
    switch (carro.numTracao) {
    case 3: controlador->driveType = vehicle::DriveType::AllWheel; break;
    case 2: controlador->driveType = vehicle::DriveType::RearWheel; break;
    case 1: controlador->driveType = vehicle::DriveType::FrontWheel; break;
    // Any other number, such as 0, leaves the current drive type in place.
    default: break;
    }
}

void Carro::LigarGiroFlex(std::int32_t valor) {
    if (proprio()) replicacao::Enviar(netView.get(), chamadas::kLigarGiroFlex, valor);
}

void Carro::LigarGiroFlexAplicar(std::int32_t valor) {
    // Values outside 0 to 2 are dropped before lights or sound change.
    if (valor < 0 || valor > 2) return;
    // With a bar showing, 1 gives lights and a stopped siren, 2 gives both, and 0 turns both off.
    const bool luzes = valor != 0;
    bool barraVisivel = false;
    auto barra = [&](const Objeto& item, const Ref<engine::Animator>& animador) {
        // Bars of skins not on show are passed over, and their animators keep their last state.
        if (!item || !item->activeInHierarchy()) return;
        barraVisivel = true;
        if (animador) animador->setBool("giroflex", luzes);
    };
    // All three bars must be checked before the audio step, which relies on barraVisivel.
    barra(carroSkin.skin2Item, carroSkin.animatorSkin2Item);
    barra(carroSkin.skin3Item, carroSkin.animatorSkin3Item);
    barra(carroSkin.skin5Item, carroSkin.animatorSkin5Item);
    // The siren sounds under a light bar that shows: a skin without one silences it,
    // so it can never be left sounding with no way to switch it off.
    if (auto* audio = carroSkin.giroFlexAudio.get()) {
        if (valor == 2 && barraVisivel) {
            // A repeated 2 lets the running siren go on instead of starting it again.
            if (!audio->isPlaying()) audio->play();
        } else {
            audio->stop();
        }
    }
}

void Carro::AtivarDesativarCarona(std::int32_t numCarona, bool value, std::int32_t idNetworkViewCarro) {
    if (proprio())
        replicacao::Enviar(netView.get(), chamadas::kAtivarDesativarCarona, numCarona, value,
                     idNetworkViewCarro);
}

void Carro::AtivarDesativarIsKinematick(bool value, std::int32_t idNetworkViewCarro) {
    if (!proprio()) return;
    // The choice runs opposite to the method's name: true sends kIsKinematicOff, false sends
    // kIsKinematicON.
    replicacao::Enviar(netView.get(), value ? chamadas::kIsKinematicOff : chamadas::kIsKinematicON, idNetworkViewCarro);
}

}  // namespace game
