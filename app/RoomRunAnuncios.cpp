/*
 * Steps simulated phones through ad-paid refuelling, option changes and music playback by tapping
 * buttons by name, then reads the game's state back to see whether the taps took effect. The entry
 * function at the end runs the steps in order and stops at the first that returns an error text;
 * an empty string means success, while Seen returns a report line and not an error. `frames`
 * advances the whole room and may destroy objects, so Refuel and PlayMusic look at theirs again
 * afterwards. Calls that take no phone, such as Carro::Instance(), run inside an
 * engine::World::Scope that selects one.
 */
#include "RoomRunAnuncios.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "RoomRunCarona.h"
#include "RoomRunTap.h"
#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Ads/ConfiguracaoAnuncios.h"
#include "game/Car/Carro.h"
#include "game/Game/GameController.h"
#include "game/Menu/FPSCounter.h"
#include "game/Menu/OpceosController.h"
#include "game/Music/GUIPlaySingleFile.h"
#include "game/Music/SpectrumAnalyzer.h"
#include "platform/AudioFilePlayer.h"
#include "platform/KeyValueStore.h"
#include "platform/ScriptedAdsPrimary.h"
#include "platform/ScriptedAdsSecondary.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleSettings.h"

namespace app {

namespace {


// Report text only: with another kind of ad service, or none, the casts give null and the line
// says so without failing the run. The counts are asked for by call text built from the configured
// ad ids, so that wording has to match what the scripted SDKs record.
std::string Seen(engine::World& phone) {
    const auto* primary = dynamic_cast<platform::ScriptedAdsPrimary*>(phone.service<platform::AdsPrimary>());
    const auto* secondary = dynamic_cast<platform::ScriptedAdsSecondary*>(phone.service<platform::AdsSecondary>());
    const auto* ids = phone.service<game::ConfiguracaoAnuncios>();
    if (!primary || !secondary || !ids) return "no ad SDKs";
    std::ostringstream s;
    s << "consent " << platform::ConsentStatusName(primary->consentStatus()) << ", "
      << primary->count("load banner " + ids->primario.banner + " 320x50") << " banners requested, banner "
      << (primary->bannerVisible() ? "shown" : "hidden") << ", interstitials shown " << primary->count("show interstitial")
      << " + " << secondary->count("show " + ids->secundario.intersticialAndroid) << " by the fallback";
    return s.str();
}

// The driver at the wheel runs its tank dry and taps the empty-tank panel's two refuels.
std::string Refuel(engine::World& phone, const std::function<void(int)>& frames, std::ostream& out) {
    // Handles: the tank and the screen are looked at again after frames that may clear the room.
    engine::Ref<game::GameController> hud;
    // Stays empty when the phone has no car of its own, which the check after the scope turns into
    // an error.
    engine::Ref<vehicle::VehicleController> tank;
    {
        engine::World::Scope scope(phone);
        hud = game::GameController::instance();
        if (game::Carro* car = game::Carro::Instance()) tank = car->carro.controladorVeiculo;
    }
    if (!tank || !hud) return "no own car or game screen to refuel";
    // The walk to the car runs many frames, so the handles tested just above are tested again
    // inside `dry`.
    if (std::string problem = OwnWheel(phone, true, frames); !problem.empty()) return problem;
    // An empty tank brings up the panel at the gauge's next look, minutes of play away:
    // its look is taken now.
    auto dry = [&] {
        if (!tank || !hud) return false;
        tank->fuelInput = 0;
        {
            engine::World::Scope scope(phone);
            hud->AtualizarGasolinaCarroUI();
        }
        // One frame for the panel to come up; the screen itself may go in that frame, hence the
        // new test of `hud`.
        frames(1);
        return hud && hud->painelGasolinaADS && hud->painelGasolinaADS->activeInHierarchy();
    };
    const auto* primary = dynamic_cast<platform::ScriptedAdsPrimary*>(phone.service<platform::AdsPrimary>());
    // Counted before the tap, so that a reward from earlier play is not taken for this one: with 2
    // on record, only a count of 3 or more passes.
    const std::size_t rewards = primary ? primary->count("reward rewarded") : 0;
    if (!dry()) return "shows no empty-tank panel with a dry tank";
    if (!Tap(phone, "BntAbastecerPorAds")) return "has no refuel-by-video button on the empty-tank panel";
    frames(1);
    if (!tank || !hud) return "lost its car or game screen while refuelling";
    // Only reported, with "-" for a missing entry; the verdict rests on the reward count.
    const auto kind = phone.service<platform::KeyValueStore>()->getText(game::GameController::kTipoAds);
    const bool rewarded = primary && primary->count("reward rewarded") > rewards;
    out << "  " << phone.name() << " refuels by video: \"tipoAds\" " << kind.value_or("-") << ", "
        << (rewarded ? "reward granted" : "no reward") << "\n";
    if (!rewarded) return "the rewarded video granted nothing";
    // The video may have filled the tank, so it is emptied again to bring the panel back for the
    // second button.
    if (!dry()) return "shows no empty-tank panel with a dry tank again";
    if (!Tap(phone, "BntAbastecerPorIntersticial")) return "has no refuel-by-interstitial button on the empty-tank panel";
    frames(1);
    if (!tank) return "lost its car while refuelling";
    out << "  " << phone.name() << " refuels by rewarded interstitial: tank 0 -> " << tank->fuelInput << " of "
        << tank->fuelTankCapacity << " litres\n";
    // An exact comparison: 49.9 of 50 litres is already an error.
    if (tank->fuelInput != tank->fuelTankCapacity) return "the rewarded interstitial left the tank short";
    // Success ends with the driver out of the car again, and a failure to get out is returned as
    // this step's own.
    return OwnWheel(phone, false, frames);
}

// As a player opens it: the options button of the game screen.
game::OpceosController* OpenOptions(engine::World& phone) {
    // Null stands for both failures, no controller in the scene or no button to tap; without a
    // controller nothing is tapped.
    auto* options = phone.scenes().findObjectOfType<game::OpceosController>();
    return options && Tap(phone, "BntOpcoes") ? options : nullptr;
}

// Taps one choice per option and expects the running game to show the result a single frame later.
std::string ChangeOptions(engine::World& phone, const std::function<void(int)>& frames, std::ostream& out) {
    game::OpceosController* options = OpenOptions(phone);
    if (!options) return "no options screen in the game";
    // No frame runs between these taps, and the first missing button ends the step with its name
    // in the error.
    for (const char* b : {"BntCambioManual1", "BntQualidade1", "BntResolucao1", "BntControle2", "BntAcelerador1",
                          "BntFps1"})
        if (!Tap(phone, b)) return std::string("no option button ") + b;
    frames(1);
    const auto* display = phone.service<engine::Display>();
    const auto* drive = phone.service<vehicle::VehicleSettings>();
    // A missing object counts as hidden, so it fails the check below instead of being
    // dereferenced.
    const bool gears = options->controles.marchaUp && options->controles.marchaUp->activeSelf();
    const bool precision =
        options->controles.bntAceleradorPrecisao && options->controles.bntAceleradorPrecisao->activeSelf();
    const bool fps = options->interfaceOp.fpsText && options->interfaceOp.fpsText->enabled();
    out << "  " << phone.name() << " options: quality " << display->qualityLevel() << ", resolution "
        << display->width() << "x" << display->height() << ", tilt " << (drive->mobileMode == vehicle::MobileMode::Gyro)
        << ", manual gearbox " << !drive->automaticGear << " with gear buttons " << (gears ? "shown" : "hidden")
        << ", precision accelerator " << (precision ? "shown" : "hidden") << ", FPS " << (fps ? "shown" : "hidden")
        << "\n";
    // Tilt and the manual gearbox are printed above but not tested here.
    if (!gears || !precision || !fps || display->qualityLevel() != 1 || display->width() != 960)
        return "an option was not applied to the game at once";
    return {};
}

// Null when the phone has no car as well as when nothing under its car carries an analyzer.
game::SpectrumAnalyzer* OwnCone(engine::World& phone) {
    engine::World::Scope scope(phone);
    game::Carro* car = game::Carro::Instance();
    return car ? car->gameObject().getComponentInChildren<game::SpectrumAnalyzer>() : nullptr;
}

// The third phone if its car has a speaker cone, else the next one that has: a
// car with no sound box is a choice its owner may have stored.
engine::World* MusicPhone(const std::vector<engine::World*>& phones) {
    // Starts at index 2 and wraps round: four phones are tried in the order 2, 3, 0, 1.
    for (std::size_t i = 0; i < phones.size(); ++i)
        if (engine::World* phone = phones[(i + 2) % phones.size()]; OwnCone(*phone)) return phone;
    return nullptr;
}

// Opens the options, chooses speakers, source and track by taps, then samples the cone for 60
// frames and keeps the largest movement and frequency.
std::string PlayMusic(engine::World& phone, const std::function<void(int)>& frames, std::ostream& out) {
    if (!OpenOptions(phone)) return "no options screen in the game";
    if (!Tap(phone, "BntSomRealista1")) return "no realistic-speakers button";
    if (!Tap(phone, "BntSomCarro3")) return "no car-sound source buttons";
    if (!Tap(phone, "BntEscolherMusica")) return "no choose-music button";
    frames(2);
    if (!Tap(phone, "BntPlayMusica")) return "the play button is not offered";
    float moved = 0, frequency = 0;
    game::SpectrumAnalyzer* cone = nullptr;
    for (int f = 0; f < 60; ++f) {
        frames(1);
        engine::World::Scope scope(phone);
        // Looked up afresh each frame, as the car may be replaced or gone. The value from the last
        // frame decides the "no speaker cone" error after the loop.
        cone = OwnCone(phone);
        if (!cone) continue;
        // Movement is the offset from SomVec, with y and z added and x left out: 0.002 and -0.001
        // give 0.003, printed as 3 mm.
        const engine::Vector3 d = cone->transform().localPosition() - cone->SomVec;
        moved = std::max(moved, std::abs(d.y) + std::abs(d.z));
        frequency = std::max(frequency, cone->freq);
    }
    auto* screen = phone.scenes().findObjectOfType<game::GUIPlaySingleFile>();
    const std::string path = screen && screen->Path ? screen->Path->text : "";
    const std::string times = screen && screen->TurntableArea ? screen->TurntableArea->text : "";
    std::string oneLine = times;
    // Keeps the report on one line when the screen's text has line breaks.
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    out << "  " << phone.name() << " plays " << path << " (" << oneLine << "), its speaker cone moves up to "
        << moved * 1000 << " mm at " << frequency << " Hz\n";
    if (!cone) return "the own car has no speaker cone";
    if (moved <= 0) return "the speaker cone did not move with the music";
    return {};
}

}  // namespace

// Each step needs one more phone than the one before: one phone only refuels, two also change
// options, and music takes three or more.
std::string AdsOptionsAndMusic(const std::vector<engine::World*>& phones, const std::function<void(int)>& frames,
                               std::ostream& out) {
    out << "ads, options and music:\n";
    for (engine::World* phone : phones) out << "  " << phone->name() << " ads: " << Seen(*phone) << "\n";
    if (phones.empty()) return {};
    if (std::string problem = Refuel(*phones[0], frames, out); !problem.empty()) return problem;
    if (phones.size() > 1)
        if (std::string problem = ChangeOptions(*phones[1], frames, out); !problem.empty()) return problem;
    if (phones.size() <= 2) return {};
    // The search may wrap round to a phone that has already refuelled or changed its options.
    engine::World* listener = MusicPhone(phones);
    if (!listener) {
        out << "  no phone's car has a sound box: nobody plays music\n";
        return {};
    }
    return PlayMusic(*listener, frames, out);
}

}  // namespace app
