#pragma once
// The workshop: the garage panel of the menu in which the player customises the
// preview car. Every control acts on the car singleton in menu mode, so the car
// applies the change at once and sends nothing; every value goes to the save
// store under the car's identifier and current skin at the moment it changes.

#include <cstdint>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/UI.h"

namespace game {

class Carro;
class ComponenteSom;
class SaveController;

using ObjetoOficina = engine::Ref<engine::GameObject>;
using BotaoOficina = engine::Ref<engine::Button>;

// The categories whose availability depends on the car.
struct BntOficina {
    BotaoOficina bntRoda, bntSom, bntForroPorta, bntRonco, bntNeon, bntInstalarEngate;
};

class Oficina : public engine::Component {
public:
    static constexpr double kTempoFisica = 1.0;
    static constexpr double kTempoBlockClickRodas = 1.0;
    static constexpr double kTempoVerificarBotoes = 0.2;
    // The menu-music option: 1 on, 0 off, absent on.
    static constexpr const char* kMusicMenu = "MusicMenu";

    BntOficina bntOficina;
    engine::Ref<engine::Camera> camCarro;
    engine::Ref<SaveController> saveController;
    engine::Ref<engine::Slider> slideAbrirPortaMala;
    ObjetoOficina bntInstalarNeon, bntRemoverNeon;
    ObjetoOficina bntInstalarLed, bntRemoverLed;
    ObjetoOficina bntInstalarTurbo, bntRemoverTurbo;
    BotaoOficina bntSom;
    BotaoOficina bntForroPortasTras;
    BotaoOficina bntPintarSom;
    BotaoOficina bntCorCaixa, bntCorCorneta, bntCorTwister, bntCorAltoFalante;
    engine::Ref<engine::Text> tipoTracao;
    ObjetoOficina bntDecalque;
    engine::Ref<ComponenteSom> comp;
    // Child i is the button of wheel model i; its first child is the highlight.
    ObjetoOficina contetRodas;
    ObjetoOficina antigoSelec;
    ObjetoOficina blockClickRodas;
    engine::Ref<engine::AudioSource> musicMenu;

    // The workshop of the loaded scenes, found on first use; never created.
    static Oficina* Instance();

    void EntrarOficina();
    void SairOficina();
    void VoltarFisicaCarro();
    void VerificarBotoesDisponiveis();
    void VerificBotoes();

    // Wheels and suspension; the floats are the sliders' values.
    void TamanhoRodaCarro(std::int32_t tamanho);
    void TamanhoAroCarro(float value);
    void TalaRodaCarro(float value);
    void PosicaoRodaCarroFrente(float value);
    void PosicaoRodaCarroTras(float value);
    void SetFrontSuspension(float value);
    void SetRearSuspension(float value);
    void SetFrontCambers(float value);
    void SetRearCambers(float value);
    void MudarRoda(std::int32_t roda);
    void AtivarDesativarSelectRoda(engine::GameObject& botao);
    void DesativarBlockClickRodas();

    // Sound system and engine note.
    void MudarSom(std::int32_t numSom);
    void InstalarLedSom(bool instalar);
    void AtivarModificadoresSom();
    void MudarRoncoCarro(std::int32_t ronco);
    void InstalarTurbo(bool value);
    void TestarRoncoMoto(bool value);

    // Linings, interior, decals, flags, hitch, neon, traction.
    void MudarForroPortaFrente(std::int32_t forro);
    void MudarForroPortaTras(std::int32_t forro);
    void MudarInterna(std::int32_t interna);
    void MudarDecalque(std::int32_t decalque);
    void InstalarBandeiraFr();
    void InstalarBandeiraFl();
    void MudarBandeiras(std::int32_t bandeira);
    void InstalarEngate();
    void InstalarNeon(bool instalar);
    // 1 front-wheel, 2 rear-wheel, 3 all-wheel drive; anything else does nothing.
    void SetTracao(std::int32_t num);

    // Finishes.
    void MudarMetalicRoda(float value);
    void MudarSmoothnes(float value);
    void MudarMetalicCorCarro(float value);
    void MudarSmoothnesCorCarro(float value);

    // Doors, trunk, repair, camera.
    void AbrirPortaMala();
    void AbrirFecharPortaFrente(bool value);
    void AbrirFecharPortaTras(bool value);
    void AbrirPortasCarro(bool value);
    void ArrumarCarro();
    void RegularDistanciaCamera(float value);

    void start() override;

private:
    Carro* carro() const;
    SaveController* save();
    // Of an install/remove pair, the remove button shows when the part is fitted.
    static void MostrarPar(const ObjetoOficina& instalarBotao, const ObjetoOficina& removerBotao, bool instalado);
    bool MusicaMenuLigada() const;
};

}  // namespace game
