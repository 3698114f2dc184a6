#pragma once
// The main menu: the preview car on its stand, the catalogue by category, the
// car's skins, the character choice, and the choices stored for the game scene.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "game/Menu/MenuRecords.h"

namespace game {

class Carro;

class MenuController : public engine::Component {
public:
    static constexpr const char* kMostrarQtdPlayers = "MostrarQtdPlayers";
    static constexpr double kTempoMutarRonco = 0.5;

    // Indexed by car identifier; an empty entry has no car.
    std::vector<std::string> nomeCarros;
    std::vector<std::string> nomeCaminhao;
    SpawnCarroMenu spawnCarroMenu;
    PersonagemSelecao personagem;
    BntsSkins bntsSkins;
    TexturaBntSkin texturaBntSkin;
    engine::Ref<engine::Text> appVersion;
    ObjetoMenu qtdPlayersOn;
    ObjetoMenu bntEditarCarro;
    ObjetoMenu bntSpawnCarro;
    ObjetoMenu suv, premium, sedan, pickup, hatch, van;
    ObjetoMenu carroInicial;
    ObjetoMenu categoriaEscolhida;
    std::int32_t numCategoriaEscolhida = 0;
    std::int32_t index_ = 0;
    std::int32_t idCarro = 0;
    engine::Ref<Carro> carroScript;
    bool carroInit = false;

    // The menu controller of the loaded scenes, found on first use; never created.
    static MenuController* Instance();

    void CategoriaCarro(std::int32_t categoria);
    void EscolherCategoria(std::int32_t categoria);
    void SelecionarVeiculo(std::int32_t id);
    void SpawnCarro();
    void SpawnMenu(std::int32_t id);
    void MostrarSkin(std::int32_t skin);
    void MostrarSkinEscolhida();
    void MostrarCarroOriginal();
    void PaginaInicial();
    void SelecionarPlayer(std::int32_t idPlayer);
    void PlayerSelecionado();
    void DesmarcarTodosPersonagens();
    void DesativarTodasCategorias();
    void DesativarCarros();
    void RemoverSelecaoBotoes(engine::GameObject& grupo);
    void Jogar();
    void MutarRoncoCarro();
    void DesmutarRoncoCarro();
    void MostrarQtdPlayer();
    void ShowHideBanner(bool show);
    void MostrarOpenApp(bool value);
    void Sair();

    void awake() override;
    void start() override;

private:
    struct EntradaPersonagem {
        std::int32_t idPlayer;
        BotaoMenu PersonagemSelecao::*botao;
        SpritePtr PersonagemSelecao::*normal;
        SpritePtr PersonagemSelecao::*selecionado;
        ObjetoMenu PersonagemSelecao::*modelo;
    };
    static const std::vector<EntradaPersonagem>& TabelaPersonagens();
    static const EntradaPersonagem* Entrada(std::int32_t idPlayer);

    void MarcarPersonagem(const EntradaPersonagem& entrada);
    void AtualizarBotoesSkin();
    // Shows skin `skin` of the preview car under its own keys.
    void AplicarSkin(std::int32_t skin);
    void SetRoncoAtivo(bool ativo);
    ObjetoMenu* HolderDaPagina(std::int32_t categoria);
    ObjetoMenu* HolderDaCategoria(std::int32_t categoria);
};

}  // namespace game
