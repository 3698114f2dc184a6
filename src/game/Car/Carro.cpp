/*
 * Brings a car up in one of three modes (menu preview, own car, another player's copy) and holds
 * the assets it loads. awake settles ownership, takes the singleton for the menu or own car and
 * tags the parts; start then runs Init, which copies the stored state into the records and calls
 * the operations that put it on the car. Asset loads pass through Carregar, with one handle and
 * one load counter per kind, so a late result cannot replace a newer one. Init relies on what
 * awake has captured, and both quitting and destruction release the handles.
 */
#include "game/Car/Carro.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/CarroWire.h"
#include "game/Car/RodasController.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"
#include "game/Menu/MenuController.h"
#include "game/Persistence/SaveController.h"
#include "game/Tags.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleSceneManager.h"

namespace game {

using net::RpcTarget;

// Singleton ----------------------------------------------------------------------

Carro* Carro::Instance() { return engine::World::current().singleton<Carro>().get(); }

void Carro::SetInstance(Carro* value) {
    // The test is on the car the method is called on, not on value, so null or another car is
    // accepted as given.
    if (modoMenu() || isMine) world().singleton<Carro>() = value;
}

// Creation and start-up --------------------------------------------------------

void Carro::awake() {
    carroScript = this;
    netView = gameObject().getComponent<net::NetworkView>();
    RegistrarChamadasRemotas();
    // In the menu isMine keeps the value it had, as no network owner is asked for. Elsewhere a car
    // without a network view counts as another player's.
    if (!modoMenu()) isMine = netView && netView->isMine();

    if (modoMenu()) {
        world().singleton<Carro>() = this;
    } else if (isMine) {
        world().singleton<Carro>() = this;
        for (const Objeto& lado : {carro.lado01, carro.lado02})
            if (lado) lado->setTag(tags::kMeuCarro);
        for (auto& colisor : carro.colisorCarro)
            if (colisor) colisor->gameObject().setTag(tags::kColisorCarro);
    } else {
        // These tags are what the own car's trigger methods look for: touching a side tagged this
        // way locks its door.
        for (const Objeto& lado : {carro.lado01, carro.lado02})
            if (lado) lado->setTag(tags::kCarroDosOutros);
        for (auto& colisor : carro.colisorCarro)
            if (colisor) colisor->gameObject().setTag(tags::kColisorCarroOther);
    }

    // Both fields are overwritten by Init with the stored choice, so the model's own values are
    // copied first. Init falls back to these copies, also when it runs a second time.
    tamanhoPneuDoModelo_ = rodas.tamanhoPneu;
    numTracaoDoModelo_ = carro.numTracao;
    saveController = SaveController::Instance();
    carro.carroGameObject = gameObject();
    carro.controladorVeiculo = gameObject().getComponent<vehicle::VehicleController>();

    // The engine notes and driver points start hidden; Init shows them again outside the menu.
    engine::setActiveIfAny(ronco.roncos, false);
    MostrarPontosMotorista(false);

    if (!ehCaminhao()) {
        // The names are rebuilt in the order of posSons, so one index serves both lists. An empty
        // slot still adds an entry, a blank one, which keeps the later indices aligned and which
        // IndiceValido rejects.
        sonsCarro.sonsReference.clear();
        for (const Objeto& ponto : sonsCarro.posSons) sonsCarro.sonsReference.push_back(ponto ? ponto->name() : "");
    }
}

void Carro::start() { Init(); }

// Needs awake to have run, for the mode, the controller and the model's defaults. Without a save
// store it returns before anything is read, so the records keep their values and the delayed
// handover is not scheduled.
void Carro::Init() {
    SaveController* save = saveController.get();
    if (!save) save = (saveController = SaveController::Instance()).get();
    if (!save) {
        world().log().error("Carro.Init: no save store in the loaded scenes");
        return;
    }
    const int id = carro.idCarro;
    const auto& peca = save->Peca;
    const auto& cores = save->CoresPeca;
    const auto& som = save->CoresSom;
    // Stored indices are checked where they are read: one this car cannot use reads as
    // the fallback, which the menu and own car store back.
    auto indice = [&](const char* oque, std::int32_t lido, bool valido, std::int32_t padrao,
                      const std::function<void(std::int32_t)>& gravar) {
        // A value equal to the fallback is returned even when the list rejects it, with no log and
        // no write, as replacing it would change nothing. With a fallback of 0, a stored 7 for a
        // list of five is logged, becomes 0 and, on the menu or own car, is written back as 0.
        if (valido || lido == padrao) return lido;
        IndiceSalvoInvalido(oque, lido, padrao);
        if (modoMenu() || isMine) gravar(padrao);
        return padrao;
    };
    // The writers built here and below are called, if at all, inside indice, so the raw save
    // pointer they copy is used only while Init runs.
    auto gravarPeca = [&](int codigo) {
        return [save, id, codigo](std::int32_t v) { save->SetPeca(id, codigo, v); };
    };
    auto gravarTexturaSom = [&](int codigo) {
        return [save, id, codigo](std::int32_t v) { save->SetTexturaSom(id, codigo, v); };
    };

    // 1
    carro.rigidCarro = gameObject().getComponent<engine::Rigidbody>();
    if (carro.rigidCarro) carro.massRigid = carro.rigidCarro->mass;
    // 2: every later read uses this skin, so it is checked first.
    const std::int32_t skin = save->GetSkinCarro(id);
    // Skin 0 is accepted whatever the list holds, so numSkin ends up either 0 or the index of an
    // entry that is not blank.
    carroSkin.numSkin = indice("skin", skin, skin == 0 || IndiceValido(carroSkin.skinsTextura, skin), 0,
                               [save, id](std::int32_t v) { save->SetSkinCarro(id, v); });
    // 3
    const std::int32_t interior = save->GetPeca(id, peca.interior);
    texturaCarro.numTexturaCarro = indice("interior", interior,
                                          IndiceValido(texturaCarro.texturaCarroReference, interior), 0,
                                          gravarPeca(peca.interior));
    ColocarTexturaCarro(texturaCarro.numTexturaCarro);
    // 4
    if (!modoMenu()) {
        // The animator comes from the character singleton whoever owns the car. If there is no
        // character yet, the field stays as it was.
        if (PersonagemController* proprio = PersonagemController::instance())
            player.playerAnimator = proprio->personagem.playerAnimator;
        if (isMine) AbafarSom();
        MostrarPontosMotorista(true);
        engine::setActiveIfAny(ronco.roncos, true);
    }
    // 5, 6
    rodas.valorSuspensaoFrente = save->GetPecaFloat(id, peca.suspensaoFrente);
    rodas.valorSupensaoTras = save->GetPecaFloat(id, peca.suspensaoTras);
    rodas.valorCambagemFrente = save->GetPecaFloat(id, peca.cambagemFrente);
    rodas.valorCambagemTras = save->GetPecaFloat(id, peca.cambagemTras);
    if (auto* controlador = carro.controladorVeiculo.get()) {
        controlador->setFrontSuspensionDistance(rodas.valorSuspensaoFrente);
        controlador->setRearSuspensionDistance(rodas.valorSupensaoTras);
        controlador->setFrontCamber(rodas.valorCambagemFrente);
        controlador->setRearCamber(rodas.valorCambagemTras);
    }
    // 7
    carro.corCarro = save->GetCor(id, cores.carro);
    // Colours are held twice, as a Color and as a Vector3, the type the remote colour entries
    // take. Both are set together here so that they agree.
    carro.vectorCorCarro = carro.corCarro.rgb();
    carro.corCarro_Glossiness = save->GetSmoothnes(id, cores.carro);
    carro.corCarro_Metallic = save->GetMetalic(id, cores.carro);
    // 8
    if (!ehCaminhao()) {
        if (rodas.rodasAnimator) rodas.rodasAnimator->rebind();
        rodas.corRoda = save->GetCor(id, cores.roda);
        rodas.vectorCorRoda = rodas.corRoda.rgb();
        rodas.corRoda_Glossiness = save->GetSmoothnes(id, cores.roda);
        rodas.corRoda_Metallic = save->GetMetalic(id, cores.roda);
        const std::int32_t roda = save->GetPeca(id, peca.roda);
        const RodasController* catalogo = RodasController::Instance();
        // With no catalogue there is nothing to check against, so the stored index is kept rather
        // than replaced by the default. The sound textures, engine notes and linings below follow
        // the same rule.
        rodas.rodaSelecionada = indice("wheel model", roda,
                                       !catalogo || IndiceValido(catalogo->meshSkinsRodas.rodas, roda),
                                       rodas.rodaPadrao, gravarPeca(peca.roda));
        const std::int32_t pneu = save->GetPeca(id, peca.tamanhoRoda);
        // The fallback is the copy made in awake, as rodas.tamanhoPneu may already hold an earlier
        // choice. For a model of size 2 with six sizes, a stored 9 becomes 2.
        rodas.tamanhoPneu = indice("tyre size", pneu,
                                   pneu >= 0 && static_cast<std::size_t>(pneu) < tamanhoRodas.tamPneu.size(),
                                   tamanhoPneuDoModelo_, gravarPeca(peca.tamanhoRoda));
    }
    // 9
    carro.corVidro = save->GetCor(id, cores.vidro);
    // The glass opacity is stored apart from its colour and replaces the alpha that came with it.
    // It is also kept in alfaVidro because the rgb vector has no room for it.
    carro.corVidro.a = save->GetAlfaVidro(id);
    carro.vectorCorVidro = carro.corVidro.rgb();
    carro.alfaVidro = carro.corVidro.a;
    // 10
    sinalizadores.corFarolCarro = save->GetCor(id, cores.farol);
    sinalizadores.vectorCorFarol = sinalizadores.corFarolCarro.rgb();
    // 11
    const std::int32_t decalque = save->GetPeca(id, peca.decalque);
    texturaCarro.numDecalqueCarro =
        indice("decal", decalque, decalque == 0 || IndiceValido(texturaCarro.texturaDecalqueReference, decalque), 0,
               gravarPeca(peca.decalque));
    texturaCarro.corDecalqueCarro = save->GetCor(id, cores.decalque);
    texturaCarro.vectorCorDecalqueCarro = texturaCarro.corDecalqueCarro.rgb();
    // 12
    if (!ehCaminhao()) {
        // This is the last valid index, not a count: six boxes give 5 and an empty list gives -1.
        // qtdRoncos and qtdForros below are built the same way.
        sonsCarro.qtdSons = static_cast<std::int32_t>(sonsCarro.sonsReference.size()) - 1;
        const std::int32_t caixa = save->GetPeca(id, peca.somPortaMala);
        sonsCarro.somSelecionado = indice("sound box", caixa, IndiceValido(sonsCarro.sonsReference, caixa), 0,
                                          gravarPeca(peca.somPortaMala));
        const TexturasCaixaSom* texturas = scriptableObj.texturasCaixaSom.get();
        // The last argument picks the list to check against: speaker cones have their own, while
        // box, horn and tweeter share the other. The fallbacks are the store's default textures,
        // not 0.
        auto textura = [&](const char* oque, int codigo, std::int32_t padrao, bool altoFalante) {
            const std::int32_t lida = save->GetTexturaSom(id, codigo);
            const bool valida = !texturas || IndiceValido(altoFalante ? texturas->altoFalanteReference
                                                                      : texturas->texturaReference,
                                                          lida);
            return indice(oque, lida, valida, padrao, gravarTexturaSom(codigo));
        };
        sonsCarro.numTexturaCorCaixa = textura("box texture", som.corCaixa, save->texturaCaixaPadrao, false);
        sonsCarro.numTexturaCorCorneta = textura("horn texture", som.corCorneta, save->texturaCornetaPadrao, false);
        sonsCarro.numTexturaCorTwister = textura("tweeter texture", som.corTwister, save->texturaTwisterPadrao, false);
        sonsCarro.numTexturaAltoFalante =
            textura("speaker-cone texture", som.AltoFalante, save->texturaAltoFalantePadrao, true);

        const auto* roncos = scriptableObj.roncosInstance.get();
        const std::int32_t nota = save->GetPeca(id, peca.ronco);
        ronco.roncoSelecionado = indice("engine note", nota, !roncos || IndiceValido(roncos->nomeRoncos, nota),
                                        ronco.roncoInicial, gravarPeca(peca.ronco));
        ronco.qtdRoncos = roncos ? static_cast<std::int32_t>(roncos->nomeRoncos.size()) - 1 : -1;

        neonCarro.neonCarroInstalado = save->GetPecaBool(id, peca.neon);
        neonCarro.corNeon = save->GetCor(id, cores.neon);
        neonCarro.vectorCorNeon = neonCarro.corNeon.rgb();

        sonsCarro.ledSomCarroInstalado = save->GetPecaBool(id, peca.ledSom);
        sonsCarro.corLedSom = save->GetCor(id, cores.ledSom);
        sonsCarro.vectorCorLed = sonsCarro.corLedSom.rgb();

        // The front left lining's children set the range for front and rear alike, so the other
        // lining objects need the same number of children in the same order.
        portas.qtdForros = portas.forrosL ? static_cast<std::int32_t>(portas.forrosL->transform().childCount()) - 1 : -1;
        auto forro = [&](const char* oque, int codigo) {
            const std::int32_t lido = save->GetPeca(id, codigo);
            // The upper bound is included because qtdForros is the last index: four linings give
            // 3, and 0 to 3 pass.
            return indice(oque, lido, !portas.forrosL || (lido >= 0 && lido <= portas.qtdForros), 0,
                          gravarPeca(codigo));
        };
        portas.forroFrenteSelecionado = forro("front lining", peca.forroPortaFrente);
        portas.forroTrasSelecionado = forro("rear lining", peca.forroPortaTras);

        auto pendurar = [](const Objeto& forros, const Objeto& porta) {
            // As children of the doors, the linings follow them when they open. A missing lining
            // or door is skipped.
            if (forros && porta) forros->transform().setParent(&porta->transform());
        };
        pendurar(portas.forrosL, portas.portaL);
        pendurar(portas.forrosR, portas.portaR);
        if (portas.qtdPortas == 4) {
            pendurar(portas.forrosL02, portas.portaL02);
            pendurar(portas.forrosR02, portas.portaR02);
        }

        // Whether the neon was lit is not read from the store: an installed neon is switched on by
        // each Init.
        neonCarro.neonCarroLigado = neonCarro.neonCarroInstalado;
        NeonCarro(neonCarro.neonCarroLigado);
    }
    // 13, 14, 15
    const std::int32_t tracao = save->GetPeca(id, peca.tracao);
    // Traction is a number from 1 to 3 rather than a list index, so a stored 0 is refused and
    // gives way to the model's own value from awake.
    carro.numTracao =
        indice("traction", tracao, tracao >= 1 && tracao <= 3, numTracaoDoModelo_, gravarPeca(peca.tracao));
    LigarDesligarShaderCarro(true);
    ColocarDecalqueCarro(texturaCarro.numDecalqueCarro);
    // 16, 17: the values read go out as they were read, the left flag's step leaving the right one alone.
    carro.engate = save->GetPecaBool(id, peca.engate);
    const bool bandeiraFl = save->GetPecaBool(id, peca.bandeiraFl);
    const bool bandeiraFr = save->GetPecaBool(id, peca.bandeiraFr);
    portas.bandeiraFlInstalada = bandeiraFl;
    portas.bandeiraFrInstalada = bandeiraFr;
    portas.numBandeira = save->GetPeca(id, peca.numBandeira);
    InstalarBandeiraFl(bandeiraFl ? 1 : 0);
    InstalarBandeiraFr(bandeiraFr ? 1 : 0);
    NumBandeira(portas.numBandeira);
    // 18, 19, 20
    MudarCorCarro();
    MudarCorVidro();
    ControleSujeiraCarro();
    if (!ehCaminhao()) {
        MudarRodaCarro(rodas.rodaSelecionada);
        MudarRonco(ronco.roncoSelecionado);
    }
    MudarCorFarol();
    // 21
    if (!ehCaminhao()) {
        MudarSomPortaMala(sonsCarro.somSelecionado);
        MudarForroPortaFrente(portas.forroFrenteSelecionado);
        // The rear choice is read and checked for two-door models too, but applied only where
        // there are rear doors.
        if (portas.qtdPortas == 4) MudarForroPortaTras(portas.forroTrasSelecionado);
    }
    // 22, 23, 24
    carro.retrovisorRealista = false;
    RetrovisorAplicar();
    MudarTracao(carro.numTracao);
    if (carro.engateTransform) EngateCarro(carro.engate ? 1 : 0);
    // 25: the car that ran Init takes the singleton, never another vehicle of the list,
    // and only while it is still the car on show: a preview car the menu has replaced
    // or hidden meanwhile leaves the singleton to the new one.
    if (!carro.carroDentroOficina) {
        // A car inside the workshop skips this step, so neither its control nor the singleton
        // changes here.
        invoke("PassarControle", kTempoPassarControle, [this] {
            // A car reloaded with its driver at the wheel stays in the driver's hands.
            if (auto* controlador = carro.controladorVeiculo.get(); controlador && !carro.playerDentroCarro)
                controlador->canControl = false;
            // Asked when the timer fires, not when Init sets it, since the menu can swap cars
            // during the delay. Control has been taken from this car by then, on show or not.
            if (AindaEmCena()) SetInstance(this);
        });
    }
    // 26
    if (!isMine) MostrarPontosMotorista(false);
}

// Outside the menu being active is enough. In the menu the car must also be the one the menu
// holds, but with no menu, or none chosen yet, it counts as shown.
bool Carro::AindaEmCena() const {
    if (!gameObject().activeInHierarchy()) return false;
    if (!modoMenu()) return true;
    const MenuController* menu = MenuController::Instance();
    return !menu || !menu->carroScript || menu->carroScript.get() == this;
}

// Writes the log line only; the fallback is chosen and stored by the caller in Init.
void Carro::IndiceSalvoInvalido(const char* oque, std::int32_t lido, std::int32_t padrao) {
    world().log().info(std::string("stored ") + oque + " " + std::to_string(lido) + " of car " +
                       std::to_string(carro.idCarro) + " is not in its list: " + std::to_string(padrao) +
                       " instead");
}

void Carro::MostrarPontosMotorista(bool show) {
    engine::setActiveIfAny(player.posPlayerMotoristaDentro, show);
    engine::setActiveIfAny(player.posPlayerMotoristaFora, show);
}

void Carro::DesativarComponetes() {
    MostrarPontosMotorista(false);
    engine::setActiveIfAny(CanvasNomePlayer, false);
    if (netSyncVeiculo) netSyncVeiculo->setEnabled(false);
}

// playerAnimator is filled by Init outside the menu; while it is empty, this method and the two
// others that set its flags do nothing.
void Carro::EsconderCabeca() {
    if (player.playerAnimator) player.playerAnimator->setBool("semCabecaCarro", true);
}

void Carro::MostrarCabeca() {
    if (player.playerAnimator) player.playerAnimator->setBool("semCabecaCarro", false);
}

// Points every vehicle camera found in the scenes at this car. carroGameObject is set in awake, so
// it must not be called earlier.
void Carro::SetTargetCamera() {
    for (auto* camera : world().scenes().findObjectsOfType<vehicle::VehicleCamera>())
        camera->target = carro.carroGameObject;
}

void Carro::EntrarCarroAnima() {
    // The ownership test matters because Init gives copies of other players' cars this phone's
    // character too: without it, a call on a copy would animate the wrong player.
    if (proprio() && player.playerAnimator) player.playerAnimator->setBool("EntrarCarro", true);
}

void Carro::Retrovisor(bool value) {
    carro.retrovisorRealista = value;
    RetrovisorAplicar();
}

// The mirror object is switched before the early return, so it follows the flag even when there is
// no store or renderer to take the texture. Only the first renderer's first material is changed.
void Carro::RetrovisorAplicar() {
    engine::setActiveIfAny(carro.retrovisor, carro.retrovisorRealista);
    SaveController* save = saveController.get();
    if (!save || carro.skinnedMeshRendererCarro.empty() || !carro.skinnedMeshRendererCarro[0]) return;
    carro.skinnedMeshRendererCarro[0]->material(0).setTexture(
        "_RetrovisorTextura", carro.retrovisorRealista ? save->retrovisorRealista : save->retrovisorFake);
}

// Triggers ---------------------------------------------------------------------

void Carro::onTriggerEnter(engine::Collider& other) {
    if (!proprio()) return;
    // Contacts are counted because several tagged colliders can overlap at once. Touching two
    // gives 2, leaving one gives 1 and the door stays locked, and leaving the second gives 0 and
    // unlocks it.
    if (other.gameObject().compareTag(tags::kCarroDosOutros)) travarPortaCarro = ++contatosCarroDosOutros_ > 0;
    if (other.gameObject().compareTag(tags::kPostoCombustivel))
        if (GameController* controlador = GameController::instance()) controlador->MostrarPostoEntrar(true);
}

void Carro::onTriggerExit(engine::Collider& other) {
    if (!proprio()) return;
    // The test above zero ignores an exit whose entry was not counted; a negative count would
    // leave the door unlocked at the next contact.
    if (other.gameObject().compareTag(tags::kCarroDosOutros) && contatosCarroDosOutros_ > 0)
        travarPortaCarro = --contatosCarroDosOutros_ > 0;
    if (other.gameObject().compareTag(tags::kPostoCombustivel))
        if (GameController* controlador = GameController::instance()) controlador->MostrarPostoEntrar(false);
}

// Loaded assets ----------------------------------------------------------------

namespace {

// Every handle field, in the order they are released.
constexpr platform::AssetHandle Carro::*kHandles[] = {
    &Carro::OperationHandleSkin,
    &Carro::OperationHandleTexturaCorCaixa,
    &Carro::OperationHandleTexturaCorCorneta,
    &Carro::OperationHandleTexturaCorTwister,
    &Carro::OperationHandleTexturaAltoFalante,
    &Carro::OperationHandleObjectTextureCarro,
    &Carro::OperationHandleObjectForroCarro,
    &Carro::OperationHandleObjectDecalquesCarros,
    &Carro::OperationHandleRoda,
};

}  // namespace

// A blank entry counts as absent. In a list of three whose middle entry is blank, 0 and 2 pass,
// while 1, 3 and -1 fail.
bool Carro::IndiceValido(const std::vector<std::string>& lista, std::int32_t indice) {
    return indice >= 0 && static_cast<std::size_t>(indice) < lista.size() && !lista[static_cast<std::size_t>(indice)].empty();
}

void Carro::IndiceForaDaLista(const char* oque, std::int32_t indice) {
    world().log().info(std::string(oque) + " " + std::to_string(indice) + " is not in its list: kept as it was");
}

platform::AssetLoader* Carro::loader() const { return world().service<platform::AssetLoader>(); }

// A field's position in kHandles is also the position of its counter, so a new handle field needs
// an entry there and one more place in geracoes_. The search stops at the last entry, so a field
// missing from the table would share that one's counter.
std::uint64_t& Carro::Geracao(CampoHandle campo) {
    std::size_t i = 0;
    while (i + 1 < std::size(kHandles) && kHandles[i] != campo) ++i;
    return geracoes_[i];
}

// Leaves the handle now held alone; only loads still running are affected.
void Carro::DescartarCargas(CampoHandle campo) { ++Geracao(campo); }

void Carro::Carregar(platform::AssetKind tipo, const std::string& referencia, CampoHandle campo,
                     AplicarAsset aplicar) {
    platform::AssetLoader* assets = loader();
    // This return comes before the counter moves, so the asset in use stays and a load already
    // running can still apply.
    if (!assets) {
        world().log().info(std::string(kSpriteNaoCarregada) + ": no asset loader on this device");
        return;
    }
    // Taking a new number makes earlier loads of this kind stale. If A starts as 4 and B as 5, A
    // finds 5 on arrival and is released, whichever finishes first.
    const std::uint64_t geracao = ++Geracao(campo);
    // The load can finish after the car is gone, so the callback holds a Ref, which then reads as
    // null, instead of a bare this.
    Ref<Carro> self(this);
    auto concluir = [self, campo, geracao, aplicar = std::move(aplicar)](platform::AssetHandle handle) mutable {
        Carro* carro = self.get();
        // The old handle and what it shows stay in place. The counter is not wound back, so an
        // earlier load that this one overtook is still dropped when it arrives.
        if (handle.status() == platform::LoadStatus::Failed) {
            if (carro) carro->world().log().info(kSpriteNaoCarregada);
            return;
        }
        if (handle.status() != platform::LoadStatus::Succeeded) return;
        // Nobody is left to hold it, or something newer took its place.
        if (!carro || carro->Geracao(campo) != geracao) {
            handle.release();
            return;
        }
        // The order matters: LiberarHandle releases and clears whatever the field holds, so it
        // must run before the new handle is stored. aplicar comes last and finds the field already
        // up to date.
        carro->LiberarHandle(campo);
        carro->*campo = handle;
        aplicar(*carro, handle);
    };
    if (tipo == platform::AssetKind::Mesh)
        assets->loadMesh(referencia, std::move(concluir));
    else
        assets->loadTexture(referencia, std::move(concluir));
}

// Only unwraps the texture for the callback; failure, staleness and release are handled in
// Carregar. CarregarMalha does the same for meshes.
void Carro::CarregarTextura(const std::string& referencia, CampoHandle campo, AplicarTextura aplicar) {
    Carregar(platform::AssetKind::Texture, referencia, campo,
             [aplicar = std::move(aplicar)](Carro& c, const platform::AssetHandle& h) { aplicar(c, h.texture()); });
}

void Carro::CarregarMalha(const std::string& referencia, CampoHandle campo, AplicarMalha aplicar) {
    Carregar(platform::AssetKind::Mesh, referencia, campo,
             [aplicar = std::move(aplicar)](Carro& c, const platform::AssetHandle& h) { aplicar(c, h.mesh()); });
}

// Clearing the field keeps a later call from releasing the same handle again, as when quitting is
// followed by destruction. Loads under way are not cancelled; that takes DescartarCargas.
void Carro::LiberarHandle(CampoHandle campo) {
    if ((this->*campo).isValid()) (this->*campo).release();
    this->*campo = {};
}

void Carro::LimparOperationHadlesDaMemoria() {
    // What is still on its way would arrive after the release and be held again.
    for (CampoHandle campo : kHandles) {
        LiberarHandle(campo);
        // Moving the counter sends pending results down the release branch in Carregar. The car
        // can still load afterwards, as a new request takes a fresh number.
        DescartarCargas(campo);
    }
}

void Carro::onApplicationQuit() { LimparOperationHadlesDaMemoria(); }

void Carro::onDestroy() { LimparOperationHadlesDaMemoria(); }

// Reaches at most the first three renderers and skips empty ones. set runs once per renderer, so
// it must give the same result each time, and the material slot must exist on each of them.
void Carro::SetMaterialCarro(const std::function<void(engine::Material&)>& set, std::size_t material) {
    for (std::size_t i = 0; i < carro.skinnedMeshRendererCarro.size() && i < 3; ++i)
        if (auto* r = carro.skinnedMeshRendererCarro[i].get()) set(r->material(material));
}

}  // namespace game
