#pragma once
// The application as the device sees it: its identifier and version, the system
// language, the installed packages, opening addresses and quitting. What the game
// asked of the device is recorded, so a runner or a test can see it.

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace platform {

// The languages a device reports as its system language.
enum class SystemLanguage {
    Unknown,
    English,
    Portuguese,
    Spanish,
    French,
    Italian,
    Russian,
    Japanese,
    German,
    Thai,
    Indonesian,
    Turkish,
    Arabic,
    Afrikaans,
    Romanian,
    Polish,
    Ukrainian,
    Chinese,
    Korean,
    Dutch,
    Greek,
    Vietnamese,
};

class Application {
public:
    struct Settings {
        std::string identifier;
        std::string version = "1.0";
        SystemLanguage systemLanguage = SystemLanguage::English;
        std::vector<std::string> installedPackages;
    };

    Application(engine::World& world, Settings settings);

    const std::string& identifier() const { return settings_.identifier; }
    const std::string& version() const { return settings_.version; }
    SystemLanguage systemLanguage() const { return settings_.systemLanguage; }
    const std::vector<std::string>& installedPackages() const { return settings_.installedPackages; }

    // Hands an address to the device's browser or the app that opens it.
    void openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return opened_; }

    // The first call tells every component that the application quits; later ones do nothing.
    void quit();
    bool quitRequested() const { return quit_; }

private:
    engine::World& world_;
    Settings settings_;
    std::vector<std::string> opened_;
    bool quit_ = false;
};

}  // namespace platform
