#pragma once
// The customisable car: its whole state in plain records, its three modes (menu
// preview, own car, another player's copy), its start-up from the save store, and
// the release of what it loaded.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/Car/CarroRecords.h"
#include "game/Car/EventosCarroAnimacao.h"
#include "game/Replicacao/Chamada.h"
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
    // Template paths of the sound-system boxes and the engine notes, + their names.
    static constexpr const char* kCaminhoCaixaSom = "CaixaSom/";
    static constexpr const char* kCaminhoRoncos = "Roncos/";
    // Dirt moves in these steps; the level stays within 0 to 1, and the other phones
    // hear of it once it has moved by the threshold or reached either end.
    static constexpr float kPassoSujeira = 0.001f;
    static constexpr float kLimiarEnvioSujeira = 0.01f;
    // Physics layers the tow truck relies on: cars and the raised ramp, the lowered
    // ramp that cars drive up, and a carried car that touches nothing of the bed.
    static constexpr int kCamadaCarro = 13;
    static constexpr int kCamadaPranchaAberta = 9;
    static constexpr int kCamadaNoReboque = 27;

    bool isMine = false;
    Ref<net::NetworkView> netView;
    Ref<vehicle::VehicleNetSync> netSyncVeiculo;
    Objeto CanvasNomePlayer;
    bool travarPortaCarro = false;
    ScriptableObj scriptableObj;
    platform::AssetHandle OperationHandleSkin, OperationHandleRoda, OperationHandleTexturaCorCaixa,
        OperationHandleTexturaCorCorneta, OperationHandleTexturaCorTwister, OperationHandleTexturaAltoFalante,
        OperationHandleObjectTextureCarro, OperationHandleObjectForroCarro, OperationHandleObjectDecalquesCarros;
    Ref<EventosCarroAnimacao> eventosCarroAnimacao;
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
    void MudarCorRoda();
    void MudarCorRodaAplicar();
    void SujarCarro();
    void SujarCarroAplicar();
    void LimparCarro();
    void LimparCarroAplicar();

    // Wheels. The rim, width and offsets act on this car alone and store nothing.
    void MudarRodaCarro(std::int32_t roda);
    void MudarRodaCarroAplicar();
    void MudarTamanhoRoda(std::int32_t tamanho);
    void MudarTamanhoRodaAplicar();
    void TamanhoAro(float tamanho);
    void TamanhoAroAplicar();
    void TalaRoda(float value);
    void TalaRodaAplicar();
    void PosicaoRodaCarroFrente(float posRoda);
    void PosicaoRodaCarroFrenteAplicar();
    void PosicaoRodaCarroTras(float posRoda);
    void PosicaoRodaCarroTrasAplicar();

    // Sound system. Box 0 is the empty box: no sound system.
    void MudarSomPortaMala(std::int32_t numSom);
    void MudarSomPortaMalaAplicar();
    void InstanciarCaixaDeSom() { MudarSomPortaMalaAplicar(); }
    // nomeMaterial is "CorCaixa", "CorCorneta", "CorTwister" or "AltoFalante".
    void MudarTexturaSomCarro(std::int32_t numCor, const std::string& nomeMaterial);
    void MudarTexturaSomCarroAplicar();
    void MudarTodasTexturaSomCarro(std::int32_t caixa, std::int32_t corneta, std::int32_t twister,
                                   std::int32_t altoFalante);
    void LedSomCarro(bool on);
    void LedSomCarroAplicar();
    void LedRGBOnOff();
    void ChangerColorLedsSom(Color cor);
    void AtivarMeshRenderLedSom();
    void DesativarMeshRenderLedSom();
    // Muffles the music when this model's closed trunk does.
    void AbafarSom();
    void DesabafarSom();

    // Engine note.
    void MudarRonco(std::int32_t value);
    void MudarRoncoAplicar();
    void InstanciarRoncoCarro() { MudarRoncoAplicar(); }

    // Movable parts. Door numbers: 1 front left, 2 front right, 3 rear left, 4 rear right.
    void AbrirFecharPortas(std::int32_t porta);
    void AbrirFecharPortasAplicar(std::int32_t porta);
    void AbrirFecharPortaFL(bool value);
    // Sent from the own car, these move a door of the car whose passenger seat is being used.
    void AbrirFecharPortaFR(bool value);
    void AbrirFecharPortaRL(bool value);
    void AbrirFecharPortaRR(bool value);
    void AbrirFecharPortasOficina(bool value);
    void AbrirFecharPortasFrenteOficina(bool value);
    void AbrirFecharPortasTrasOficina(bool value);
    // Window numbers follow the doors.
    void RegularVidros(std::int32_t vidro, float value);
    void RegularVidrosAplicar(std::int32_t vidro, float value);
    void AbrirCapoCarro();
    void AbrirCapoCarroAplicar();
    void AbrirTetoSolar();
    void AbrirTetoSolarAplicar();
    void AbrirFecharLona();
    void AbrirFecharLonaAplicar();
    void AbrirCapota();
    void AbrirCapotaAplicar();
    void AbrirAerofolio();
    void AbrirAerofolioAplicar();
    void LigarLimpadorVidro();
    void AbrirPortaMala(float value);
    void AbrirPortaMalaAplicar();
    // "rodas" or "som": the workshop's change effects.
    void EfeitoMudar(const std::string& qual);
    // Whether the tarp button can be used with box s installed; empty when the model
    // has no such rule and the button stays as it is.
    static std::optional<bool> LonaDisponivel(std::int32_t idCarro, std::int32_t s, bool skin2ItemVisivel);
    void VerificarLonaCaixaSom();

    // Accessories.
    void NeonCarro(bool on);
    void NeonCarroAplicar();
    void ChangerColorNeonCarro(Color cor);
    void InstalarBandeiraFl(std::int32_t value);
    void InstalarBandeiraFr(std::int32_t value);
    void InstalarBandeiraFlAplicar();
    void InstalarBandeiraFrAplicar();
    void NumBandeira(std::int32_t value);
    void NumBandeiraAplicar();
    void EngateCarro(std::int32_t value);
    void EngateCarroAplicar();
    void MudarTracao(std::int32_t numTracao);
    void MudarTracaoAplicar();
    // 0 off, 1 lights, 2 lights and siren.
    void LigarGiroFlex(std::int32_t valor);
    void LigarGiroFlexAplicar(std::int32_t valor);
    void AtivarDesativarCarona(std::int32_t numCarona, bool value, std::int32_t idNetworkViewCarro);
    void AtivarDesativarIsKinematick(bool value, std::int32_t idNetworkViewCarro);
    void UsarReboque();
    // The ramp sequence every copy of the tow truck runs after the ramp call, by timers.
    void UsarReboqueReplicar(std::int32_t value);
    void DescerSubirPranchaReboque();
    void CaminhaoIskinematic();
    void AtivarCarroDescerReboque();
    void DesativarFisicaCarroNoReboque();

    // Remote entries, one per wire name: they copy their arguments and apply.
    void ColocarTexturaCarroNetwork(std::int32_t value);
    void ColocarDecalqueCarroNetwork(std::int32_t value);
    void MudarCorDecalqueCarroNetwork(Vector3 cor);
    void MudarCorCarroNetwork(Vector3 cor, float glossiness, float metallic, std::int32_t numSkin);
    void MudarCorVidroNetwork(Vector3 cor, float alfa);
    void MudarCorFarolAplicarNetwork(Vector3 cor);
    void MudarCorRodaNetwork(Vector3 cor, float glossiness, float metallic, std::int32_t rodaSelecionada);
    void MudarForroPortaFrenteNetwork(std::int32_t forro, std::int32_t qtdForros);
    void MudarForroPortaTrasNetwork(std::int32_t forro, std::int32_t qtdForros);
    void SujarCarroNetwork(float value);
    void LimparCarroNetwork(float value);
    void MudarRodaCarroNetwork(std::int32_t rodaSelecionada, std::int32_t qtdRodasCarro);
    void MudarTamanhoRodaNetwork(std::int32_t tamanho);
    void MudarSomPortaMalaNetwork(std::int32_t somSelecionado, bool ledInstalado, Vector3 corLed);
    void MudarTexturaSomCarroNetwork(std::int32_t caixa, std::int32_t corneta, std::int32_t twister,
                                     std::int32_t altoFalante);
    void LedSomCarroNetwork(bool ligado, Vector3 corLed, bool instalado);
    void LedRGBOnOFFNetwork(bool rgb);
    void MudarRoncoNetwork(std::int32_t roncoSelecionado, bool turbo);
    void NeonCarroNetwork(bool ligado, Vector3 cor);
    void InstalarBandeiraFlNetwork(std::int32_t value);
    void InstalarBandeiraFrNetwork(std::int32_t value);
    void NumBandeiraNetwork(std::int32_t value);
    void EngateCarroNetwork(std::int32_t value);
    void MudarTracaoNetwork(std::int32_t numTracao);
    void AbrirFecharPortasNetwork(std::int32_t porta);
    void AbrirFecharPortaFLNetwork(bool value);
    void AbrirFecharPortaFRNetwork(bool value, std::int32_t idNetworkViewCarro);
    void AbrirFecharPortaRLNetwork(bool value, std::int32_t idNetworkViewCarro);
    void AbrirFecharPortaRRNetwork(bool value, std::int32_t idNetworkViewCarro);
    void RegularVidrosNetwork(std::int32_t vidro, float value);
    void AbrirCapoCarroNetwork();
    void AbrirTetoSolarNetwork();
    void AbrirFecharLonaNetwork(bool abrirLona);
    void AbrirCapotaNetwork(bool abrirCapota);
    void AbrirAerofolioNetwork(bool abrirAerofolio);
    void AbrirPortaMalaNetwork(float value);
    void LigarGiroFlexNetwork(std::int32_t value);
    void AtivarDesativarCaronaNetwork(std::int32_t numCarona, bool value, std::int32_t idNetworkViewCarro);
    void IsKinematicON(std::int32_t idNetworkViewCarro);
    void IsKinematicOff(std::int32_t idNetworkViewCarro);
    void SubirDescerReboqueNetwork(std::int32_t value, std::int32_t idNetworkViewCarro);
    // This phone's own seat claim came back refused: it is withdrawn, and the player
    // stays on foot.
    void BancoRecusado(std::int32_t numCarona, bool value, std::int32_t idNetworkViewCarro);

    // Held still by a tow truck: carried on its bed, or the truck with its ramp down.
    bool PresoPeloReboque() const;
    // The truck lets the car on its bed go at once, where it stands: the truck is going.
    void SoltarCarroDoReboque();

    // The model's own tyre size and traction: the store's defaults for them, whatever
    // the car shows now.
    std::int32_t tamanhoPneuDoModelo() const { return tamanhoPneuDoModelo_; }
    std::int32_t numTracaoDoModelo() const { return numTracaoDoModelo_; }

    bool modoMenu() const { return carro.carroMenu; }
    bool proprio() const { return !carro.carroMenu && isMine; }
    bool ehCaminhao() const { return caminhao.caminhao; }
    // Passenger seat n's (1 to 3) outside or inside point; null for any other number.
    const Objeto* PontoCarona(std::int32_t numCarona, bool dentro) const;

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onApplicationQuit() override;
    void onDestroy() override;

