#pragma once
// The clothing store of the menu: the chosen character's panel, its five style
// buttons and style panels with their clothes buttons, the selection marks kept
// in step, each pick shown on the menu's preview character at once, and the
// final choice saved for the character. The banner stays hidden while it is open.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

using ObjetoLoja = engine::Ref<engine::GameObject>;
// Buttons carry their selection mark as their first child.
using ObjetosLoja = std::vector<ObjetoLoja>;

class LojaDeRoupa : public engine::Component {
public:
    static constexpr std::int32_t kEstilos = 5;

    ObjetoLoja bntUsar;
    ObjetoLoja painelLeo, painelLetica, painelEnzo, painelPatricia, painelWilson, painelSarah, painelCleiton,
        painelEdilsom, painelZe;
    ObjetosLoja skinsLeo, skinsLeticia, skinsEnzo, skinsPatricia, skinsWilson, skinsSarah, skinsCleiton;
    ObjetosLoja painelSkinsLeo, painelSkinsLeticia, painelSkinsEnzo, painelSkinsPatricia, painelSkinsWilson,
        painelSkinsSarah, painelSkinsCleiton;
    ObjetosLoja painelSkinsLeo0_conteudo, painelSkinsLeo1_conteudo, painelSkinsLeo2_conteudo,
        painelSkinsLeo3_conteudo, painelSkinsLeo4_conteudo;
    ObjetosLoja painelSkinsLeticia0_conteudo, painelSkinsLeticia1_conteudo, painelSkinsLeticia2_conteudo,
        painelSkinsLeticia3_conteudo, painelSkinsLeticia4_conteudo;
    ObjetosLoja painelSkinsEnzo0_conteudo, painelSkinsEnzo1_conteudo, painelSkinsEnzo2_conteudo,
        painelSkinsEnzo3_conteudo, painelSkinsEnzo4_conteudo;
    ObjetosLoja painelSkinsPatricia0_conteudo, painelSkinsPatricia1_conteudo, painelSkinsPatricia2_conteudo,
        painelSkinsPatricia3_conteudo, painelSkinsPatricia4_conteudo;
    ObjetosLoja painelSkinsWilson0_conteudo, painelSkinsWilson1_conteudo, painelSkinsWilson2_conteudo,
        painelSkinsWilson3_conteudo, painelSkinsWilson4_conteudo;
    ObjetosLoja painelSkinsSarah0_conteudo, painelSkinsSarah1_conteudo, painelSkinsSarah2_conteudo,
        painelSkinsSarah3_conteudo, painelSkinsSarah4_conteudo;
    ObjetosLoja painelSkinsCleiton0_conteudo, painelSkinsCleiton1_conteudo, painelSkinsCleiton2_conteudo,
        painelSkinsCleiton3_conteudo, painelSkinsCleiton4_conteudo;
    std::int32_t EstiloEscolhido = 0;
    std::int32_t playerEscolhido = 0;
    std::int32_t numRoupa = 0;

    // Where a character's objects sit; the two non-player characters have a panel only.
    struct Entrada {
        std::int32_t idPlayer;
        ObjetoLoja LojaDeRoupa::*painel;
        ObjetosLoja LojaDeRoupa::*skins;
        ObjetosLoja LojaDeRoupa::*painelSkins;
        std::array<ObjetosLoja LojaDeRoupa::*, kEstilos> conteudo;
    };
    static const std::array<Entrada, 9>& Entradas();

    // Found in the scene on first use.
    static LojaDeRoupa* instance();

    void EntrarLojaRoupa();
    void SairLojaRoupa();
    void SelecionarEstiloSkin(std::int32_t estilo);
    void SelecionarRoupaPersonagem(std::int32_t roupa);
    void UsarSkin();

    void SelecionarBntCategoriaSkin(std::int32_t value);
    void DstvBntEscolhaSkin();
    void DstBntEscolhaRoupa(std::int32_t value);
    void SelecionarBntSkin(std::int32_t value);

private:
    // The current character's entry when it has styles (ids 0 to 6), else null.
    const Entrada* ComEstilos() const;
    // The clothes buttons of a style of the current character, or null.
    const ObjetosLoja* Roupas(std::int32_t estilo) const;
};

}  // namespace game
