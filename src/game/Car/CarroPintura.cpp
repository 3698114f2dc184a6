// Carro: paint, wheel paint, glass, headlights, decals, interior, door linings and dirt.

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Car/CarroReplicacao.h"
#include "game/Persistence/SaveController.h"

namespace game {

namespace {

// The wait the menu gives invoke before a skin, decal or interior is applied. The delayed step
// reads the car's fields when it runs, so a value changed during the wait is the one used.
constexpr double kEsperaMenu = 0.1;

}  // namespace

void Carro::MudarCorCarro() {
    if (modoMenu()) {
        invoke("MudarCorCarroAplicar", kEsperaMenu, [this] { MudarCorCarroAplicar(); });
    } else if (isMine) {
        // The colour travels as the three-component vector, together with gloss, metallic and skin
        // number, because the apply step needs all of them to choose between paint and skin.
        replicacao::Enviar(netView.get(), chamadas::kMudarCorCarro, carro.vectorCorCarro,
                     carro.corCarro_Glossiness, carro.corCarro_Metallic, carroSkin.numSkin);
    }
}

// Skin 0 means plain paint. Any other number is an index into skinsTextura, whose texture is
// loaded and put on in a callback, so that branch returns before the body material has changed.
void Carro::MudarCorCarroAplicar() {
    const std::int32_t skin = carroSkin.numSkin;
    if (skin != 0) {
        // The index is checked before any flag or item changes, so a number outside the list
        // leaves the car looking as it did.
        if (!IndiceValido(carroSkin.skinsTextura, skin)) {
            IndiceForaDaLista("skin", skin);
            return;
        }
        carroSkin.policiaAtiva = false;
        carroSkin.ambulanciaAtiva = false;
        // Entry 0 belongs to skin 2 and entry 4 to skin 6, hence the n - 2 below. Skin 3 turns on
        // entry 1 and hides the other four, while skin 1 has no item and hides all five.
        const Objeto* itens[] = {&carroSkin.skin2Item, &carroSkin.skin3Item, &carroSkin.skin4Item,
                                 &carroSkin.skin5Item, &carroSkin.skin6Item};
        if (skin <= 6)
            for (int n = 2; n <= 6; ++n)
                if (*itens[n - 2]) (*itens[n - 2])->setActive(n == skin);
        // The active flags were cleared above and come back only for these skins, and only if the
        // car has the matching equipment flag. They are set before the siren value is passed on.
        if (skin == 2 || skin == 3) carroSkin.policiaAtiva = carroSkin.policia;
        if (skin == 5) carroSkin.ambulanciaAtiva = carroSkin.ambulancia;
        // The bar this skin shows takes the siren as it stands.
        LigarGiroFlexAplicar(carroSkin.valorGiroFlex);
        // The callback works through the car it is handed and reads gloss and metallic when the
        // texture arrives, so it uses the values current then.
        CarregarTextura(carroSkin.skinsTextura[skin], &Carro::OperationHandleSkin,
                        [](Carro& c, const engine::TexturePtr& textura) {
                            c.SetMaterialCarro([&](engine::Material& m) {
                                m.setColor("_CorVeiculo", Color::white());
                                m.setTexture("_Skin", textura);
                                m.setFloat("_Brilho", c.carro.corCarro_Glossiness);
                                m.setFloat("_Metalico", c.carro.corCarro_Metallic);
                            });
                            // The material is white under a skin, but the vector takes the real
                            // paint from corCarro. A later MudarCorCarro therefore sends the
                            // player's colour and not white.
                            c.carro.vectorCorCarro = c.carro.corCarro.rgb();
                            c.world().log().info("CARREGADA TEXTURA");
                        });
        return;
    }
    DescartarCargas(&Carro::OperationHandleSkin);
    if (OperationHandleSkin.isValid()) {
        world().log().info("DESCARREGOU A TEXTURA DA SKIN QUANDO TIROU A SKIN DO CARRO");
        LiberarHandle(&Carro::OperationHandleSkin);
    }
    // corCarro was left alone while the skin was on, so the earlier paint can be put back from it.
    SetMaterialCarro([&](engine::Material& m) {
        m.setTexture("_Skin", nullptr);
        m.setColor("_CorVeiculo", carro.corCarro);
    });
    // No item belongs to skin 0, so each of the five that exists is hidden.
    for (const Objeto* item : {&carroSkin.skin2Item, &carroSkin.skin3Item, &carroSkin.skin4Item,
                               &carroSkin.skin5Item, &carroSkin.skin6Item})
        if (*item) (*item)->setActive(false);
    carroSkin.policiaAtiva = carroSkin.ambulanciaAtiva = false;
    // Passed on after the items are hidden and the active flags cleared, so the siren is handled
    // with the state of a car that has no skin.
    LigarGiroFlexAplicar(carroSkin.valorGiroFlex);
    SetMaterialCarro([&](engine::Material& m) {
        m.setFloat("_Brilho", carro.corCarro_Glossiness);
        m.setFloat("_Metalico", carro.corCarro_Metallic);
    });
    carro.vectorCorCarro = carro.corCarro.rgb();
}

void Carro::MudarCorVidro() {
    // The vector has room for red, green and blue only, so the glass opacity travels beside it as
    // alfaVidro.
    if (modoMenu())
        MudarCorVidroAplicar();
    else if (isMine)
        replicacao::Enviar(netView.get(), chamadas::kMudarCorVidro, carro.vectorCorVidro, carro.alfaVidro);
}

void Carro::MudarCorVidroAplicar() {
    // The trailing 1 picks the material slot that holds the glass. The colour set here includes
    // its alpha, while the vector refreshed on the next line drops it.
    SetMaterialCarro([&](engine::Material& m) { m.setColor(carro.corVidro); }, 1);
    carro.vectorCorVidro = carro.corVidro.rgb();
}

void Carro::MudarCorFarol() {
    if (modoMenu())
        MudarCorFarolAplicar();
    else if (isMine)
        replicacao::Enviar(netView.get(), chamadas::kMudarCorFarol, sinalizadores.vectorCorFarol);
}

void Carro::MudarCorFarolAplicar() {
    // The headlight colour goes to the vehicle controller and not to a material, so without a
    // controller there is nothing to change.
    if (auto* controlador = carro.controladorVeiculo.get()) controlador->headlightColor = sinalizadores.corFarolCarro;
}

void Carro::ColocarDecalqueCarro(std::int32_t value) {
    if (modoMenu()) {
        if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.decalque, value);
        // The number must be stored before the apply step runs, because that step takes no
        // argument and reads it from here.
        texturaCarro.numDecalqueCarro = value;
        invoke("ColocarDecalqueCarroAplicar", kEsperaMenu, [this] { ColocarDecalqueCarroAplicar(); });
    } else if (isMine) {
        texturaCarro.numDecalqueCarro = value;
        replicacao::Enviar(netView.get(), chamadas::kColocarDecalqueCarro, value);
    }
}

