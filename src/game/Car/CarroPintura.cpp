// Carro: paint, glass, headlights, decals, interior and door linings.

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Car/CarroWire.h"
#include "game/Persistence/SaveController.h"

namespace game {

using net::RpcTarget;

namespace {

constexpr double kEsperaMenu = 0.1;

}  // namespace

void Carro::MudarCorCarro() {
    if (modoMenu()) {
        invoke("MudarCorCarroAplicar", kEsperaMenu, [this] { MudarCorCarroAplicar(); });
    } else if (isMine) {
        netView->rpc(wire::kMudarCorCarroNetwork, RpcTarget::AllBuffered, carro.vectorCorCarro,
                     carro.corCarro_Glossiness, carro.corCarro_Metallic, carroSkin.numSkin);
    }
}

void Carro::MudarCorCarroAplicar() {
    const std::int32_t skin = carroSkin.numSkin;
    if (skin != 0) {
        carroSkin.policiaAtiva = false;
        carroSkin.ambulanciaAtiva = false;
        const Objeto* itens[] = {&carroSkin.skin2Item, &carroSkin.skin3Item, &carroSkin.skin4Item,
                                 &carroSkin.skin5Item, &carroSkin.skin6Item};
        if (skin <= 6)
            for (int n = 2; n <= 6; ++n)
                if (*itens[n - 2]) (*itens[n - 2])->setActive(n == skin);
        if (skin == 2 || skin == 3) carroSkin.policiaAtiva = carroSkin.policia;
        if (skin == 5) carroSkin.ambulanciaAtiva = carroSkin.ambulancia;
        if (!IndiceValido(carroSkin.skinsTextura, skin)) {
            world().log().info("skin " + std::to_string(skin) + " not in this car's list");
            return;
        }
        CarregarTextura(carroSkin.skinsTextura[skin], &Carro::OperationHandleSkin,
                        [](Carro& c, const engine::TexturePtr& textura) {
                            c.SetMaterialCarro([&](engine::Material& m) {
                                m.setColor("_CorVeiculo", Color::white());
                                m.setTexture("_Skin", textura);
                                m.setFloat("_Brilho", c.carro.corCarro_Glossiness);
                                m.setFloat("_Metalico", c.carro.corCarro_Metallic);
                            });
                            c.carro.vectorCorCarro = c.carro.corCarro.rgb();
                            c.world().log().info("CARREGADA TEXTURA");
                        });
        return;
    }
    if (OperationHandleSkin.isValid()) {
        world().log().info("DESCARREGOU A TEXTURA DA SKIN QUANDO TIROU A SKIN DO CARRO");
        LiberarHandle(&Carro::OperationHandleSkin);
    }
    SetMaterialCarro([&](engine::Material& m) {
        m.setTexture("_Skin", nullptr);
        m.setColor("_CorVeiculo", carro.corCarro);
    });
    for (const Objeto* item : {&carroSkin.skin2Item, &carroSkin.skin3Item, &carroSkin.skin4Item,
                               &carroSkin.skin5Item, &carroSkin.skin6Item})
        if (*item) (*item)->setActive(false);
    carroSkin.policiaAtiva = carroSkin.ambulanciaAtiva = false;
    SetMaterialCarro([&](engine::Material& m) {
        m.setFloat("_Brilho", carro.corCarro_Glossiness);
        m.setFloat("_Metalico", carro.corCarro_Metallic);
    });
    carro.vectorCorCarro = carro.corCarro.rgb();
}

void Carro::MudarCorVidro() {
    if (modoMenu())
        MudarCorVidroAplicar();
    else if (isMine)
        netView->rpc(wire::kMudarCorVidroNetwork, RpcTarget::AllBuffered, carro.vectorCorVidro, carro.alfaVidro);
}

void Carro::MudarCorVidroAplicar() {
    SetMaterialCarro([&](engine::Material& m) { m.setColor(carro.corVidro); }, 1);
    carro.vectorCorVidro = carro.corVidro.rgb();
}

void Carro::MudarCorFarol() {
    if (modoMenu())
        MudarCorFarolAplicar();
    else if (isMine)
        netView->rpc(wire::kMudarCorFarolAplicarNetwork, RpcTarget::AllBuffered, sinalizadores.vectorCorFarol);
}

void Carro::MudarCorFarolAplicar() {
    if (auto* controlador = carro.controladorVeiculo.get()) controlador->headlightColor = sinalizadores.corFarolCarro;
}

void Carro::ColocarDecalqueCarro(std::int32_t value) {
    if (modoMenu()) {
        if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.decalque, value);
        texturaCarro.numDecalqueCarro = value;
        invoke("ColocarDecalqueCarroAplicar", kEsperaMenu, [this] { ColocarDecalqueCarroAplicar(); });
    } else if (isMine) {
        texturaCarro.numDecalqueCarro = value;
        netView->rpc(wire::kColocarDecalqueCarroNetwork, RpcTarget::AllBuffered, value);
    }
}

void Carro::ColocarDecalqueCarroAplicar() {
    const std::int32_t decalque = texturaCarro.numDecalqueCarro;
    if (decalque == 0) {
        LiberarHandle(&Carro::OperationHandleObjectDecalquesCarros);
        SetMaterialCarro([](engine::Material& m) {
            m.setFloat("_DecalquesOn", 0);
            m.setTexture("_Decalque", nullptr);
        });
        return;
    }
    if (!IndiceValido(texturaCarro.texturaDecalqueReference, decalque)) {
        world().log().info("decal " + std::to_string(decalque) + " not in this car's list");
        return;
    }
    CarregarTextura(texturaCarro.texturaDecalqueReference[decalque], &Carro::OperationHandleObjectDecalquesCarros,
                    [](Carro& c, const engine::TexturePtr& textura) {
                        c.SetMaterialCarro([&](engine::Material& m) {
                            m.setFloat("_DecalquesOn", 1);
                            m.setTexture("_Decalque", textura);
                        });
                        c.MudarCorDecalqueCarro();
                    });
}

