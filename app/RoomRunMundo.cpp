/*
 * Four checks run one after another on phones that are already in the map, each returning an empty
 * text when it passes and an error text when it does not; the first error ends the run. A check
 * acts on one phone through its buttons, car and components, lets the whole room advance with the
 * frames callback, then reads the outcome from the phones' own objects. Since frames can take
 * objects away, cars, panels and HUD are held as Refs and tested again after each wait before they
 * are used. The rain and pond checks act on the first phone, the fuel check on the last, and both
 * car checks put the car back where it stood.
 */
#include "RoomRunMundo.h"

#include <cmath>
#include <variant>

#include "RoomRunCarona.h"
#include "RoomRunCopies.h"
#include "RoomRunDriver.h"
#include "RoomRunTap.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Game/GameController.h"
#include "game/World/ClimaController.h"
#include "game/World/PostoDeGasolina.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "vehicle/VehicleController.h"

namespace app {

namespace {

constexpr int kFramesPerSecond = 60;
// Enough for the clouds to gather (5 s) and the rain to begin.
constexpr double kRainSeconds = 6;
constexpr double kPondSeconds = 8;
// Calls to SujarCarro made before the wash, so the car has dirt to lose.
constexpr int kDirtSteps = 100;
// A drop of fuel: a few hundred metres of driving.
constexpr float kLowTank = 0.03f;
// A limit, not a duration: at 60 frames a second the dry run gives up after 3600 frames.
constexpr double kMaxDryRunSeconds = 60;
// 25 at the pump: 500 frames, 5 litres.
constexpr int kPumpFrames = 520;
constexpr float kPumped = 5;

// Handles, not pointers: what a step holds across frames may go with the room.
engine::Ref<engine::GameObject> Find(engine::World& world, const std::string& name) {
    // Goes through components to reach their objects; when several objects share the name, the
    // first one found wins.
    for (auto* t : world.scenes().findObjectsOfType<engine::Component>())
        if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
}

engine::Ref<game::Carro> Car(engine::World& world) { return world.singleton<game::Carro>(); }

// At rest where it stands: a car put somewhere else must not arrive there moving.
void Stop(game::Carro& car) {
    // The controller keeps a speed of its own beside the rigidbody's velocity, so both are
    // cleared. The brake is left as it was; Driver::park sets that.
    if (auto* drive = car.carro.controladorVeiculo.get()) {
        drive->throttle = 0;
        drive->steer = 0;
        drive->speed = 0;
    }
    if (auto* body = car.gameObject().getComponent<engine::Rigidbody>()) {
        body->velocity = {};
        body->angularVelocity = {};
    }
}

std::string DayAndNight(const std::vector<engine::World*>& phones, std::ostream& say) {
    const net::CurrentRoom* room = phones.front()->service<net::NetworkClient>()->room();
    const net::NetValue* mode = room ? room->property(game::ClimaController::kGameMode) : nullptr;
    const auto* text = mode ? std::get_if<std::string>(mode) : nullptr;
    // No room or no mode property counts as day. A mode that is set counts as night unless it is a
    // string equal to kDia, so a value of another type is night too.
    const bool night = mode && (!text || *text != game::ClimaController::kDia);
    const int scenario = night ? game::ClimaController::kCenarioNoite : game::ClimaController::kCenarioDia;
    for (engine::World* phone : phones) {
        auto* weather = phone->scenes().findObjectOfType<game::ClimaController>();
        if (!weather || !weather->levelLightmapData) return phone->name() + " has no weather";
        if (weather->levelLightmapData->loaded() != scenario)
            return phone->name() + " shows lighting scenario " + std::to_string(weather->levelLightmapData->loaded()) +
                   " in a room of " + (night ? "night" : "day");
    }
    say << "weather: the room is \"" << (text ? *text : "") << "\": every phone shows " << (night ? "night" : "day")
        << " (lighting scenario " << scenario << ")\n";
    return {};
}

std::string Rain(const std::vector<engine::World*>& phones, const std::function<void(int)>& frames,
                 std::ostream& say) {
    engine::World& first = *phones.front();
    if (!Tap(first, "BntChuva")) return first.name() + " has no rain button";
    frames(static_cast<int>(kRainSeconds * kFramesPerSecond));
    for (engine::World* phone : phones) {
        auto* weather = phone->scenes().findObjectOfType<game::ClimaController>();
        const bool raining = weather && weather->chuva && weather->chuva->activeSelf();
        // A phone without weather or sky material reads 0 here, which passes as dry on the other
        // phones but fails on the one that pressed the button.
        const float clouds = weather && weather->matCeu ? weather->matCeu->getFloat(game::ClimaController::kNublado) : 0;
        const bool own = phone == &first;
        // Rain and clouds must each agree with whose phone it is: the first needs both the rain
        // object active and clouds above 0.9, the others neither. Clouds at 0.95 without rain fail
        // on every phone.
        if (raining != own || (clouds > 0.9f) != own)
            return phone->name() + (own ? " does not see its own rain" : " sees another phone's rain");
    }
    say << "rain: " << first.name() << " pressed its rain button; it rains there and nowhere else\n";
    return {};
}

std::string Pond(const std::vector<engine::World*>& phones, const std::function<void(int)>& frames,
                 std::ostream& say) {
    engine::World& first = *phones.front();
    const engine::Ref<game::Carro> car = Car(first);
    const engine::Ref<engine::GameObject> pond = Find(first, "Lagoa");
    if (!car || !pond) return first.name() + " has no car or no pond";
    const std::string gone = first.name() + " lost its car or the pond on the way";
    {
        // The scope makes this phone's world current for the calls on its car, and closes before
        // frames runs the whole room.
        engine::World::Scope scope(first);
        Stop(*car);
        for (int i = 0; i < kDirtSteps; ++i) car->SujarCarro();
    }
    frames(kFramesPerSecond / 2);
    if (!car || !pond) return gone;
    const float dirty = car->carro.valorsujeira;
    const engine::Vector3 before = car->transform().position();
    car->transform().setPosition(pond->transform().position());
    frames(static_cast<int>(kPondSeconds * kFramesPerSecond));
    if (!car) return gone;
    // Back to its old place, then one more second before the dirt is read, on the owner and on the
    // copies.
    car->transform().setPosition(before);
    frames(kFramesPerSecond);
    if (!car) return gone;
    const float clean = car->carro.valorsujeira;
    // Written as a negation so that a NaN fails as well.
    if (!(clean <= 0)) return first.name() + "'s car came out of the pond with dirt " + std::to_string(clean);
    const std::int32_t id = car->netView->viewId();
    for (engine::World* phone : phones) {
        if (phone == &first) continue;
        const game::Carro* copy = CopyOf<game::Carro>(*phone, id);
        // Compared exactly, with no tolerance: a copy must hold the very value its owner has.
        if (!copy || copy->carro.valorsujeira != clean)
            return phone->name() + " shows " + first.name() + "'s washed car with dirt " +
                   (copy ? std::to_string(copy->carro.valorsujeira) : std::string("-"));
    }
    say << "water: " << first.name() << "'s car went into the pond with dirt " << dirty
        << " and came out clean, on every phone\n";
    return {};
}

std::string Fuel(const std::vector<engine::World*>& phones, const std::function<void(int)>& frames,
                 std::ostream& say) {
    engine::World& phone = *phones.back();
    const engine::Ref<game::Carro> car = Car(phone);
    const engine::Ref<vehicle::VehicleController> drive = car ? car->carro.controladorVeiculo : nullptr;
    engine::Ref<game::GameController> hud;
    {
        engine::World::Scope scope(phone);
        // instance() takes no world, so the scope decides whose HUD is returned.
        hud = game::GameController::instance();
    }
    const engine::Ref<engine::GameObject> station = Find(phone, "ZonaPosto");
    // The pump panel is hidden until the driver opens it at the pumps, beside the weather.
    auto* weather = phone.scenes().findObjectOfType<game::ClimaController>();
    // The panel is looked up by name under the parent it shares with the weather object.
    engine::Transform* beside = weather ? weather->transform().parent() : nullptr;
    engine::Transform* found = beside ? beside->find("PainelPosto") : nullptr;
    const engine::Ref<engine::GameObject> panel = found ? &found->gameObject() : nullptr;
    if (!drive || !hud || !station || !panel) return phone.name() + " has no tank, HUD, gas station or pump";
    // Captures by reference, so each call tests the handles as they are at that moment.
    auto there = [&] { return car && drive && hud && station && panel; };
    const std::string gone = phone.name() + " lost its car, HUD or pump on the way";
    if (std::string problem = OwnWheel(phone, true, frames); !problem.empty()) return problem;
    if (!there()) return gone;

    drive->fuelInput = kLowTank;
    drive->startEngine();
    drive->canControl = true;
    // A parked car has its brake on.
    drive->brake = 0;
    drive->handbrake = 0;
    // there() comes before the fuel test, so a controller that has gone is not read. The loop ends
    // on a dry tank, a lost object or the time limit; the two checks after it tell these apart.
    for (int f = 0; f < kMaxDryRunSeconds * kFramesPerSecond && there() && drive->fuelInput > 0; ++f) {
        drive->throttle = 1;
        frames(1);
    }
    if (!there()) return gone;
    Stop(*car);
    if (drive->fuelInput > 0) return phone.name() + "'s tank never ran dry";
    {
        engine::World::Scope scope(phone);
        // Refreshes the gauge at once, so the panel can be checked without running another frame.
        hud->AtualizarGasolinaCarroUI();
    }
    if (!hud->painelGasolinaADS || !hud->painelGasolinaADS->activeSelf())
        return phone.name() + " shows no empty-tank panel with a dry tank";
    say << "fuel: " << phone.name() << " drove its tank dry; the gauge reads " << hud->gasolinaUI->fillAmount
        << " and the empty-tank panel is up\n";

    const engine::Vector3 before = car->transform().position();
    car->transform().setPosition(station->transform().position());
    // A few frames for the station to notice the car before its button is looked for.
    frames(3);
    if (!there()) return gone;
    if (!hud->bntEntrarPosto || !hud->bntEntrarPosto->activeSelf() || !hud->postoEntrar ||
        !hud->postoEntrar->activeSelf())
        return phone.name() + " is at the pumps but has no station button";
    // The order matters: open the panel, type 2 then 5 to make 25, then buy.
    for (const char* key : {"PostoEntrar", "BntDigito2", "BntDigito5", "BntComprar"})
        if (!Tap(phone, key)) return phone.name() + "'s pump has no " + key;
    frames(kPumpFrames);
    if (!there()) return gone;
    auto* pump = panel->getComponent<game::PostoDeGasolina>();
    // The tank was dry before, so what it holds now is what was pumped: 4.995 passes, 4.98 does
    // not. The pump must also have stopped by itself.
    if (!pump || std::fabs(drive->fuelInput - kPumped) > 0.01f || pump->abastecer)
        return phone.name() + " pumped " + std::to_string(drive->fuelInput) + " litres for 25";
    say << "pump: " << phone.name() << " typed 25 and pumped " << pump->qtdLitro->text << " (" << pump->dinheiro->text
        << " left)\n";
    if (!Tap(phone, "BntSairPosto") || panel->activeSelf()) return phone.name() + "'s pump panel does not close";
    car->transform().setPosition(before);
    Stop(*car);
    // The dry run released the brake and Stop does not touch it, so parking puts it on again.
    Driver::park(*car);
    frames(3);
    if (!there()) return gone;
    return OwnWheel(phone, false, frames);
}

}  // namespace

std::string ShowTheWorld(const std::vector<engine::World*>& phones, const std::function<void(int)>& frames,
                         std::ostream& say) {
    // The checks take the front and back of the list without testing it. With a single phone both
    // are the same one, and the pond check has no copies to compare.
    if (phones.empty()) return "no phones";
    if (std::string problem = DayAndNight(phones, say); !problem.empty()) return problem;
    if (std::string problem = Rain(phones, frames, say); !problem.empty()) return problem;
    if (std::string problem = Pond(phones, frames, say); !problem.empty()) return problem;
    return Fuel(phones, frames, say);
}

}  // namespace app
