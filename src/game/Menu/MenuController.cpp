/*
 * Runs the main menu: the preview car with its skins, the catalogue pages, the character choice
 * and a few ad and quit buttons. At start the saved car and character are read, checked and shown.
 * From then on selections change the fields here and the save together, with carroScript naming
 * the car on the stand and categoriaEscolhida the holder that later cars are placed under.
 * SelecionarVeiculo only notes an id; SpawnCarro then stores it and builds the car.
 */
#include "game/Menu/MenuController.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Ads/Mediacao.h"
#include "game/Ads/PrimaryAds.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Menu/EscolhasSalvas.h"
#include "game/Persistence/SaveController.h"
#include "platform/Application.h"
#include "platform/KeyValueStore.h"

namespace game {

namespace {

void SetSprite(const BotaoMenu& botao, const SpritePtr& sprite) {
    if (!botao) return;
    if (engine::Image* imagem = botao->image()) imagem->sprite = sprite;
}

// Says which sprite a skin button shows for which car. The sprite is a pointer to member, so the
// table can be constant and is resolved against texturaBntSkin only when used.
struct Miniatura {
    int botao;
    std::int32_t idCarro;
    SpritePtr TexturaBntSkin::*sprite;
};

// Buttons run from 2 to 5 because 0 and 1 have no thumbnail of their own. The button number also
// indexes imagens in AtualizarBotoesSkin, where entries 0 and 1 are null.
constexpr std::array kMiniaturas = {
    Miniatura{2, 1, &TexturaBntSkin::palioPolicia_1},
    Miniatura{2, 2, &TexturaBntSkin::saveiroquadradaGas_2},
    Miniatura{2, 3, &TexturaBntSkin::golPolicia_3},
    Miniatura{2, 6, &TexturaBntSkin::sw4Policia_6},
    Miniatura{2, 11, &TexturaBntSkin::kombiOvo_11},
    Miniatura{2, 18, &TexturaBntSkin::camaroPolicia_18},
    Miniatura{2, 21, &TexturaBntSkin::saveiroG4Policia_21},
    Miniatura{2, 22, &TexturaBntSkin::unoFirma_22},
    Miniatura{2, 23, &TexturaBntSkin::amarokPolicia_23},
    Miniatura{2, 29, &TexturaBntSkin::corollaPolicia_29},
    Miniatura{2, 30, &TexturaBntSkin::jettaPolicia_30},
    Miniatura{2, 33, &TexturaBntSkin::santanaTaxi_33},
    Miniatura{2, 34, &TexturaBntSkin::S10_2017Policia_34},
    Miniatura{2, 39, &TexturaBntSkin::RamPrf_39},
    Miniatura{2, 200, &TexturaBntSkin::guincho},
    Miniatura{3, 2, &TexturaBntSkin::saveiroquadradaReiSucata_2},
    Miniatura{3, 11, &TexturaBntSkin::kombiCorreio_11},
    Miniatura{3, 22, &TexturaBntSkin::unoEmissoraTV_22},
    Miniatura{3, 200, &TexturaBntSkin::reboquePRF_200},
    Miniatura{4, 11, &TexturaBntSkin::kombiEscolar_11},
    Miniatura{5, 11, &TexturaBntSkin::kombiAmbulancia_11},
};

}  // namespace

// Singleton ----------------------------------------------------------------------

MenuController* MenuController::Instance() {
    engine::World& world = engine::World::current();
    auto& slot = world.singleton<MenuController>();
    if (!slot) slot = world.scenes().findObjectOfType<MenuController>();
    return slot.get();
}

// Character table ------------------------------------------------------------------

const std::vector<MenuController::EntradaPersonagem>& MenuController::TabelaPersonagens() {
    using P = PersonagemSelecao;
    // Built on the first call and kept for the whole run, so the pointers that Entrada returns
    // into it stay valid. Each row ties an id to the button, its two sprites and the model as
    // members of PersonagemSelecao.
    static const std::vector<EntradaPersonagem> tabela = {
        {0, &P::bntLeo, &P::imgLeo, &P::imgLeoSelecionado, &P::leoMenu},
        {1, &P::bntLeticia, &P::imgLeticia, &P::imgLeticiaSelecionado, &P::leticiaMenu},
        {2, &P::bntEnzo, &P::imgEnzo, &P::imgEnzoSelecionado, &P::enzoMenu},
        {3, &P::bntPaty, &P::imgPaty, &P::imgPatySelecionado, &P::patriciaMenu},
        {4, &P::bntWilson, &P::imgWilson, &P::imgWilsonSelecionado, &P::wilsonMenu},
        {5, &P::bntSarah, &P::imgSarah, &P::imgSarahSelecionado, &P::sarahMenu},
        {6, &P::bntCleiton, &P::imgCleiton, &P::imgCleitonSelecionado, &P::cleitonMenu},
        {kIdNpc0, &P::bntEdilsom, &P::imgEdilsom, &P::imgEdilsomSelecionado, &P::edilsomMenu},
        {kIdNpc1, &P::bntZe, &P::imgZe, &P::imgZeSelecionado, &P::zeMenu},
    };
    return tabela;
}

const MenuController::EntradaPersonagem* MenuController::Entrada(std::int32_t idPlayer) {
    for (const EntradaPersonagem& e : TabelaPersonagens())
        if (e.idPlayer == idPlayer) return &e;
    // Callers take null as an unknown character and change nothing.
    return nullptr;
}

// Scene start ------------------------------------------------------------------------

void MenuController::awake() { world().log().setDebugEnabled(false); }

void MenuController::start() {
    if (PrimaryAds* ads = PrimaryAds::existente()) ads->podeMostrarOpenApp = ads->saiuDoAds = true;
    if (auto* app = world().service<platform::Application>(); app && appVersion) appVersion->text = app->version();
    // Without a category from the scene, the initial holder takes that part, so DesativarCarros
    // has a holder to clear.
    if (!categoriaEscolhida) categoriaEscolhida = carroInicial;

    SaveController* save = SaveController::Instance();
    if (save) {
        // Has to come before SpawnCarro, which stores and builds whatever id this field holds.
        spawnCarroMenu.idCarroSelecionado = LerCarroEscolhido(*save, nomeCarros, nomeCaminhao);
        SpawnCarro();
        personagem.playerSelecionado = LerPlayerEscolhido(*save);
        PlayerSelecionado();
    }
    // The flag is written by MostrarQtdPlayer; it defaults to 0, which leaves the object as the
    // scene has it.
    if (auto* store = world().service<platform::KeyValueStore>(); store && store->getInt(kMostrarQtdPlayers, 0) == 1)
        engine::setActiveIfAny(qtdPlayersOn, true);
    // Delayed, and the car is looked up when the timer fires, so it mutes whichever car is current
    // at that moment.
    invoke("MutarRoncoCarro", kTempoMutarRonco, [this] { MutarRoncoCarro(); });
}

// The preview car --------------------------------------------------------------------

void MenuController::SelecionarVeiculo(std::int32_t id) {
    // Choosing a car only reveals the spawn button and records the id. Nothing is built or saved
    // until SpawnCarro.
    engine::setActiveIfAny(bntSpawnCarro, true);
    spawnCarroMenu.idCarroSelecionado = id;
    idCarro = id;
}

void MenuController::SpawnCarro() {
    if (SaveController* save = SaveController::Instance()) save->SetCarroEscolhido(spawnCarroMenu.idCarroSelecionado);
    SpawnMenu(spawnCarroMenu.idCarroSelecionado);
}

void MenuController::DesativarCarros() {
    // carroInit becomes true at the end of the first successful spawn, so before that there is
    // nothing to clear.
    if (!carroInit) return;
    engine::setActiveIfAny(carroInicial, false);
    DesativarTodasCategorias();
    engine::setActiveIfAny(categoriaEscolhida, true);
    if (!categoriaEscolhida) return;
    // Earlier cars are switched off but stay children of the holder.
    for (engine::Transform* carro : categoriaEscolhida->transform().children()) carro->gameObject().setActive(false);
}

void MenuController::SpawnMenu(std::int32_t id) {
    std::string caminho;
    // The selected id decides on the truck, not the argument.
    if (spawnCarroMenu.idCarroSelecionado == kIdGuincho) {
        // Also guarantees that front() below has an element to return.
        if (!CarroExiste(kIdGuincho, nomeCarros, nomeCaminhao)) return;
        caminho = "Caminhao/" + nomeCaminhao.front();
    } else {
        // The test for 200 is needed because CarroExiste accepts it when there is a truck
        // template, and it would then index nomeCarros out of range.
        if (id == kIdGuincho || !CarroExiste(id, nomeCarros, nomeCaminhao)) {
            world().log().info("MenuController: no car template for identifier " + std::to_string(id));
            return;
        }
        caminho = "Carros/" + nomeCarros[static_cast<std::size_t>(id)];
    }
    // Comes after the template checks, so an unknown id leaves the current car on the stand.
    DesativarCarros();
    engine::GameObject* raiz = world().scenes().instantiate(caminho);
    Carro* carro = raiz ? raiz->getComponent<Carro>() : nullptr;
    if (!carro) {
        // An object without a Carro component is of no use here and would otherwise stay in the
        // scene.
        if (raiz) world().destroy(*raiz);
        return;
    }
    // The first car goes under carroInicial and later ones under the chosen category, because
    // carroInit is still false during the first spawn.
    const ObjetoMenu& holder = carroInit ? categoriaEscolhida : carroInicial;
    if (holder) raiz->transform().setParent(&holder->transform(), false);
    // Position and rotation are reset after the parenting, so the car stands exactly at the
    // holder's origin.
    raiz->transform().setLocalPosition({});
    raiz->transform().setLocalRotation({});

    carroScript = carro;
    carro->SetInstance(carro);
    carro->carro.carroMenu = true;
    carro->DesativarComponetes();
    // Taken from the car itself, since its skin is saved under its own id.
    idCarro = carro->carro.idCarro;
    // The car reads its skin when it starts: a saved skin it lacks would leave it bare.
    if (SaveController* save = SaveController::Instance()) {
        const std::int32_t skin = save->GetSkinCarro(idCarro);
        // SkinValida returns its input when the skin exists, so a difference means it does not.
        // With three textures a saved 4 gives 0 and is overwritten, while a saved 2 stays.
        if (SkinValida(skin, carro->carroSkin.skinsTextura.size()) != skin) save->SetSkinCarro(idCarro, 0);
    }
    carro->SetInstance(carro);
    AtualizarBotoesSkin();
    carroInit = true;
}

void MenuController::AtualizarBotoesSkin() {
    engine::setActiveIfAny(bntEditarCarro, true);
    Carro* carro = carroScript.get();
    if (!carro) return;
    const std::size_t k = carro->carroSkin.skinsTextura.size();
    const std::int32_t id = carro->carro.idCarro;
    const ObjetoMenu* skins[] = {&bntsSkins.skin0, &bntsSkins.skin1, &bntsSkins.skin2,
                                 &bntsSkins.skin3, &bntsSkins.skin4, &bntsSkins.skin5};
    // Null for buttons 0 and 1, so miniatura may only be called with 2 to 5.
    const engine::Ref<engine::Image>* imagens[] = {nullptr, nullptr, &texturaBntSkin.bntSkin2, &texturaBntSkin.bntSkin3,
                                                   &texturaBntSkin.bntSkin4, &texturaBntSkin.bntSkin5};
    // Shows the first quantos buttons and hides the rest of the six.
    auto mostrarAte = [&](std::size_t quantos) {
        for (std::size_t i = 0; i < 6; ++i) engine::setActiveIfAny(*skins[i], i < quantos);
    };
    // A button and car pair that is not in the table leaves the sprite unchanged.
    auto miniatura = [&](int botao) {
        for (const Miniatura& m : kMiniaturas) {
            if (m.botao != botao || m.idCarro != id) continue;
            if (engine::Image* imagem = imagens[botao]->get()) imagem->sprite = texturaBntSkin.*m.sprite;
        }
    };
    if (k > 1) mostrarAte(2);
    // Each pass extends the visible row by one. With k = 4, two buttons show first, pass 2 makes
    // three, pass 3 makes four, and pass 4 breaks. Six or more textures show all six buttons.
    for (int botao = 2; botao <= 5; ++botao) {
        if (k <= static_cast<std::size_t>(botao)) break;
        mostrarAte(static_cast<std::size_t>(botao) + 1);
        miniatura(botao);
    }
}

void MenuController::AplicarSkin(std::int32_t skin) {
    Carro* carro = carroScript.get();
    // A skin the car lacks is ignored rather than replaced by 0. Skin 0 passes even with an empty
    // texture list.
    if (!carro || SkinValida(skin, carro->carroSkin.skinsTextura.size()) != skin) return;
    carro->SetInstance(carro);
    // The number is set and saved before Init, so the car is initialised with the new skin already
    // in place.
    carro->carroSkin.numSkin = skin;
    if (SaveController* save = SaveController::Instance()) save->SetSkinCarro(carro->carro.idCarro, skin);
    carro->Init();
}

void MenuController::MostrarSkin(std::int32_t skin) {
    AplicarSkin(skin);
    engine::setActiveIfAny(bntEditarCarro, true);
}

void MenuController::MostrarCarroOriginal() { AplicarSkin(0); }

void MenuController::MostrarSkinEscolhida() {
    Carro* carro = carroScript.get();
    if (!carro) return;
    // Applies the number the car already has, which also saves it again and reruns Init. The
    // engine sound is switched off only after that.
    AplicarSkin(carro->carroSkin.numSkin);
    engine::setActiveIfAny(carro->ronco.roncos, false);
}

void MenuController::SetRoncoAtivo(bool ativo) {
    // Works on the current Carro instance, which is looked up on each call, not on carroScript.
    if (Carro* carro = Carro::Instance()) engine::setActiveIfAny(carro->ronco.roncos, ativo);
}

void MenuController::MutarRoncoCarro() { SetRoncoAtivo(false); }

void MenuController::DesmutarRoncoCarro() { SetRoncoAtivo(true); }

// Catalogue pages and category holders -------------------------------------------------

void MenuController::DesativarTodasCategorias() {
    for (const ObjetoMenu* holder : {&suv, &premium, &sedan, &pickup, &hatch, &van})
        engine::setActiveIfAny(*holder, false);
}

// Numbers follow the catalogue pages here, which is not the order HolderDaCategoria uses: 2 is
// sedan here and premium there. The two cannot replace each other.
ObjetoMenu* MenuController::HolderDaPagina(std::int32_t categoria) {
    ObjetoMenu* holders[] = {&suv, &sedan, &pickup, &hatch, &premium, &van};
    return categoria >= 1 && categoria <= 6 ? holders[categoria - 1] : nullptr;
}

// The order for EscolherCategoria: SUV, premium, sedan, pickup, hatch, van. A number outside 1 to
// 6 gives null, as in HolderDaPagina.
ObjetoMenu* MenuController::HolderDaCategoria(std::int32_t categoria) {
    ObjetoMenu* holders[] = {&suv, &premium, &sedan, &pickup, &hatch, &van};
    return categoria >= 1 && categoria <= 6 ? holders[categoria - 1] : nullptr;
}

void MenuController::CategoriaCarro(std::int32_t categoria) {
    // Runs before the check, so an unknown number hides all the holders and opens no page.
    DesativarTodasCategorias();
    ObjetoMenu* holder = HolderDaPagina(categoria);
    if (!holder) return;
    // Must keep the order of HolderDaPagina, since the same number picks both the page and the
    // holder. The null check above keeps the index within 0 to 5.
    const ObjetoMenu* paginas[] = {&spawnCarroMenu.SUV, &spawnCarroMenu.Sedan, &spawnCarroMenu.Pickup,
                                   &spawnCarroMenu.Hatch, &spawnCarroMenu.Premium, &spawnCarroMenu.Van};
    engine::setActiveIfAny(spawnCarroMenu.paginaInicial, false);
    engine::setActiveIfAny(*paginas[categoria - 1], true);
    engine::setActiveIfAny(*holder, true);
    // Cars spawned after the first one are placed under this holder.
    categoriaEscolhida = *holder;
}

void MenuController::EscolherCategoria(std::int32_t categoria) {
    DesativarTodasCategorias();
    ObjetoMenu* holder = HolderDaCategoria(categoria);
    // Two different cases: a null pointer is a number outside 1 to 6, an empty reference is a
    // holder the scene did not set.
    if (!holder || !*holder) return;
    numCategoriaEscolhida = categoria;
    engine::setActiveIfAny(*holder, true);
    categoriaEscolhida = *holder;
    engine::Transform& t = (*holder)->transform();
    // All cars go off first, so that only the first one is on the stand after the activation
    // below.
    for (engine::Transform* carro : t.children()) carro->gameObject().setActive(false);
    Carro* primeiro = t.childCount() > 0 ? t.child(0).gameObject().getComponent<Carro>() : nullptr;
    // With no car in it, the holder is still the chosen category, but carroScript and the selected
    // id keep their earlier values.
    if (!primeiro) return;
    carroScript = primeiro;
    idCarro = primeiro->carro.idCarro;
    // Jogar stores the selected car: it must be the car on the stand.
    spawnCarroMenu.idCarroSelecionado = idCarro;
    primeiro->SetInstance(primeiro);
    primeiro->gameObject().setActive(true);
    index_ = 0;
    // Applies skin 0 through AplicarSkin, which also saves it, so choosing a category resets the
    // stored skin of its first car. It needs carroScript, set above.
    MostrarCarroOriginal();
    AtualizarBotoesSkin();
}

void MenuController::PaginaInicial() {
    // Returns to the state before any choice: page buttons, spawn, edit and skin buttons are
    // hidden, while the car on the stand is left alone.
    engine::setActiveIfAny(spawnCarroMenu.paginaInicial, true);
    for (const ObjetoMenu* pagina : {&spawnCarroMenu.SUV, &spawnCarroMenu.Sedan, &spawnCarroMenu.Pickup,
                                     &spawnCarroMenu.Hatch, &spawnCarroMenu.Premium, &spawnCarroMenu.Van})
        engine::setActiveIfAny(*pagina, false);
    engine::setActiveIfAny(bntSpawnCarro, false);
    engine::setActiveIfAny(bntEditarCarro, false);
    for (const ObjetoMenu* skin : {&bntsSkins.skin0, &bntsSkins.skin1, &bntsSkins.skin2, &bntsSkins.skin3,
                                   &bntsSkins.skin4, &bntsSkins.skin5})
        engine::setActiveIfAny(*skin, false);
}

void MenuController::RemoverSelecaoBotoes(engine::GameObject& grupo) {
    // The first child of each button is taken as its selection mark; buttons without children are
    // skipped, since child(0) would not exist.
    for (engine::Transform* botao : grupo.transform().children())
        if (botao->childCount() > 0) botao->child(0).gameObject().setActive(false);
}

// Characters -------------------------------------------------------------------------

void MenuController::MarcarPersonagem(const EntradaPersonagem& entrada) {
    // The row holds pointers to members, so .* picks this menu's own button, sprite and model.
    SetSprite(personagem.*entrada.botao, personagem.*entrada.selecionado);
    engine::setActiveIfAny(personagem.*entrada.modelo, true);
}

void MenuController::DesmarcarTodosPersonagens() {
    // Resets every row, so callers need not know which character was marked before; they mark the
    // new one right after.
    for (const EntradaPersonagem& e : TabelaPersonagens()) {
        SetSprite(personagem.*e.botao, personagem.*e.normal);
        engine::setActiveIfAny(personagem.*e.modelo, false);
    }
}

void MenuController::SelecionarPlayer(std::int32_t idPlayer) {
    const EntradaPersonagem* entrada = Entrada(idPlayer);
    if (!entrada) return;
    // Saved only after the table lookup, so an unknown id never reaches the store from here.
    if (SaveController* save = SaveController::Instance()) save->SetPlayerEscolhido(idPlayer);
    DesmarcarTodosPersonagens();
    MarcarPersonagem(*entrada);
    const ObjetoMenu& modelo = personagem.*entrada->modelo;
    if (modelo)
        if (auto* p = modelo->getComponent<PersonagemController>()) PersonagemController::SetInstance(p);
}

// Only shows the character read at start. Unlike SelecionarPlayer it neither saves the id nor
// changes the current character instance.
void MenuController::PlayerSelecionado() {
    const EntradaPersonagem* entrada = Entrada(personagem.playerSelecionado);
    if (!entrada) return;
    DesmarcarTodosPersonagens();
    MarcarPersonagem(*entrada);
}

// Starting, the player count, ads and quitting ---------------------------------------------

void MenuController::Jogar() {
    // Stores the car on the stand, including one picked through EscolherCategoria, which is not
    // saved there. It loads no scene itself.
    if (SaveController* save = SaveController::Instance()) save->SetCarroEscolhido(spawnCarroMenu.idCarroSelecionado);
}

void MenuController::MostrarQtdPlayer() {
    // Takes effect when a menu starts next, because only start reads the value.
    if (auto* store = world().service<platform::KeyValueStore>()) store->setInt(kMostrarQtdPlayers, 1);
}

void MenuController::ShowHideBanner(bool show) {
    if (Mediacao* m = Mediacao::instance()) show ? m->MostrarBanner() : m->EsconderBanner();
}

void MenuController::MostrarOpenApp(bool value) {
    if (PrimaryAds* ads = PrimaryAds::existente()) ads->podeMostrarOpenApp = value;
}

void MenuController::Sair() {
    if (auto* app = world().service<platform::Application>()) app->quit();
}

}  // namespace game