void Carro::MudarCorDecalqueCarro() {
    if (modoMenu())
        MudarCorDecalqueCarroAplicar();
    else if (isMine)
        netView->rpc(wire::kMudarCorDecalqueCarroNetwork, RpcTarget::AllBuffered, texturaCarro.vectorCorDecalqueCarro);
}

void Carro::MudarCorDecalqueCarroAplicar() {
    SetMaterialCarro([&](engine::Material& m) { m.setColor("_CorDecalque01", texturaCarro.corDecalqueCarro); });
    texturaCarro.vectorCorDecalqueCarro = texturaCarro.corDecalqueCarro.rgb();
}

void Carro::ColocarTexturaCarro(std::int32_t value) {
    if (modoMenu()) {
        texturaCarro.numTexturaCarro = value;
        invoke("ColocarTexturaCarroAplicar", kEsperaMenu, [this] { ColocarTexturaCarroAplicar(); });
    } else if (isMine) {
        texturaCarro.numTexturaCarro = value;
        netView->rpc(wire::kColocarTexturaCarroNetwork, RpcTarget::AllBuffered, value);
    }
}

void Carro::ColocarTexturaCarroAplicar() {
    const std::int32_t interior = texturaCarro.numTexturaCarro;
    if (!IndiceValido(texturaCarro.texturaCarroReference, interior)) {
        world().log().info("interior " + std::to_string(interior) + " not in this car's list");
        return;
    }
    CarregarTextura(texturaCarro.texturaCarroReference[interior], &Carro::OperationHandleObjectTextureCarro,
                    [](Carro& c, const engine::TexturePtr& textura) {
                        c.SetMaterialCarro([&](engine::Material& m) { m.setTexture("_Textura", textura); });
                        if (c.carro.volante) c.carro.volante->material(0).setTexture("_Textura", textura);
                    });
    if (ehCaminhao() || !IndiceValido(texturaCarro.texturaForroReference, interior)) return;
    CarregarTextura(texturaCarro.texturaForroReference[interior], &Carro::OperationHandleObjectForroCarro,
                    [](Carro& c, const engine::TexturePtr& textura) {
                        std::vector<Objeto> holders{c.portas.forrosL, c.portas.forrosR};
                        if (c.portas.qtdPortas == 4) {
                            holders.push_back(c.portas.forrosL02);
                            holders.push_back(c.portas.forrosR02);
                        }
                        for (const Objeto& holder : holders) {
                            if (!holder || holder->transform().childCount() == 0) continue;
                            auto* r = holder->transform().child(0).gameObject().getComponent<engine::Renderer>();
                            if (r) r->material(0).setMainTexture(textura);
                        }
                    });
}

namespace {

void MostrarForro(const Objeto& holder, std::int32_t qtdForros, std::int32_t escolhido) {
    if (!holder) return;
    auto& t = holder->transform();
    for (std::int32_t i = 0; i <= qtdForros && static_cast<std::size_t>(i) < t.childCount(); ++i)
        t.child(static_cast<std::size_t>(i)).gameObject().setActive(false);
    if (escolhido >= 0 && static_cast<std::size_t>(escolhido) < t.childCount())
        t.child(static_cast<std::size_t>(escolhido)).gameObject().setActive(true);
}

}  // namespace

void Carro::MudarForroPortaFrente(std::int32_t numForro) {
    if (!modoMenu() && !isMine) return;
    portas.forroFrenteSelecionado = numForro;
    if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.forroPortaFrente, numForro);
    if (modoMenu())
        MudarForroPortaFrenteAplicar();
    else
        netView->rpc(wire::kMudarForroPortaFrenteNetwork, RpcTarget::AllBuffered, portas.forroFrenteSelecionado,
                     portas.qtdForros);
}

void Carro::MudarForroPortaFrenteAplicar() {
    MostrarForro(portas.forrosL, portas.qtdForros, portas.forroFrenteSelecionado);
    MostrarForro(portas.forrosR, portas.qtdForros, portas.forroFrenteSelecionado);
}

void Carro::MudarForroPortaTras(std::int32_t numForro) {
    if (!modoMenu() && !isMine) return;
    portas.forroTrasSelecionado = numForro;
    if (saveController) saveController->SetPeca(carro.idCarro, saveController->Peca.forroPortaTras, numForro);
    if (modoMenu())
        MudarForroPortaTrasAplicar();
    else
        netView->rpc(wire::kMudarForroPortaTrasNetwork, RpcTarget::AllBuffered, portas.forroTrasSelecionado,
                     portas.qtdForros);
}

void Carro::MudarForroPortaTrasAplicar() {
    MostrarForro(portas.forrosL02, portas.qtdForros, portas.forroTrasSelecionado);
    MostrarForro(portas.forrosR02, portas.qtdForros, portas.forroTrasSelecionado);
}

void Carro::ControleSujeiraCarro() {
    SetMaterialCarro([&](engine::Material& m) { m.setFloat("_ControleSujoCarros", carro.controlesujeira); });
}

void Carro::LigarDesligarShaderCarro(bool value) {
    const std::int32_t id = carro.idCarro;
    if (id != 35 && id != 37 && id != 39) return;
    SetMaterialCarro([&](engine::Material& m) { m.setFloat("_LigarCarro", value ? 1.0f : 0.0f); });
}

}  // namespace game
