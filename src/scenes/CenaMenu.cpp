/*
 * Builds the menu scene from loaded content: it makes the objects, stores them in the fields of
 * the menu's components and binds each button to a handler. Two tables hold pointers to members,
 * so that one loop can fill fields that each have a name of their own. ConstruirCenaMenu sets the
 * order: advertisements and options first, then the menu controller, then the helpers that write
 * into it, and last the loading screen and the lobby that needs it. The two name lists at the end
 * are indexed differently, cars by identifier and trucks by position.
 */
#include "scenes/CenaMenu.h"

#include <array>
#include <functional>
#include <utility>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Character/PersonagemController.h"
#include "game/Menu/AbrirLinksGeral.h"
#include "game/Menu/LoadingBarScript.h"
#include "game/Menu/MenuController.h"
#include "game/Menu/NewsFeed.h"
#include "game/Menu/OpceosController.h"
#include "game/Menu/SetLanguages.h"
#include "scenes/CenaLobby.h"
#include "scenes/CenaMapaNovo.h"
#include "scenes/Dispositivo.h"
#include "scenes/LojaDeRoupaCena.h"
#include "scenes/ObjetosCena.h"
#include "scenes/OficinaCena.h"
#include "scenes/OpcoesCena.h"
#include "scenes/PersonagemTemplate.h"

namespace scenes {

using engine::GameObject;
using game::MenuController;
using game::ObjetoMenu;

namespace {

// The asset whose dependency cache the cache clearing empties.
constexpr const char* kReferenciaMenu = "cenas/menu";

// Shorthand for building under the scene root. It holds only a reference to the root, so it must
// not outlive the build callback, and no button action may capture it.
struct Construtor {
    GameObject& raiz;