void Carro::ColocarDecalqueCarroAplicar() {
    const std::int32_t decalque = texturaCarro.numDecalqueCarro;
    // 0 means no decal, so entry 0 of the reference list is not loaded here. Both the shader
    // switch and the texture are cleared.
    if (decalque == 0) {
        DescartarCargas(&Carro::OperationHandleObjectDecalquesCarros);
        LiberarHandle(&Carro::OperationHandleObjectDecalquesCarros);
        SetMaterialCarro([](engine::Material& m) {
            m.setFloat("_DecalquesOn", 0);
            m.setTexture("_Decalque", nullptr);
        });
        return;
    }
    if (!IndiceValido(texturaCarro.texturaDecalqueReference, decalque)) {
        IndiceForaDaLista("decal", decalque);
        return;
    }
    // The switch and the texture are set together in the callback, so the decal already shown
    // stays until the new one has loaded.
    CarregarTextura(texturaCarro.texturaDecalqueReference[decalque], &Carro::OperationHandleObjectDecalquesCarros,
                    [](Carro& c, const engine::TexturePtr& textura) {
                        c.SetMaterialCarro([&](engine::Material& m) {
                            m.setFloat("_DecalquesOn", 1);
                            m.setTexture("_Decalque", textura);
                        });
                        // The tint goes through the request and not straight to the apply step: in
                        // the menu it is applied at once, on the owning copy it is sent, and on
                        // other copies this line does nothing.
                        c.MudarCorDecalqueCarro();
                    });
}

