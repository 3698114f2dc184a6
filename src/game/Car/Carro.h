#pragma once
// The customisable car: its whole state in plain records, its three modes (menu
// preview, own car, another player's copy), its start-up from the save store, and
// the release of what it loaded.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/Car/CarroRecords.h"
#include "net/NetworkView.h"
#include "platform/AssetLoader.h"
#include "vehicle/VehicleNetSync.h"

namespace game {

class SaveController;

class Carro : public engine::Component {
public:
    static constexpr const char* kSpriteNaoCarregada = "SPRITE NAO CARREGADA";
    // Delay after Init before the driver's input is taken from the controller.
    static constexpr double kTempoPassarControle = 0.3;

    bool isMine = false;
    Ref<net::NetworkView> netView;
    Ref<vehicle::VehicleNetSync> netSyncVeiculo;
    Objeto CanvasNomePlayer;
    bool travarPortaCarro = false;
    ScriptableObj scriptableObj;
    platform::AssetHandle OperationHandleSkin, OperationHandleRoda, OperationHandleTexturaCorCaixa,
        OperationHandleTexturaCorCorneta, OperationHandleTexturaCorTwister, OperationHandleTexturaAltoFalante,
        OperationHandleObjectTextureCarro, OperationHandleObjectForroCarro, OperationHandleObjectDecalquesCarros;
    Ref<SaveController> saveController;
    CarroConfig carro;
    TexturaCarro texturaCarro;
    ExtraCarro extraCarro;
    Rodas rodas;
    TamanhoRodas tamanhoRodas;
    Sons sonsCarro;
    Portas portas;
    Neon neonCarro;
    Sinalizadores sinalizadores;
    Objeto chassiCarro;
    Player player;
    IK ik;
    Ronco ronco;
    CarroSkin carroSkin;
    bool fazerBarulho = false;
    bool emCimaReboque = false;
    Caminhao caminhao;
    std::int32_t interval = 2;
    Ref<Carro> carroScript;

    // The car singleton as last set; it never dangles (absent once that car is gone).
    static Carro* Instance();
    // Takes effect only when called on the menu car or the own car.
    void SetInstance(Carro* value);

    void Init();
    void DesativarComponetes();
    void EsconderCabeca();
    void MostrarCabeca();
    void SetTargetCamera();
    void EntrarCarroAnima();
    void Retrovisor(bool value);
    void RetrovisorAplicar();
    void LimparOperationHadlesDaMemoria();

    // Paint, materials and textures.
    void MudarCorCarro();
    void MudarCorCarroAplicar();
    void MudarCorVidro();
    void MudarCorVidroAplicar();
    void MudarCorFarol();
    void MudarCorFarolAplicar();
    void ColocarDecalqueCarro(std::int32_t value);
    void ColocarDecalqueCarroAplicar();
    void MudarCorDecalqueCarro();
    void MudarCorDecalqueCarroAplicar();
    void ColocarTexturaCarro(std::int32_t value);
    void ColocarTexturaCarroAplicar();
    void MudarForroPortaFrente(std::int32_t numForro);
    void MudarForroPortaFrenteAplicar();
    void MudarForroPortaTras(std::int32_t numForro);
    void MudarForroPortaTrasAplicar();
    void ControleSujeiraCarro();
    void LigarDesligarShaderCarro(bool value);
    static Vector3 ConvertColorToVector3(Color cor) { return cor.rgb(); }

    // Wheels, sound system and engine note.
    void MudarRodaCarro(std::int32_t roda);
    void MudarSomPortaMala(std::int32_t numSom);
    void MudarRonco(std::int32_t value);
    void AbafarSom();

    // Accessories.
    void NeonCarro(bool on);
    void NeonCarroAplicar();
    void InstalarBandeiraFl(std::int32_t value);
    void InstalarBandeiraFr(std::int32_t value);
    void InstalarBandeiraAplicar();
    void NumBandeira(std::int32_t value);
    void NumBandeiraAplicar();
    void EngateCarro(std::int32_t value);
    void EngateCarroAplicar();
    void MudarTracao(std::int32_t numTracao);
    void MudarTracaoAplicar();

    bool modoMenu() const { return carro.carroMenu; }
    bool proprio() const { return !carro.carroMenu && isMine; }
    bool ehCaminhao() const { return caminhao.caminhao; }

    void awake() override;
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onApplicationQuit() override;
    void onDestroy() override;

private:
    using CampoHandle = platform::AssetHandle Carro::*;
    using AplicarTextura = std::function<void(Carro&, const engine::TexturePtr&)>;

    // The handle rule: a failed load logs and keeps the previous asset; a
    // successful one releases the previous handle of its kind and applies.
    void CarregarTextura(const std::string& referencia, CampoHandle campo, AplicarTextura aplicar);
    void LiberarHandle(CampoHandle campo);
    platform::AssetLoader* loader() const;
    // Indices that come from the store or the wire are checked before use.
    static bool IndiceValido(const std::vector<std::string>& lista, std::int32_t indice);

    void MostrarPontosMotorista(bool show);
    void SetMaterialCarro(const std::function<void(engine::Material&)>& set, std::size_t material = 0);

    int contatosCarroDosOutros_ = 0;
};

}  // namespace game