    // A null parent means the scene root: filho("Palco") hangs from the root, while
    // filho("Garagem", &canvas) hangs from the canvas.
    GameObject& filho(const std::string& nome, GameObject* pai = nullptr, bool ativo = true) {
        return Filho(pai ? *pai : raiz, nome, ativo);
    }
    engine::Text& texto(const std::string& nome, GameObject* pai, std::string conteudo = {}) {
        return Texto(pai ? *pai : raiz, nome, std::move(conteudo));
    }
    // A button with its face image, bound to one action.
    engine::Button& botao(const std::string& nome, GameObject* pai, std::function<void()> acao = {},
                          bool ativo = true) {
        return Botao(pai ? *pai : raiz, nome, std::move(acao), ativo);
    }
};


// One row ties a car category to the page and the holder field it fills. It carries two numbers
// because the two handlers count the categories differently.
struct Categoria {
    const char* nome;
    CategoriaCarro categoria;
    ObjetoMenu game::SpawnCarroMenu::*pagina;
    ObjetoMenu MenuController::*holder;
    int numeroPagina;   // CategoriaCarro's numbering
    int numeroHolder;   // EscolherCategoria's numbering
};

// Only SUV (1) and Van (6) have the same number in both columns. Premium is page 5 but holder 2,
// and Sedan is page 2 but holder 3, so the columns must not be swapped or merged.
constexpr std::array<Categoria, 6> kCategorias = {{
    {"SUV", CategoriaCarro::Suv, &game::SpawnCarroMenu::SUV, &MenuController::suv, 1, 1},
    {"Sedan", CategoriaCarro::Sedan, &game::SpawnCarroMenu::Sedan, &MenuController::sedan, 2, 3},
    {"Pickup", CategoriaCarro::Pickup, &game::SpawnCarroMenu::Pickup, &MenuController::pickup, 3, 4},
    {"Hatch", CategoriaCarro::Hatch, &game::SpawnCarroMenu::Hatch, &MenuController::hatch, 4, 5},
    {"Premium", CategoriaCarro::Premium, &game::SpawnCarroMenu::Premium, &MenuController::premium, 5, 2},
    {"Van", CategoriaCarro::Van, &game::SpawnCarroMenu::Van, &MenuController::van, 6, 6},
}};

// One row names the fields of the selection panel that belong to one character: its button, its
// two face images and its model on the stage.
struct Personagem {
    int idPlayer;
    const char* nome;
    game::BotaoMenu game::PersonagemSelecao::*botao;
    engine::SpritePtr game::PersonagemSelecao::*normal;
    engine::SpritePtr game::PersonagemSelecao::*selecionado;
    ObjetoMenu game::PersonagemSelecao::*modelo;
};

using P = game::PersonagemSelecao;
// The identifier is not the row's position: it runs from 0 to 6 and then jumps to 100 and 101. The
// name forms the button's name and the image paths, so it must match the image files. The model's
// object takes its name from the content instead.
const std::array<Personagem, 9> kPersonagens = {{
    {0, "Leo", &P::bntLeo, &P::imgLeo, &P::imgLeoSelecionado, &P::leoMenu},
    {1, "Leticia", &P::bntLeticia, &P::imgLeticia, &P::imgLeticiaSelecionado, &P::leticiaMenu},
    {2, "Enzo", &P::bntEnzo, &P::imgEnzo, &P::imgEnzoSelecionado, &P::enzoMenu},
    {3, "Paty", &P::bntPaty, &P::imgPaty, &P::imgPatySelecionado, &P::patriciaMenu},
    {4, "Wilson", &P::bntWilson, &P::imgWilson, &P::imgWilsonSelecionado, &P::wilsonMenu},
    {5, "Sarah", &P::bntSarah, &P::imgSarah, &P::imgSarahSelecionado, &P::sarahMenu},
    {6, "Cleiton", &P::bntCleiton, &P::imgCleiton, &P::imgCleitonSelecionado, &P::cleitonMenu},
    {100, "Edilsom", &P::bntEdilsom, &P::imgEdilsom, &P::imgEdilsomSelecionado, &P::edilsomMenu},
    {101, "Ze", &P::bntZe, &P::imgZe, &P::imgZeSelecionado, &P::zeMenu},
}};

// Each text is both a table key and a file name: "guincho" loads the sprite skins/guincho into the
// field beside it. Changing a text therefore changes the path that is loaded.
void ConstruirMiniaturas(game::TexturaBntSkin& t) {
    using T = game::TexturaBntSkin;
    const std::pair<const char*, engine::SpritePtr T::*> miniaturas[] = {
        {"palioPolicia_1", &T::palioPolicia_1}, {"saveiroquadradaGas_2", &T::saveiroquadradaGas_2},
        {"golPolicia_3", &T::golPolicia_3}, {"sw4Policia_6", &T::sw4Policia_6}, {"kombiOvo_11", &T::kombiOvo_11},
        {"camaroPolicia_18", &T::camaroPolicia_18}, {"saveiroG4Policia_21", &T::saveiroG4Policia_21},
        {"unoFirma_22", &T::unoFirma_22}, {"amarokPolicia_23", &T::amarokPolicia_23},
        {"corollaPolicia_29", &T::corollaPolicia_29}, {"jettaPolicia_30", &T::jettaPolicia_30},
        {"santanaTaxi_33", &T::santanaTaxi_33}, {"S10_2017Policia_34", &T::S10_2017Policia_34},
        {"RamPrf_39", &T::RamPrf_39}, {"guincho", &T::guincho},
        {"saveiroquadradaReiSucata_2", &T::saveiroquadradaReiSucata_2}, {"kombiCorreio_11", &T::kombiCorreio_11},
        {"unoEmissoraTV_22", &T::unoEmissoraTV_22}, {"reboquePRF_200", &T::reboquePRF_200},
        {"kombiEscolar_11", &T::kombiEscolar_11}, {"kombiAmbulancia_11", &T::kombiAmbulancia_11}};
    for (const auto& [nome, campo] : miniaturas) t.*campo = engine::makeSprite(std::string("skins/") + nome);
}

// Makes a hidden page for each category, with a button on the initial page that opens it. The
// initial page also carries the trucks, and the garage gets a second row of category buttons.
void ConstruirCatalogo(Construtor& c, MenuController& m, const Catalogo& catalogo, GameObject& canvas) {
    GameObject& inicial = c.filho("PaginaInicial", &canvas);
    m.spawnCarroMenu.paginaInicial = inicial;
    for (const Categoria& cat : kCategorias) {
        // A copy of the number goes into the click action, which runs long after this loop has
        // ended.
        const int numero = cat.numeroPagina;
        c.botao(std::string("Bnt") + cat.nome, &inicial, Chamar<MenuController>(m, "CategoriaCarro", [numero](MenuController& mc) {
                    mc.CategoriaCarro(numero);
                }));
        GameObject& pagina = c.filho(std::string("Pagina") + cat.nome, &canvas, false);
        m.spawnCarroMenu.*cat.pagina = pagina;
        // The whole catalogue is scanned once for each category, so buttons keep the catalogue's
        // order within a page, and a category without cars gives a page with only the back button.
        for (const ModeloCarro& modelo : catalogo.carros) {
            if (modelo.categoria != cat.categoria) continue;
            const int id = modelo.idCarro;
            c.botao("Bnt_" + modelo.nome, &pagina,
                    Chamar<MenuController>(m, "SelecionarVeiculo", [id](MenuController& mc) { mc.SelecionarVeiculo(id); }));
        }
        c.botao("BntVoltar", &pagina, Chamar<MenuController>(m, "PaginaInicial", [](MenuController& mc) { mc.PaginaInicial(); }));
    }
    // Trucks have no page of their own. The caminhao flag, not the category, decides what is
    // listed here.
    for (const ModeloCarro& modelo : catalogo.carros) {
        if (!modelo.caminhao) continue;
        const int id = modelo.idCarro;
        c.botao("Bnt_" + modelo.nome, &inicial,
                Chamar<MenuController>(m, "SelecionarVeiculo", [id](MenuController& mc) { mc.SelecionarVeiculo(id); }));
    }
    GameObject& garagem = c.filho("Garagem", &canvas);
    for (const Categoria& cat : kCategorias) {
        // The garage uses the holder numbering, not the page numbering: the Pickup button sends 4
        // here, while its button on the initial page sends 3.
        const int numero = cat.numeroHolder;
        c.botao(std::string("BntGaragem") + cat.nome, &garagem,
                Chamar<MenuController>(m, "EscolherCategoria", [numero](MenuController& mc) { mc.EscolherCategoria(numero); }));
    }
    m.bntSpawnCarro =
        c.botao("BntSpawnCarro", &canvas, Chamar<MenuController>(m, "SpawnCarro", [](MenuController& mc) { mc.SpawnCarro(); }), false)
            .gameObject();
    // Made hidden and with no action of its own; the controller only receives the object here.
    m.bntEditarCarro = c.botao("BntEditarCarro", &canvas, {}, false).gameObject();
}

// Makes six hidden skin buttons and hands them to the controller. The three arrays are parallel:
// index i must mean the same skin in each of them.
void ConstruirSkins(Construtor& c, MenuController& m, GameObject& canvas) {
    GameObject& grupo = c.filho("Skins", &canvas);
    ObjetoMenu* objetos[] = {&m.bntsSkins.skin0, &m.bntsSkins.skin1, &m.bntsSkins.skin2,
                             &m.bntsSkins.skin3, &m.bntsSkins.skin4, &m.bntsSkins.skin5};
    game::BotaoMenu* botoes[] = {&m.bntsSkins.bntSkin0, &m.bntsSkins.bntSkin1, &m.bntsSkins.bntSkin2,
                                 &m.bntsSkins.bntSkin3, &m.bntsSkins.bntSkin4, &m.bntsSkins.bntSkin5};
    // The first two entries are null because only skins 2 to 5 have an image field to fill.
    engine::Ref<engine::Image>* imagens[] = {nullptr, nullptr, &m.texturaBntSkin.bntSkin2, &m.texturaBntSkin.bntSkin3,
                                             &m.texturaBntSkin.bntSkin4, &m.texturaBntSkin.bntSkin5};
    for (int i = 0; i < 6; ++i) {
        // Button 0 returns to the original car and has a handler of its own. Buttons 1 to 5 pass
        // their index, so Skin3 calls MostrarSkin(3).
        auto acao = i == 0 ? Chamar<MenuController>(m, "MostrarCarroOriginal", [](MenuController& mc) { mc.MostrarCarroOriginal(); })
                           : Chamar<MenuController>(m, "MostrarSkin", [i](MenuController& mc) { mc.MostrarSkin(i); });
        engine::Button& b = c.botao("Skin" + std::to_string(i), &grupo, std::move(acao), false);
        *objetos[i] = b.gameObject();
        *botoes[i] = b;
        if (imagens[i]) *imagens[i] = b.image();
    }
    ConstruirMiniaturas(m.texturaBntSkin);
}

// Each row of the table gets a button and two face images, whether or not the content describes
// that character. The model is built only when the content has it.
void ConstruirPersonagens(Construtor& c, MenuController& m, const CatalogoPersonagens& personagens, GameObject& canvas,
                          GameObject& palco) {
    GameObject& painel = c.filho("PainelPersonagens", &canvas);
    m.personagem.painelPersonagens = painel;
    for (const Personagem& p : kPersonagens) {
        const int id = p.idPlayer;
        engine::Button& b = c.botao(std::string("Bnt") + p.nome, &painel,
                                    Chamar<MenuController>(m, "SelecionarPlayer", [id](MenuController& mc) { mc.SelecionarPlayer(id); }));
        m.personagem.*p.botao = b;
        m.personagem.*p.normal = engine::makeSprite(std::string("personagens/img") + p.nome);
        m.personagem.*p.selecionado = engine::makeSprite(std::string("personagens/img") + p.nome + "Selecionado");
        // The button starts with the unselected face; the selected one is only stored for the
        // controller.
        b.image()->sprite = m.personagem.*p.normal;

        const ModeloPersonagem* modelo = personagens.personagem(id);
        // Without a model in the content, the button stays and the model field keeps its default
        // value, so code that reads the field must allow for that.
        if (!modelo) continue;
        // Models are built inactive on the stage, so that nine characters do not stand there at
        // once.
        GameObject& o = c.filho(modelo->nome + "Menu", &palco, false);
        ConstruirPersonagem(o, *modelo, true);
        m.personagem.*p.modelo = o;
    }
}

// The flags fill the screen: the banner goes while they are up.
void ConstruirIdiomas(Construtor& c, MenuController& m, GameObject& canvas) {
    GameObject& o = c.filho("SetLanguages", &canvas);
    auto& idiomas = o.addComponent<game::SetLanguages>();
    GameObject& painel = c.filho("PainelEscolherIdioma", &canvas, false);
    idiomas.painelEscolherIdioma = painel;
    // The action keeps its own handle to the panel and tests it at each click, since the click
    // comes after this function has returned.
    idiomas.bntLanguage = c.botao("BntLanguage", &canvas, Chamar<MenuController>(m, "ShowHideBanner", [p = ObjetoMenu(painel)](MenuController& mc) {
        if (p) p->setActive(true);
        mc.ShowHideBanner(false);
    }));
    // One action, copied to each flag's button. It is added after the button's own action, so the
    // language is set and the panel hidden before the banner returns.
    const auto banner = Chamar<MenuController>(m, "ShowHideBanner", [](MenuController& mc) { mc.ShowHideBanner(true); });
    for (int i = 0; i < game::SetLanguages::kIdiomas; ++i) {
        const game::SetLanguages::Idioma& idioma = game::SetLanguages::Tabela(i);
        // The table gives both the sprite field and the language code, and the same code names the
        // image file and the button.
        idiomas.*idioma.bandeira = engine::makeSprite(std::string("bandeiras/") + idioma.codigo);
        c.botao(std::string("Bandeira_") + idioma.codigo, &painel,
                Chamar<game::SetLanguages>(idiomas, "SetLanguage", [i, p = ObjetoMenu(painel)](game::SetLanguages& s) {
                    s.SetLanguage(i);
                    if (p) p->setActive(false);
                }))
            .onClick.push_back(banner);
    }
}

// A player who follows a link comes back to the menu, not to an app-open ad.
std::function<void()> SemAnuncioNaVolta(MenuController& m, std::function<void()> link) {
    // Joins two actions into one. The advertisement is switched off before the link runs, because
    // opening the link may take the player out of the app at once. The link must not be empty:
    // calling an empty std::function throws.
    return [semAnuncio = Chamar<MenuController>(m, "MostrarOpenApp", [](MenuController& mc) { mc.MostrarOpenApp(false); }),
            link = std::move(link)] {
        semAnuncio();
        link();
    };
}

// Copies the configured addresses into the link component and makes a button for each. The
// component is returned because the news panel's update button uses it too.
game::AbrirLinksGeral& ConstruirLinks(Construtor& c, MenuController& m, const ConfiguracaoMenu& config,
                                      GameObject& canvas) {
    GameObject& o = c.filho("AbrirLinksGeral", &canvas);
    auto& links = o.addComponent<game::AbrirLinksGeral>();
    links.linkLoja = config.linkLoja;
    auto pagina = [](const PaginaExterna& p) { return game::AbrirLinksGeral::Pagina{p.url, p.pacote}; };
    links.grupoFas = pagina(config.grupoFas);
    links.canalVideos = pagina(config.canalVideos);
    links.perfilFotos = pagina(config.perfilFotos);
    links.servidorChat = pagina(config.servidorChat);
    links.videos = config.videos;
    using L = game::AbrirLinksGeral;
    // This helper captures local references and is used only while building. What stays in the
    // button is the finished action, which holds nothing local by reference.
    const auto link = [&](const std::string& botao, const char* handler, std::function<void(L&)> abrir) {
        c.botao(botao, &o, SemAnuncioNaVolta(m, Chamar<L>(links, handler, std::move(abrir))));
    };
    link("BntLoja", "IdentificarApp", [](L& l) { l.IdentificarApp(); });
    link("BntGrupoFas", "AbrirGrupoFas", [](L& l) { l.AbrirGrupoFas(); });
    link("BntCanalVideos", "AbrirCanalVideos", [](L& l) { l.AbrirCanalVideos(); });
    link("BntPerfilFotos", "AbrirPerfilFotos", [](L& l) { l.AbrirPerfilFotos(); });
    link("BntServidorChat", "AbrirServidorChat", [](L& l) { l.AbrirServidorChat(); });
    // Each button keeps its own copy of its address, numbered from BntVideo0. An empty list makes
    // no buttons.
    for (std::size_t i = 0; i < config.videos.size(); ++i)
        link("BntVideo" + std::to_string(i), "AbrirTYLink", [video = config.videos[i]](L& l) { l.AbrirTYLink(video); });
    return links;
}

// The update panel starts hidden and is handed to the news component. Its button uses the link
// component, so the links must be built first.
void ConstruirNoticias(Construtor& c, const ConfiguracaoMenu& config, GameObject& canvas,
                       game::AbrirLinksGeral& links) {
    GameObject& o = c.filho("NewsFeed", &canvas);
    auto& news = o.addComponent<game::NewsFeed>();
    news.identificadorLoja = config.identificadorLoja;
    news.newsFeed = c.texto("Noticias", &o);
    GameObject& painel = c.filho("PainelAttJogo", &o, false);
    c.botao("BntAtualizar", &painel, Chamar<game::AbrirLinksGeral>(links, "IdentificarApp", [](game::AbrirLinksGeral& l) {
                l.IdentificarApp();
            }));
    news.painelAttJogo = painel;
}

// Sets up the loading component with the map as its target. The caller passes the result to the
// lobby, which starts the load when a room is joined.
game::LoadingBarScript& ConstruirCarregamento(Construtor& c, GameObject& canvas) {
    GameObject& o = c.filho("LoadingBarScript", &canvas);
    auto& loading = o.addComponent<game::LoadingBarScript>();
    loading.LoadingSceneName = kCenaMapaNovo;
    loading.menu = kReferenciaMenu;
    // Only the bar and its percentage sit in the hidden panel. Texto1 and the cache button hang
    // from the outer object, so hiding the panel leaves them in view.
    GameObject& painel = c.filho("PanelLoading", &o, false);
    loading.panelLoading = painel;
    auto& barra = c.filho("LoadingBar", &painel).addComponent<engine::Image>();
    // An empty bar matches the "0%" the text starts with.
    barra.fillAmount = 0;
    loading.loadingBar = barra;
    loading.loadingText = c.texto("LoadingText", &painel, "0%");
    loading.texto1 = c.texto("Texto1", &o);
    c.botao("BntLimparCache", &o,
            Chamar<game::LoadingBarScript>(loading, "LimparCacheJogo", [](game::LoadingBarScript& l) { l.LimparCacheJogo(); }));
    return loading;
}

}  // namespace

// The position in the list is the car's identifier. With cars 1 and 3 alone the list has four
// entries, and 0 and 2 are empty strings. A truck's identifier can leave such a gap too. If two
// cars share an identifier, the later name replaces the earlier one.
std::vector<std::string> NomeCarros(const Catalogo& catalogo) {
    std::vector<std::string> nomes;
    for (const ModeloCarro& m : catalogo.carros) {
        if (m.caminhao) continue;
        // The identifier must not be negative: the cast would turn it into a huge size for the
        // resize below.
        const auto id = static_cast<std::size_t>(m.idCarro);
        if (nomes.size() <= id) nomes.resize(id + 1);
        nomes[id] = m.nome;
    }
    return nomes;
}

// Trucks are numbered by their order in the catalogue, not by identifier: the first one is at 0
// whatever its idCarro. Reordering the trucks in the catalogue changes these positions.
std::vector<std::string> NomeCaminhao(const Catalogo& catalogo) {
    std::vector<std::string> nomes;
    for (const ModeloCarro& m : catalogo.carros)
        if (m.caminhao) nomes.push_back(m.nome);
    return nomes;
}

// Makes the shared controllers first, then the canvas for the interface and the stage for the
// models, and then lets each helper fill its part of the menu controller.
void ConstruirCenaMenu(engine::World& mundo, const ConteudoJogo& conteudo) {
    engine::World::Scope scope(mundo);
    mundo.scenes().build("CenaMenu", [&](GameObject& raiz) {
        CriarSaveController(mundo);
        // The preview car loads its wheels and muffles its music like any car.
        CriarRodasController(mundo, conteudo.catalogo);
        CriarMixerControllerSOM(mundo);
        Construtor c{raiz};
        GameObject& canvas = c.filho("CanvasMenu");
        GameObject& palco = c.filho("Palco");
        // Components start in the order they were made: the ad controller is there
        // (from the first launch on) when the menu starts and allows the app-open ad.
        ConstruirAnuncios(canvas, false);
        // Kept because the workshop needs the menu music's audio source, which must therefore
        // exist before the workshop is built.
        game::OpceosController& opcoes = ConstruirOpcoesEMusica(canvas, false);

        auto& m = c.filho("MenuController").addComponent<MenuController>();
        // The name lists are set before the helpers run and come from the same catalogue as the
        // buttons.
        m.nomeCarros = NomeCarros(conteudo.catalogo);
        m.nomeCaminhao = NomeCaminhao(conteudo.catalogo);
        m.appVersion = c.texto("AppVersion", &canvas);
        m.qtdPlayersOn = c.filho("QtdPlayersOn", &canvas, false);
        m.carroInicial = c.filho("CarroInicial", &palco);
        // The holders start hidden, one for each category, while CarroInicial is left active.
        for (const Categoria& cat : kCategorias) m.*cat.holder = c.filho(std::string("Holder") + cat.nome, &palco, false);

        ConstruirCatalogo(c, m, conteudo.catalogo, canvas);
        ConstruirSkins(c, m, canvas);
        ConstruirOficina(canvas, m, conteudo, *opcoes.musicMenu.audioSource);
        ConstruirPersonagens(c, m, conteudo.personagens, canvas, palco);
        ConstruirLojaDeRoupa(canvas, conteudo.personagens);
        // The reference is kept so that a second action can be added once the lobby exists.
        engine::Button& jogar =
            c.botao("BntJogar", &canvas, Chamar<MenuController>(m, "Jogar", [](MenuController& mc) { mc.Jogar(); }));
        c.botao("BntMostrarQtdPlayers", &canvas,
                Chamar<MenuController>(m, "MostrarQtdPlayer", [](MenuController& mc) { mc.MostrarQtdPlayer(); }));
        c.botao("BntSair", &canvas, Chamar<MenuController>(m, "Sair", [](MenuController& mc) { mc.Sair(); }));

        ConstruirIdiomas(c, m, canvas);
        game::AbrirLinksGeral& links = ConstruirLinks(c, m, conteudo.menu, canvas);
        ConstruirNoticias(c, conteudo.menu, canvas, links);
        // The loading screen must come before the lobby, which takes it by reference.
        game::LoadingBarScript& loading = ConstruirCarregamento(c, canvas);
        // Playing goes on in the lobby.
        GameObject& lobby = ConstruirLobby(canvas, loading);
        // Runs in addition to the controller's Jogar, not in place of it. The handle is tested
        // because the click happens long after the build.
        jogar.onClick.push_back([area = ObjetoMenu(lobby)] {
            if (area) area->setActive(true);
        });
    });
}

}  // namespace scenes
