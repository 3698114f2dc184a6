#pragma once
// The one door the game knows to the ads: banner, interstitial, rewarded video and
// rewarded interstitial, each with its fallback, and the dispatch of the reward
// that a rewarded video grants. One per scene that shows ads; found, never created.

#include "engine/Component.h"

namespace game {

class PrimaryAds;

class Mediacao : public engine::Component {
public:
    static constexpr double kTempoIniciarPrimario = 1.5;
    static constexpr double kTempoSaiuDoAds = 5;
    static constexpr const char* kTipoAds = "tipoAds";
    static constexpr const char* kTipoGasolina = "gasolina";

    static Mediacao* instance();

    void MostrarBanner();
    void EsconderBanner();
    void MostrarInstersticial();
    void MostrarRewarded();
    void MostrarInstersticialPremiado();
    void PremiosVideo();
    void BotarVariavelTrue();
    void IniciarPrimario();
    void MostrarInstersticialSecundario();
    void MostrarInstersticialPremiadoSecundario();
    void MostrarRewardedSecundario();

    void start() override;

private:
    void SaiuDoAds(bool valor);
    void AgendarSaiuDoAds();
};

// Before a scene change: no app-open ad, no banner, and an interstitial unless the
// loading screen runs in the editor.
void AnunciosAntesDaCena(PrimaryAds& ads, bool editorMode);

}  // namespace game