void Carro::MudarCorDecalqueCarro() {
    if (modoMenu())
        MudarCorDecalqueCarroAplicar();
    else if (isMine)
        replicacao::Enviar(netView.get(), chamadas::kMudarCorDecalqueCarro, texturaCarro.vectorCorDecalqueCarro);
}

void Carro::MudarCorDecalqueCarroAplicar() {
    SetMaterialCarro([&](engine::Material& m) { m.setColor("_CorDecalque01", texturaCarro.corDecalqueCarro); });
    // The vector is refreshed from the colour so that the next request sends what is now on the
    // car.
    texturaCarro.vectorCorDecalqueCarro = texturaCarro.corDecalqueCarro.rgb();
}

void Carro::ColocarTexturaCarro(std::int32_t value) {
    if (modoMenu()) {
        texturaCarro.numTexturaCarro = value;
        invoke("ColocarTexturaCarroAplicar", kEsperaMenu, [this] { ColocarTexturaCarroAplicar(); });
    } else if (isMine) {
        texturaCarro.numTexturaCarro = value;
        replicacao::Enviar(netView.get(), chamadas::kColocarTexturaCarro, value);
    }
}

// One number picks from two lists, the interior texture and the door lining texture. Here 0 is an
// ordinary entry, not a way to remove the interior.
void Carro::ColocarTexturaCarroAplicar() {
    const std::int32_t interior = texturaCarro.numTexturaCarro;
    if (!IndiceValido(texturaCarro.texturaCarroReference, interior)) {
        IndiceForaDaLista("interior", interior);
        return;
    }
    CarregarTextura(texturaCarro.texturaCarroReference[interior], &Carro::OperationHandleObjectTextureCarro,
                    [](Carro& c, const engine::TexturePtr& textura) {
                        c.SetMaterialCarro([&](engine::Material& m) { m.setTexture("_Textura", textura); });
                        // The steering wheel has a renderer of its own, so it has to be given the
                        // same texture separately.
                        if (c.carro.volante) c.carro.volante->material(0).setTexture("_Textura", textura);
                    });
    // The tow truck takes the interior texture only, and its lining list is not consulted.
    if (ehCaminhao()) return;
    // By now the interior load has been requested, so a number missing from the lining list stops
    // only the linings.
    if (!IndiceValido(texturaCarro.texturaForroReference, interior)) {
        IndiceForaDaLista("lining texture", interior);
        return;
    }
    CarregarTextura(texturaCarro.texturaForroReference[interior], &Carro::OperationHandleObjectForroCarro,
                    [](Carro& c, const engine::TexturePtr& textura) {
                        std::vector<Objeto> holders{c.portas.forrosL, c.portas.forrosR};
                        // The list is built when the texture arrives. The rear holders join it
                        // only on a car with four doors.
                        if (c.portas.qtdPortas == 4) {
                            holders.push_back(c.portas.forrosL02);
                            holders.push_back(c.portas.forrosR02);
                        }
                        for (const Objeto& holder : holders) {
                            if (!holder || holder->transform().childCount() == 0) continue;
                            // Only the lining at child 0 takes this texture. Those at child 1 and
                            // above keep the one they have.
                            auto* r = holder->transform().child(0).gameObject().getComponent<engine::Renderer>();
                            if (r) r->material(0).setMainTexture(textura);
                        }
                    });
}

