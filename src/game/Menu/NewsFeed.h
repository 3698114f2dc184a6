#pragma once
// The menu's news: a text file and the latest version number, downloaded from the
// game's web host. The news is shown as plain text; a newer version shows the
// update panel.

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "game/Menu/MenuRecords.h"
#include "game/Menu/VersaoApp.h"

namespace platform {
struct WebTextResponse;
}

namespace game {

class NewsFeed : public engine::Component {
public:
    static constexpr const char* kNoNewsText = "Para ver as novidades por favor se conecte a internet.";
    static constexpr const char* kNoticiasAndroid = "/AssetsGames/NewsGames/ZunoNews.txt";
    static constexpr const char* kVersaoAndroid = "/AssetsGames/VersionApps/ZunoVersionAndroid.txt";

    engine::Ref<engine::Text> newsFeed;
    std::string myText;
    std::string noNewsText = kNoNewsText;
    std::string myNewsURL;
    std::string versionUrl;
    ObjetoMenu painelAttJogo;
    std::optional<VersaoApp> versionAppCloud;
    std::optional<VersaoApp> versionAppLocal;
    // This game's identifier in the app store; another build downloads nothing.
    std::string identificadorLoja;

    void awake() override;
    void start() override;

    // What a download may show: well-formed UTF-8 with something besides blanks,
    // without control characters other than line breaks and tabs; otherwise empty.
    static std::string TextoSeguro(const platform::WebTextResponse& resposta);

private:
    void MostrarNoticias(const platform::WebTextResponse& resposta);
    void CompararVersao(const platform::WebTextResponse& resposta);
};

}  // namespace game
