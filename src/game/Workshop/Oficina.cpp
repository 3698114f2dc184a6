/*
 * Carries out the workshop panel's actions on the car. EntrarOficina makes the menu's preview car
 * the singleton, and the handlers then look that car up on each call and return if there is none.
 * Many of them change the live car and then write the same value to the store under the car's
 * identifier and a part code; without a store the change still shows but is not kept. Install and
 * remove buttons work in pairs, switched by the handlers at once and recomputed from the store by
 * VerificarBotoesDisponiveis. Some steps run on a delay through invoke and look the car up again
 * when they fire.
 */
#include "game/Workshop/Oficina.h"

#include "engine/EngineSound.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "game/Ads/Mediacao.h"
#include "game/Car/Carro.h"
#include "game/Car/ComponenteSom.h"
#include "game/Menu/MenuController.h"
#include "game/Music/SpectrumAnalyzer.h"
#include "game/Persistence/SaveController.h"
#include "platform/KeyValueStore.h"
#include "vehicle/VehicleController.h"

namespace game {

namespace {

void Interagivel(const BotaoOficina& botao, bool interagivel) {
    if (botao) botao->interactable = interagivel;
}

// Null for an unset object as well as for one without children, so callers can chain lookups with
// a single test.
engine::GameObject* PrimeiroFilho(const ObjetoOficina& objeto) {
    if (!objeto || objeto->transform().childCount() == 0) return nullptr;
    return &objeto->transform().child(0).gameObject();
}

const char* NomeTracao(vehicle::DriveType tipo) {
    switch (tipo) {
    case vehicle::DriveType::FrontWheel: return "FWD";
    case vehicle::DriveType::AllWheel: return "4X4";
    case vehicle::DriveType::RearWheel: break;
    }
    // Rear-wheel drive leaves the switch and ends here, as would a value outside the enumeration,
    // so the label is never null.
    return "RWD";
}

// The engine note follows the workshop's slider, or the car's engine again.
void RoncoPeloSlider(const ObjetoOficina& roncos, bool slider) {
    engine::GameObject* nota = PrimeiroFilho(roncos);
    if (!nota) return;
    for (engine::RevolutionSource* fonte : nota->getComponents<engine::RevolutionSource>())
        fonte->setEnabled((fonte->kind() == engine::RevolutionSource::Kind::Slider) == slider);
}

}  // namespace

Oficina* Oficina::Instance() {
    engine::World& world = engine::World::current();
    auto& slot = world.singleton<Oficina>();
    // The scene is searched when the world's slot is empty, and the result is cached there. It can
    // still be null if no workshop is loaded.
    if (!slot) slot = world.scenes().findObjectOfType<Oficina>();
    return slot.get();
}

Carro* Oficina::carro() const { return Carro::Instance(); }

SaveController* Oficina::save() {
    // Looks again while the reference is empty, so a store that did not exist yet at start is
    // picked up later.
    if (!saveController) saveController = SaveController::Instance();
    return saveController.get();
}

void Oficina::start() {
    saveController = SaveController::Instance();
    // AbrirPortaMala takes its opening from this slider, so the slider has to begin at the car's
    // present position or the first use would make the trunk jump.
    if (Carro* c = carro(); c && slideAbrirPortaMala) slideAbrirPortaMala->setValue(c->carro.portaMalaFloat);
}

// Entering and leaving -----------------------------------------------------------------

void Oficina::EntrarOficina() {
    MenuController* menu = MenuController::Instance();
    // The car comes from the menu, not from carro(), because the singleton may still be another
    // car at this point.
    Carro* c = menu ? menu->carroScript.get() : nullptr;
    if (!c) {
        world().log().info("Oficina: no preview car to customise");
        return;
    }
    // Has to come before anything that goes through carro(), including the delayed
    // VoltarFisicaCarro, or those steps would act on the previous car.
    c->SetInstance(c);
    vehicle::VehicleController* controlador = c->carro.controladorVeiculo.get();
    if (controlador) controlador->lowBeamHeadlightsOn = true;
    engine::setActiveIfAny(bntDecalque, c->texturaCarro.temDecalque);
    // A car without a hitch transform has nowhere to fit one, so its button is disabled.
    Interagivel(bntOficina.bntInstalarEngate, static_cast<bool>(c->carro.engateTransform));
    if (Mediacao* m = Mediacao::instance()) m->EsconderBanner();
    if (engine::Rigidbody* corpo = c->carro.rigidCarro.get()) {
        // While kinematic, the body is not moved by forces or gravity. It is handed back to the
        // physics after kTempoFisica.
        corpo->isKinematic = true;
        invoke("VoltarFisicaCarro", kTempoFisica, [this] { VoltarFisicaCarro(); });
    }
    c->carro.carroDentroOficina = true;
    if (tipoTracao && controlador) tipoTracao->text = NomeTracao(controlador->driveType);
    if (c->extraCarro.temLona) {
        // The tarp is brought to its closed state in all three places that hold it: the animator,
        // the flag and the collider.
        if (c->extraCarro.lonaAnimator) c->extraCarro.lonaAnimator->setBool("abrirLona", false);
        c->carro._abrirLona = false;
        engine::setActiveIfAny(c->extraCarro.boxColiderLona, false);
    }
    // Entering again with another car must not leave the old car's wheel lit as well.
    engine::setActiveIfAny(antigoSelec, false);
    antigoSelec = nullptr;
    const std::int32_t roda = c->rodas.rodaSelecionada;
    // The wheel number is used as a child index, so it is checked at both ends first. With 5
    // buttons, wheel -1 or 5 marks nothing and antigoSelec stays null.
    if (contetRodas && roda >= 0 && static_cast<std::size_t>(roda) < contetRodas->transform().childCount()) {
        engine::GameObject& botao = contetRodas->transform().child(static_cast<std::size_t>(roda)).gameObject();
        if (engine::GameObject* marca = PrimeiroFilho(botao)) {
            marca->setActive(true);
            antigoSelec = marca;
        }
    }
    // Trucks do not take these five modifications, so their buttons are greyed out. They are set
    // for other cars too, which re-enables them after a truck.
    const bool disponivel = !c->ehCaminhao();
    for (const BotaoOficina* b : {&bntOficina.bntRoda, &bntOficina.bntSom, &bntOficina.bntForroPorta,
                                  &bntOficina.bntRonco, &bntOficina.bntNeon})
        Interagivel(*b, disponivel);
}

void Oficina::SairOficina() {
    if (Mediacao* m = Mediacao::instance()) m->MostrarBanner();
    if (Carro* c = carro()) c->carro.carroDentroOficina = false;
    SaveController* s = save();
    // Sets the flag when the player has chosen realistic speakers and the car's sound selection is
    // not 0; otherwise the analyser's flag is left as it is.
    if (s && s->GetAltoFalanteRealista() && carro() && carro()->sonsCarro.somSelecionado != 0)
        if (SpectrumAnalyzer* espectro = SpectrumAnalyzer::instance()) espectro->altoFalanteRealista = true;
}

void Oficina::VoltarFisicaCarro() {
    Carro* c = carro();
    // This runs from a timer, so the car and its body are both tested again; either may be missing
    // by then.
    if (engine::Rigidbody* corpo = c ? c->carro.rigidCarro.get() : nullptr) corpo->isKinematic = false;
}

// Button availability ---------------------------------------------------------------

void Oficina::MostrarPar(const ObjetoOficina& instalarBotao, const ObjetoOficina& removerBotao, bool instalado) {
    // One state drives both objects with opposite values, so the pair cannot offer install and
    // remove together.
    engine::setActiveIfAny(instalarBotao, !instalado);
    engine::setActiveIfAny(removerBotao, instalado);
}

void Oficina::VerificarBotoesDisponiveis() {
    Carro* c = carro();
    SaveController* s = save();
    // The pairs are decided by what is stored, not by the live car, so both the car and the store
    // are needed.
    if (!c || !s) return;
    const int id = c->carro.idCarro;
    MostrarPar(bntInstalarTurbo, bntRemoverTurbo, s->GetPecaBool(id, s->Peca.turbo));
    MostrarPar(bntInstalarLed, bntRemoverLed, s->GetPecaBool(id, s->Peca.ledSom));
    MostrarPar(bntInstalarNeon, bntRemoverNeon, s->GetPecaBool(id, s->Peca.neon));
    // Rear linings need rear doors, which a car has here when qtdPortas is 4.
    Interagivel(bntForroPortasTras, c->portas.qtdPortas == 4);
    Interagivel(bntPintarSom, c->sonsCarro.somSelecionado != 0);
    if (!c->ehCaminhao())
        Interagivel(bntSom, !(c->carroSkin.numSkin == 2 && c->carroSkin.blockInstalarSomPortaMala));
}

void Oficina::VerificBotoes() {
    // The check reads the car and the store when the delay ends, so changes made in the meantime
    // are included.
    invoke("VerificBotoes", kTempoVerificarBotoes, [this] { VerificarBotoesDisponiveis(); });
}

// Wheels and suspension --------------------------------------------------------------

void Oficina::TamanhoRodaCarro(std::int32_t tamanho) {
    // The size is passed to the car and not stored here, unlike the rim and tyre sliders below.
    if (Carro* c = carro()) c->MudarTamanhoRoda(tamanho);
}

void Oficina::TamanhoAroCarro(float value) {
    Carro* c = carro();
    SaveController* s = save();
    if (!c) return;
    c->TamanhoAro(value);
    // AtualizarSlidesCarro reads this same part code when a panel opens. The two must stay
    // matched, as must those of the tyre, offset, suspension and camber handlers that follow, or a
    // slider would return to another setting's value.
    if (s) s->SetPecaFloat(c->carro.idCarro, s->Peca.tamanhoAro, value);
}

void Oficina::TalaRodaCarro(float value) {
    Carro* c = carro();
    SaveController* s = save();
    if (!c) return;
    c->TalaRoda(value);
    if (s) s->SetPecaFloat(c->carro.idCarro, s->Peca.talaRoda, value);
}

void Oficina::PosicaoRodaCarroFrente(float value) {
    Carro* c = carro();
    SaveController* s = save();
    if (!c) return;
    c->PosicaoRodaCarroFrente(value);
    if (s) s->SetPecaFloat(c->carro.idCarro, s->Peca.offSetRoda_Dianteira, value);
}

void Oficina::PosicaoRodaCarroTras(float value) {
    Carro* c = carro();
    SaveController* s = save();
    if (!c) return;
    c->PosicaoRodaCarroTras(value);
    if (s) s->SetPecaFloat(c->carro.idCarro, s->Peca.offSetRoda_Traseira, value);
}

void Oficina::SetFrontSuspension(float value) {
    Carro* c = carro();
    SaveController* s = save();
    if (!c) return;
    // Suspension and camber go straight to the vehicle controller. If the car has none, the value
    // is still stored.
    if (auto* controlador = c->carro.controladorVeiculo.get()) controlador->setFrontSuspensionDistance(value);
    if (s) s->SetPecaFloat(c->carro.idCarro, s->Peca.suspensaoFrente, value);
}

void Oficina::SetRearSuspension(float value) {
    Carro* c = carro();
    SaveController* s = save();
    if (!c) return;
    if (auto* controlador = c->carro.controladorVeiculo.get()) controlador->setRearSuspensionDistance(value);
    if (s) s->SetPecaFloat(c->carro.idCarro, s->Peca.suspensaoTras, value);
}

void Oficina::SetFrontCambers(float value) {
    Carro* c = carro();
    SaveController* s = save();
    if (!c) return;
    if (auto* controlador = c->carro.controladorVeiculo.get()) controlador->setFrontCamber(value);
    if (s) s->SetPecaFloat(c->carro.idCarro, s->Peca.cambagemFrente, value);
}

void Oficina::SetRearCambers(float value) {
    Carro* c = carro();
    SaveController* s = save();
    if (!c) return;
    if (auto* controlador = c->carro.controladorVeiculo.get()) controlador->setRearCamber(value);
    if (s) s->SetPecaFloat(c->carro.idCarro, s->Peca.cambagemTras, value);
}

void Oficina::MudarRoda(std::int32_t roda) {
    Carro* c = carro();
    if (!c) return;
    c->EfeitoMudar("rodas");
    c->MudarRodaCarro(roda);
    // The paint is applied after the swap so that it lands on the new wheels; before it, the old
    // ones would be painted.
    c->MudarCorRoda();
    invoke("DesativarBlockClickRodas", kTempoBlockClickRodas, [this] { DesativarBlockClickRodas(); });
}

void Oficina::AtivarDesativarSelectRoda(engine::GameObject& botao) {
    // The old mark goes off before the new one comes on. In that order, clicking the selected
    // button again leaves it lit; reversed, it would end dark.
    engine::setActiveIfAny(antigoSelec, false);
    antigoSelec = PrimeiroFilho(ObjetoOficina(botao));
    engine::setActiveIfAny(antigoSelec, true);
}

void Oficina::DesativarBlockClickRodas() { engine::setActiveIfAny(blockClickRodas, false); }

// Sound system and engine note ---------------------------------------------------------

void Oficina::MudarSom(std::int32_t numSom) {
    Carro* c = carro();
    if (!c) return;
    c->EfeitoMudar("som");
    c->MudarSomPortaMala(numSom);
    // The new box takes over the LED state of the old one.
    InstalarLedSom(c->sonsCarro.ledSomCarroInstalado);
}

// Brings the store, the car's flag, the LED meshes, the lights and the button pair to one state.
// MudarSom passes in the flag it finds, so a box change keeps it and repeats these steps for the
// new box.
void Oficina::InstalarLedSom(bool instalar) {
    Carro* c = carro();
    if (!c) return;
    if (SaveController* s = save()) s->SetPecaBoll(c->carro.idCarro, s->Peca.ledSom, instalar);
    c->sonsCarro.ledSomCarroInstalado = instalar;
    if (instalar)
        c->AtivarMeshRenderLedSom();
    else
        c->DesativarMeshRenderLedSom();
    c->LedSomCarro(instalar);
    MostrarPar(bntInstalarLed, bntRemoverLed, instalar);
}

void Oficina::AtivarModificadoresSom() {
    // All four are disabled first, so that the early return below, for no car, no box or no
    // component, leaves no button from the previous box enabled.
    for (const BotaoOficina* b : {&bntCorCaixa, &bntCorCorneta, &bntCorTwister, &bntCorAltoFalante})
        Interagivel(*b, false);
    Carro* c = carro();
    // The installed box: the holder's mounting points come before it.
    engine::GameObject* caixa = c ? c->sonsCarro.caixaSomObj.get() : nullptr;
    comp = caixa ? caixa->getComponent<ComponenteSom>() : nullptr;
    // Each button is then enabled according to what the installed box says can be coloured.
    if (!comp) return;
    Interagivel(bntCorCaixa, comp->corCaixa);
    Interagivel(bntCorCorneta, comp->corCorneta);
    Interagivel(bntCorTwister, comp->corTwister);
    Interagivel(bntCorAltoFalante, comp->TexturaFundoAltoFalante);
}

void Oficina::MudarRoncoCarro(std::int32_t ronco) {
    Carro* c = carro();
    if (!c) return;
    c->MudarRonco(ronco);
    if (SaveController* s = save()) s->SetPeca(c->carro.idCarro, s->Peca.ronco, ronco);
}

void Oficina::InstalarTurbo(bool value) {
    Carro* c = carro();
    if (!c) return;
    if (SaveController* s = save()) s->SetPecaBoll(c->carro.idCarro, s->Peca.turbo, value);
    // The turbo is the first child of the engine note, which is itself the first child of roncos.
    // Reordering those children would switch the wrong object. If either is missing, the store and
    // the buttons still change.
    if (engine::GameObject* nota = PrimeiroFilho(c->ronco.roncos))
        if (engine::GameObject* turbo = PrimeiroFilho(ObjetoOficina(*nota))) turbo->setActive(value);
    MostrarPar(bntInstalarTurbo, bntRemoverTurbo, value);
}

bool Oficina::MusicaMenuLigada() const {
    const auto* store = world().service<platform::KeyValueStore>();
    // Music counts as on when there is no key-value store or no saved setting. A saved value other
    // than 1 means off.
    return !store || store->getInt(kMusicMenu, 1) == 1;
}

void Oficina::TestarRoncoMoto(bool value) {
    Carro* c = carro();
    if (!c) return;
    MenuController* menu = MenuController::Instance();
    // The menu's preview car is the one whose sound object is switched on; the singleton stands in
    // when the menu has none.
    Carro* preview = menu && menu->carroScript ? menu->carroScript.get() : c;
    RoncoPeloSlider(c->ronco.roncos, value);
    engine::setActiveIfAny(preview->ronco.roncos, value);
    const bool musica = MusicaMenuLigada();
    // With music on, starting the test stops it and unmutes the engine, and ending the test plays
    // it and mutes the engine. With music off, the mute state is not touched: starting does
    // nothing more, and ending just makes sure the music is stopped.
    if (value) {
        if (!musica) return;
        if (musicMenu) musicMenu->stop();
        if (menu) menu->DesmutarRoncoCarro();
        return;
    }
    if (!musica) {
        if (musicMenu) musicMenu->stop();
        return;
    }
    if (musicMenu) musicMenu->play();
    if (menu) menu->MutarRoncoCarro();
}

// Linings, interior, decals, flags, hitch, neon, traction --------------------------------

void Oficina::MudarForroPortaFrente(std::int32_t forro) {
    if (Carro* c = carro()) c->MudarForroPortaFrente(forro);
}

void Oficina::MudarForroPortaTras(std::int32_t forro) {
    if (Carro* c = carro()) c->MudarForroPortaTras(forro);
}

void Oficina::MudarInterna(std::int32_t interna) {
    Carro* c = carro();
    if (!c) return;
    c->ColocarTexturaCarro(interna);
    if (SaveController* s = save()) s->SetPeca(c->carro.idCarro, s->Peca.interior, interna);
}

void Oficina::MudarDecalque(std::int32_t decalque) {
    Carro* c = carro();
    if (!c) return;
    c->ColocarDecalqueCarro(decalque);
    if (SaveController* s = save()) s->SetPeca(c->carro.idCarro, s->Peca.decalque, decalque);
}

void Oficina::InstalarBandeiraFr() {
    Carro* c = carro();
    if (!c) return;
    // The button is a toggle, so the new state is the opposite of the car's flag. From false, the
    // flag becomes true, the car gets 1 and the store gets true; the next call undoes all three.
    // The left flag and the hitch work the same way.
    const bool instalada = !c->portas.bandeiraFrInstalada;
    c->portas.bandeiraFrInstalada = instalada;
    c->InstalarBandeiraFr(instalada ? 1 : 0);
    if (SaveController* s = save()) s->SetPecaBoll(c->carro.idCarro, s->Peca.bandeiraFr, instalada);
}

void Oficina::InstalarBandeiraFl() {
    Carro* c = carro();
    if (!c) return;
    const bool instalada = !c->portas.bandeiraFlInstalada;
    c->portas.bandeiraFlInstalada = instalada;
    c->InstalarBandeiraFl(instalada ? 1 : 0);
    if (SaveController* s = save()) s->SetPecaBoll(c->carro.idCarro, s->Peca.bandeiraFl, instalada);
}

void Oficina::MudarBandeiras(std::int32_t bandeira) {
    Carro* c = carro();
    if (!c) return;
    c->NumBandeira(bandeira);
    if (SaveController* s = save()) s->SetPeca(c->carro.idCarro, s->Peca.numBandeira, bandeira);
}

void Oficina::InstalarEngate() {
    Carro* c = carro();
    if (!c) return;
    const bool engate = !c->carro.engate;
    c->carro.engate = engate;
    c->EngateCarro(engate ? 1 : 0);
    if (SaveController* s = save()) s->SetPecaBoll(c->carro.idCarro, s->Peca.engate, engate);
}

void Oficina::InstalarNeon(bool instalar) {
    Carro* c = carro();
    if (!c) return;
    // ColorPicker tests this stored part before it applies a neon colour, so a kit that was not
    // recorded here would refuse new colours.
    if (SaveController* s = save()) s->SetPecaBoll(c->carro.idCarro, s->Peca.neon, instalar);
    c->neonCarro.neonCarroInstalado = instalar;
    c->NeonCarro(instalar);
    MostrarPar(bntInstalarNeon, bntRemoverNeon, instalar);
}

void Oficina::SetTracao(std::int32_t num) {
    static constexpr const char* kNomes[] = {"FWD", "RWD", "4X4"};
    // Numbers count from 1, and the check also guards the array index below: 1 is FWD, 2 is RWD, 3
    // is 4X4, and 0 or 4 is ignored.
    if (num < 1 || num > 3) return;
    Carro* c = carro();
    if (!c) return;
    c->MudarTracao(num);
    if (tipoTracao) tipoTracao->text = kNomes[num - 1];
}

// Finishes ----------------------------------------------------------------------------

void Oficina::MudarMetalicRoda(float value) {
    Carro* c = carro();
    if (!c) return;
    // MudarCorRoda takes no argument, so the field has to be set before the call for the new
    // finish to show. The other finish handlers follow the same order, and ColorPicker fills its
    // finish sliders from these fields.
    c->rodas.corRoda_Metallic = value;
    c->MudarCorRoda();
    if (SaveController* s = save()) s->SetMetalic(c->carro.idCarro, s->CoresPeca.roda, value);
}

void Oficina::MudarSmoothnes(float value) {
    Carro* c = carro();
    if (!c) return;
    c->rodas.corRoda_Glossiness = value;
    c->MudarCorRoda();
    if (SaveController* s = save()) s->SetSmoothnes(c->carro.idCarro, s->CoresPeca.roda, value);
}

void Oficina::MudarMetalicCorCarro(float value) {
    Carro* c = carro();
    if (!c) return;
    c->carro.corCarro_Metallic = value;
    c->MudarCorCarro();
    if (SaveController* s = save()) s->SetMetalic(c->carro.idCarro, s->CoresPeca.carro, value);
}

void Oficina::MudarSmoothnesCorCarro(float value) {
    Carro* c = carro();
    if (!c) return;
    c->carro.corCarro_Glossiness = value;
    c->MudarCorCarro();
    if (SaveController* s = save()) s->SetSmoothnes(c->carro.idCarro, s->CoresPeca.carro, value);
}

// Doors, trunk, repair, camera ----------------------------------------------------------

void Oficina::AbrirPortaMala() {
    Carro* c = carro();
    if (c && slideAbrirPortaMala) c->AbrirPortaMala(slideAbrirPortaMala->value());
}

void Oficina::AbrirFecharPortaFrente(bool value) {
    if (Carro* c = carro()) c->AbrirFecharPortasFrenteOficina(value);
}

void Oficina::AbrirFecharPortaTras(bool value) {
    if (Carro* c = carro()) c->AbrirFecharPortasTrasOficina(value);
}

void Oficina::AbrirPortasCarro(bool value) {
    Carro* c = carro();
    if (!c) return;
    c->AbrirFecharPortasFrenteOficina(value);
    // The rear doors are moved just on four-door cars, while the front ones move on all.
    if (c->portas.qtdPortas == 4) c->AbrirFecharPortasTrasOficina(value);
}

void Oficina::ArrumarCarro() {
    Carro* c = carro();
    if (!c) return;
    // Clears the animator's four door flags and its impact flag, so the body leaves its damaged
    // pose.
    if (engine::Animator* animator = c->carro.animatorCarro.get())
        for (const char* parametro : {"fd", "bd", "ld", "rd", "Impacto"}) animator->setBool(parametro, false);
    const auto& corpo = c->carro.skinnedMeshRendererCarro;
    // At most the first three renderers are repaired, and fewer if the car has fewer; with 5,
    // indexes 0 to 2 are handled. The damage amount is set on material index 1, so the order of
    // the materials matters.
    for (std::size_t i = 0; i < corpo.size() && i < 3; ++i)
        if (engine::Renderer* r = corpo[i].get()) r->material(1).setFloat("_Dano", 0);
}

void Oficina::RegularDistanciaCamera(float value) {
    // The camera does not move. A larger field of view makes the car look smaller and so farther
    // away.
    if (camCarro) camCarro->fieldOfView = value;
}

}  // namespace game