namespace {

// A holder that is not there (the rear doors of a two-door car) has nothing to show.
bool TemForro(const Objeto& holder, std::int32_t escolhido) {
    return !holder || (escolhido >= 0 && static_cast<std::size_t>(escolhido) < holder->transform().childCount());
}

// The caller must have passed the choice through TemForro first, since the last line asks for that
// child without checking it. Hiding comes before showing because the chosen lining is among those
// hidden.
void MostrarForro(const Objeto& holder, std::int32_t qtdForros, std::int32_t escolhido) {
    if (!holder) return;
    auto& t = holder->transform();
    // qtdForros is the highest lining index and not a count, hence the <=: with 2, children 0, 1
    // and 2 are hidden. The childCount test stops the loop when a holder has fewer.
    for (std::int32_t i = 0; i <= qtdForros && static_cast<std::size_t>(i) < t.childCount(); ++i)
        t.child(static_cast<std::size_t>(i)).gameObject().setActive(false);
    t.child(static_cast<std::size_t>(escolhido)).gameObject().setActive(true);
}

}  // namespace

void Carro::AceitarQtdForros(std::int32_t qtdForros) {
    // The front left holder sets the limit: with 4 children local is 3, so 0 to 3 are accepted and
    // 4 is refused. Without that holder local is -1 and every value is refused. A refusal keeps
    // the stored number.
    const std::int32_t local =
        portas.forrosL ? static_cast<std::int32_t>(portas.forrosL->transform().childCount()) - 1 : -1;
    if (qtdForros < 0 || qtdForros > local) {
        IndiceForaDaLista("lining count", qtdForros);
        return;
    }
    portas.qtdForros = qtdForros;
}

void Carro::MudarForroPortaFrente(std::int32_t numForro) {
    // The test comes before the selection and the save, so a copy that is neither in the menu nor
    // the owner changes neither.
    if (!modoMenu() && !isMine) return;
    portas.forroFrenteSelecionado = numForro;
    if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.forroPortaFrente, numForro);
    if (modoMenu())
        MudarForroPortaFrenteAplicar();
    else
        replicacao::Enviar(netView.get(), chamadas::kMudarForroPortaFrente, portas.forroFrenteSelecionado,
                     portas.qtdForros);
}

void Carro::MudarForroPortaFrenteAplicar() {
    const std::int32_t forro = portas.forroFrenteSelecionado;
    // Both sides are checked before either is touched, so a number only one holder has cannot
    // leave the two doors with different linings.
    if (!TemForro(portas.forrosL, forro) || !TemForro(portas.forrosR, forro)) {
        IndiceForaDaLista("front lining", forro);
        return;
    }
    MostrarForro(portas.forrosL, portas.qtdForros, forro);
    MostrarForro(portas.forrosR, portas.qtdForros, forro);
}

void Carro::MudarForroPortaTras(std::int32_t numForro) {
    if (!modoMenu() && !isMine) return;
    portas.forroTrasSelecionado = numForro;
    if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.forroPortaTras, numForro);
    if (modoMenu())
        MudarForroPortaTrasAplicar();
    else
        replicacao::Enviar(netView.get(), chamadas::kMudarForroPortaTras, portas.forroTrasSelecionado,
                     portas.qtdForros);
}

void Carro::MudarForroPortaTrasAplicar() {
    const std::int32_t forro = portas.forroTrasSelecionado;
    // On a car without rear holders both tests pass and MostrarForro returns at once, so the call
    // has no effect and logs nothing.
    if (!TemForro(portas.forrosL02, forro) || !TemForro(portas.forrosR02, forro)) {
        IndiceForaDaLista("rear lining", forro);
        return;
    }
    // The rear doors use the same highest index as the front ones, since there is a single
    // qtdForros for the car.
    MostrarForro(portas.forrosL02, portas.qtdForros, forro);
    MostrarForro(portas.forrosR02, portas.qtdForros, forro);
}

void Carro::MudarCorRoda() {
    if (modoMenu())
        MudarCorRodaAplicar();
    else if (isMine)
        replicacao::Enviar(netView.get(), chamadas::kMudarCorRoda, rodas.vectorCorRoda, rodas.corRoda_Glossiness,
                     rodas.corRoda_Metallic, rodas.rodaSelecionada);
}

