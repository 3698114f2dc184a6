// The ads around the menu of a fresh install: the first menu after launch allows
// the app-open ad, so coming back to the app shows the one that was loaded.

#include <gtest/gtest.h>

#include "game/Ads/ConfiguracaoAnuncios.h"
#include "game/Ads/PrimaryAds.h"
#include "platform/ScriptedAdsPrimary.h"
#include "support/TelefoneConteudo.h"

namespace {

using garagem_test::TelefoneConteudo;

TEST(AnunciosCena, TheFirstMenuAfterLaunchShowsTheLoadedAppOpenAdWhenThePlayerComesBack) {
    TelefoneConteudo t;
    t.abrirMenu();
    // The facade asks for every format 1.5 s after the menu starts.
    t.segundos(2);
    auto& anuncios = dynamic_cast<platform::ScriptedAdsPrimary&>(*t.mundo().service<platform::AdsPrimary>());
    ASSERT_EQ(anuncios.count("load app open " + t.mundo().service<game::ConfiguracaoAnuncios>()->primario.abrirApp),
              1u);
    {
        engine::World::Scope scope(t.mundo());
        const game::PrimaryAds* ads = game::PrimaryAds::existente();
        ASSERT_NE(ads, nullptr);
        EXPECT_TRUE(ads->podeMostrarOpenApp);
        EXPECT_TRUE(ads->saiuDoAds);
    }
    t.mundo().applicationPause(true);
    t.mundo().applicationPause(false);
    EXPECT_EQ(anuncios.count("show app open"), 1u);
}

}  // namespace