private:
    // One flag's public operation: stored and applied in menu mode, sent by the own car.
    void InstalarBandeira(std::int32_t value, int peca, bool Portas::*instalada, std::int32_t Portas::*valor,
                          const replicacao::Chamada<Carro, std::int32_t>& chamada, void (Carro::*aplicar)());

    using CampoHandle = platform::AssetHandle Carro::*;
    using AplicarAsset = std::function<void(Carro&, const platform::AssetHandle&)>;
    using AplicarTextura = std::function<void(Carro&, const engine::TexturePtr&)>;
    using AplicarMalha = std::function<void(Carro&, const engine::MeshPtr&)>;

    // The handle rule: a failed load logs and keeps the previous asset; a
    // successful one releases the previous handle of its kind and applies. A load
    // overtaken by a newer one of its kind, or by the removal of its asset, gives
    // its handle back when it arrives and applies nothing.
    void Carregar(platform::AssetKind tipo, const std::string& referencia, CampoHandle campo, AplicarAsset aplicar);
    void CarregarTextura(const std::string& referencia, CampoHandle campo, AplicarTextura aplicar);
    void CarregarMalha(const std::string& referencia, CampoHandle campo, AplicarMalha aplicar);
    void LiberarHandle(CampoHandle campo);
    // Loads of that kind still on their way become stale.
    void DescartarCargas(CampoHandle campo);
    std::uint64_t& Geracao(CampoHandle campo);
    platform::AssetLoader* loader() const;
    // Indices that come from the store or the wire are checked before use.
    static bool IndiceValido(const std::vector<std::string>& lista, std::int32_t indice);
    void IndiceForaDaLista(const char* oque, std::int32_t indice);
    void IndiceSalvoInvalido(const char* oque, std::int32_t lido, std::int32_t padrao);
    // Whether this car is still the one shown: active, and in the menu the menu's own car.
    bool AindaEmCena() const;

    // A lining count from the wire is taken only when this model has that many.
    void AceitarQtdForros(std::int32_t qtdForros);
    void RodaCarregada(const engine::MeshPtr& malha);
    void AplicarSujeira();
    void EnviarSujeira(const replicacao::Chamada<Carro, float>& chamada, float antes, bool noFim);

    void RegistrarChamadasRemotas();
    // The car on this phone whose network view has that id, if any.
    Carro* CarroDaView(std::int32_t viewId) const;
    // The passenger-seat car named by the game controller, if there is one.
    std::optional<std::int32_t> IdCarroCarona() const;
    // Doors 2 to 4 as passengers move them, on the car the game controller names.
    void EnviarPortaCarona(std::int32_t porta, bool value);
    static const replicacao::Chamada<Carro, bool, std::int32_t>* ChamadaPorta(std::int32_t porta);
    // The own car records door n's animator value as it stands, in its own name.
    void RegistrarPorta(std::int32_t porta);
    // A per-door call for door 2 to 4 of the car with that view id arrived: the
    // door moves, and the car's owner records it when another player sent it.
    void MoverPortaCarona(std::int32_t porta, bool value, std::int32_t idNetworkViewCarro);
    // A flip of door n arrived.
    void PortaVirada(std::int32_t porta);
    // A per-door call set door n of this car: the room now holds its sender's record
    // of it, which is the car's own only when the owner sent it; the owner records
    // anybody else's.
    void PortaDefinida(std::int32_t porta, std::int32_t remetente);
    void BotaoEntrarCarroInteragivel(bool interagivel);
    void BotaoLonaInteragivel(bool interagivel);

    void MostrarPontosMotorista(bool show);
    // Whether that car stands on this truck's bed on this phone.
    bool NoReboque(const Carro& outro) const;
    void SetMaterialCarro(const std::function<void(engine::Material&)>& set, std::size_t material = 0);

    int contatosCarroDosOutros_ = 0;
    // Doors (1 to 4) whose animator value the own car has recorded in the room: a flip
    // that undoes another leaves that record last, so it is recorded again.
    std::array<bool, 4> portasRegistradas_{};
    // The dirt level this car last sent: what every phone shows of it.
    std::optional<float> sujeiraEnviada_;
    // The car the last ramp call named; it is taken onto the bed only if it stands there.
    Ref<Carro> carroNomeadoReboque_;
    // Carried on a bed: whether it could be driven before, as it may be again once let go.
    bool podiaDirigirAntesReboque_ = false;
    std::int32_t tamanhoPneuDoModelo_ = 0;
    std::int32_t numTracaoDoModelo_ = 0;
    // One counter per handle field: the load that started last is the only one that may apply.
    std::array<std::uint64_t, 9> geracoes_{};
};

}  // namespace game