void Carro::MudarCorRodaAplicar() {
    // Each full-detail wheel gets colour, gloss and metallic, and an empty slot is skipped so the
    // remaining wheels are still painted.
    for (const auto& roda : rodas.skineedMeshRendererRodas) {
        if (!roda) continue;
        engine::Material& m = roda->material(0);
        m.setColor("_CorRoda", rodas.corRoda);
        m.setFloat("_Brilho", rodas.corRoda_Glossiness);
        m.setFloat("_Metalico", rodas.corRoda_Metallic);
    }
    // The low-detail wheels take the colour only. Their gloss and metallic stay as they are.
    for (const auto& lod : rodas.meshRendererRodasLod)
        if (lod) lod->material(0).setColor("_CorRoda", rodas.corRoda);
    rodas.vectorCorRoda = rodas.corRoda.rgb();
}

// Dirt -----------------------------------------------------------------------------

// Only the phone that owns the car's view makes it dirty or clean, whatever its mode.
// The level moves in small steps but travels only once it has moved by a
// noticeable amount, or reached its end: a car drifting on dirt sends a call every
// few seconds, not every frame. A step at the end would only be clamped back.
void Carro::SujarCarro() {
    if (!isMine || carro.valorsujeira >= 1) return;
    const float antes = carro.valorsujeira;
    carro.valorsujeira += kPassoSujeira;
    // The level may now be past 1. It is sent like that, and the last argument forces the send at
    // the end of the range even if the change since the last one is small.
    EnviarSujeira(chamadas::kSujarCarro, antes, carro.valorsujeira >= 1);
}

void Carro::LimparCarro() {
    if (!isMine || carro.valorsujeira <= 0) return;
    const float antes = carro.valorsujeira;
    // The mirror of SujarCarro: the step goes down, may pass below 0, and reaching 0 forces the
    // send.
    carro.valorsujeira -= kPassoSujeira;
    EnviarSujeira(chamadas::kLimparCarro, antes, carro.valorsujeira <= 0);
}

void Carro::EnviarSujeira(const replicacao::Chamada<Carro, float>& chamada, float antes, bool noFim) {
    // Before anything is sent, every phone shows the level the model starts with.
    if (!sujeiraEnviada_) sujeiraEnviada_ = antes;
    // Half a step of slack: ten steps of a float never add up to exactly the threshold.
    if (!noFim && std::abs(carro.valorsujeira - *sujeiraEnviada_) < kLimiarEnvioSujeira - kPassoSujeira / 2) return;
    // The reference level moves only when the send succeeds. After a failed one, the next step is
    // still measured against the last level that went out.
    if (replicacao::Enviar(netView.get(), chamada, carro.valorsujeira)) sujeiraEnviada_ = carro.valorsujeira;
}

// The clamp follows the application: one step may show up to a step beyond the range.
void Carro::SujarCarroAplicar() {
    // The level is read from valorsujeira, so it must be stored before this runs.
    AplicarSujeira();
    carro.valorsujeira = std::min(carro.valorsujeira, 1.0f);
}

void Carro::LimparCarroAplicar() {
    AplicarSujeira();
    carro.valorsujeira = std::max(carro.valorsujeira, 0.0f);
}

void Carro::AplicarSujeira() {
    const float sujeira = carro.valorsujeira;
    // Slots 0 and 1 are set separately so that the glass in slot 1 gets dirty along with the body.
    for (std::size_t material : {0u, 1u})
        SetMaterialCarro([&](engine::Material& m) { m.setFloat("_Sujar", sujeira); }, material);
    // Both wheel sets take the same level, so a wheel does not turn clean when the other detail
    // level is drawn.
    for (const auto* lista : {&rodas.skineedMeshRendererRodas, &rodas.meshRendererRodasLod})
        for (const auto& roda : *lista)
            if (roda) roda->material(0).setFloat("_Sujar", sujeira);
}

void Carro::ControleSujeiraCarro() {
    SetMaterialCarro([&](engine::Material& m) { m.setFloat("_ControleSujoCarros", carro.controlesujeira); });
}

void Carro::LigarDesligarShaderCarro(bool value) {
    const std::int32_t id = carro.idCarro;
    // Only these three car ids have the value written. For any other car the call ends before
    // touching a material.
    if (id != 35 && id != 37 && id != 39) return;
    SetMaterialCarro([&](engine::Material& m) { m.setFloat("_LigarCarro", value ? 1.0f : 0.0f); });
}

}  // namespace game
