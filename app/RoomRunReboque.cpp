/*
 * Plays one whole tow between two phones and compares the phones' copies of both cars after each
 * stage. TowACar picks the two phones and hands over to Tow, which alternates between acting,
 * through Walk and PressRamp for the truck's driver and Drive and Stop for a car, running frames
 * so the effects spread, and comparing through Everywhere. A step reports back as text: empty when
 * it held, otherwise the problem, and the first problem ends the tow. The stages build on each
 * other, so their order matters: the bed must have registered the car before the ramp goes up.
 */
#include "RoomRunReboque.h"

#include <cmath>

#include "RoomRunCopies.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "vehicle/VehicleController.h"

namespace app {

namespace {

// Turns seconds into frames for the runner; passed on its own it is a run of one second, and
// halved it is 30 frames.
constexpr int kFramesPerSecond = 60;
// The ramp's whole sequence takes 8.5 s; a little more lets the last call arrive everywhere.
constexpr double kRampSeconds = 9;
// Where the car waits behind the truck before it drives up the ramp, in the truck's frame.
const engine::Vector3 kBehindTheTruck{0, 0, -14};
// A cap, not a duration: the drive up ends as soon as the car reaches the bed, and at the latest
// after 15 * 60 = 900 frames.
constexpr double kMaxDriveUpSeconds = 15;
constexpr float kDriveUpThrottle = 0.4f;
constexpr double kTruckDriveSeconds = 4;
constexpr float kTruckThrottle = 0.6f;
constexpr double kDriveOffSeconds = 3;
// Negative, so the car backs off: it was turned the truck's way before it drove up, which leaves
// the ramp behind it.
constexpr float kDriveOffThrottle = -0.8f;
// Copies trail their owner, so a stopped car gets this long before the phones are compared.
constexpr double kSettleSeconds = 2;
// How far a copy may show the carried car from where its owner's phone shows it.
constexpr float kOnTheBedTolerance = 0.5f;
// Metres the released car must end up from where it was let go to count as off the bed.
constexpr float kDrivenOff = 5;

// The product is truncated to whole frames: 9 s gives 540.
void Seconds(const std::function<void(int)>& frames, double s) { frames(static_cast<int>(s * kFramesPerSecond)); }

game::Carro* Car(engine::World& phone) { return phone.singleton<game::Carro>().get(); }

// Pairs the cars by network view id rather than by name or position; callers must handle null for
// a phone without the copy.
game::Carro* CopyOf(engine::World& phone, const game::Carro& car) {
    return app::CopyOf<game::Carro>(phone, car.netView->viewId());
}

// instance() takes no world, so the scope is what ties the lookup to this phone.
game::GameController* Hud(engine::World& phone) {
    engine::World::Scope scope(phone);
    return game::GameController::instance();
}

// Clears the inputs and the model's speed together; with only the throttle at zero the car would
// still carry its speed. Drive releases the brake set here.
void Stop(game::Carro& car) {
    if (auto* drive = car.carro.controladorVeiculo.get()) {
        drive->throttle = 0;
        drive->steer = 0;
        drive->speed = 0;
        drive->brake = 1;
    }
    // Stopped from outside the drive model, the body keeps its last speed unless told.
    if (auto* body = car.gameObject().getComponent<engine::Rigidbody>()) body->velocity = {};
}

// Throttle on the own car, with the driver at the wheel.
void Drive(game::Carro& car, float throttle) {
    // The loops call this before each single frame, so the inputs are set afresh every time; a car
    // without a drive model is left alone.
    vehicle::VehicleController* drive = car.carro.controladorVeiculo.get();
    if (!drive) return;
    drive->canControl = true;
    drive->startEngine();
    drive->brake = 0;
    drive->steer = 0;
    drive->throttle = throttle;
}

// A missing HUD or button counts as not shown, which fails the walk up to the ramp.
bool RampButtonShown(engine::World& phone) {
    game::GameController* hud = Hud(phone);
    return hud && hud->auxCaminhao.bntUsarReboque && hud->auxCaminhao.bntUsarReboque->activeInHierarchy();
}

// The truck's driver walks to the ramp control (or `away` from it); the HUD's ramp button follows.
std::string Walk(engine::World& phone, const game::Carro& truck, const std::function<void(int)>& frames, bool away) {
    auto* character = phone.singleton<game::PersonagemController>().get();
    engine::Transform* control = truck.transform().find("UsarReboqueCaminhao");
    if (!character || !control) return phone.name() + " has no character or its truck no ramp control";
    engine::Vector3 at = control->position();
    // The control may sit higher or lower than the truck's origin; the character is put at the
    // truck's own height.
    at.y = truck.transform().position().y;
    // Eight metres to the truck's side in its own frame, so the heading does not matter: with the
    // truck turned half round, the -8 on x becomes +8 in the world.
    if (away) at = at + truck.transform().rotation().rotate({-8, 0, 0});
    character->transform().setPosition(at);
    frames(kFramesPerSecond / 2);
    // One comparison covers both walks: near the control (away false) a hidden button is the
    // error, away from it (away true) a shown one is.
    if (RampButtonShown(phone) == away)
        return phone.name() + (away ? " still shows the ramp button away from the truck"
                                    : " shows no ramp button at the truck's ramp");
    return {};
}

// Refuses a button that a finger could not press either. An empty result only says the click was
// delivered; Everywhere judges its effect once the ramp has had its time.
std::string PressRamp(engine::World& phone) {
    game::GameController* hud = Hud(phone);
    engine::Button* button = hud ? hud->auxCaminhao.buttonUsarReboque.get() : nullptr;
    if (!button || !button->isActiveAndEnabled() || !button->interactable)
        return phone.name() + "'s ramp button cannot be pressed";
    engine::World::Scope scope(phone);
    button->click();
    return {};
}

// Every phone's copy of the truck has its ramp as asked, and of the car carried or not.
std::string Everywhere(const std::vector<engine::World*>& phones, engine::World& carPhone, const game::Carro& truck,
                       const game::Carro& car, bool rampDown, bool carried) {
    // Read once from the owner's car: no frame runs inside this check, so all copies are measured
    // against the same instant.
    const engine::Vector3 owners = car.transform().position();
    for (engine::World* phone : phones) {
        const game::Carro* t = CopyOf(*phone, truck);
        const game::Carro* c = CopyOf(*phone, car);
        if (!t || !c) return phone->name() + " has no copy of the truck or the car";
        // The truck must be kinematic exactly while its ramp is down, so one flag gives the
        // expected value of both.
        if (t->caminhao.abrirReboque != rampDown || t->carro.rigidCarro->isKinematic != rampDown)
            return phone->name() + " shows the ramp " + (t->caminhao.abrirReboque ? "down" : "up") +
                   (t->carro.rigidCarro->isKinematic ? ", the truck locked" : ", the truck free");
        const bool onBed = c->transform().parent() == &t->caminhao.tetoSolar->transform();
        // Four signs of being carried must agree: the parent, the car's own flag, the frozen body
        // and the drive model, which must be off while the car rides. Hence the last test uses ==
        // where the others use !=.
        if (onBed != carried || c->emCimaReboque != carried || c->carro.rigidCarro->isKinematic != carried ||
            c->carro.controladorVeiculo->enabled() == carried)
            return phone->name() + " shows " + carPhone.name() + "'s car " + (onBed ? "on" : "off") + " the bed" +
                   (c->carro.rigidCarro->isKinematic ? ", frozen" : ", free");
        // Distance is judged only for a carried car: 0.3 m off passes, 0.6 m fails, and a free car
        // is not measured here.
        const float off = engine::Vector3::distance(c->transform().position(), owners);
        if (carried && off > kOnTheBedTolerance)
            return phone->name() + " shows the carried car " + std::to_string(off) + " m from where it rides";
    }
    return {};
}

// What each phone shows of the truck and the car, one line a phone.
void Verdict(const std::vector<engine::World*>& phones, const game::Carro& truck, const game::Carro& car,
             std::ostream& say) {
    for (engine::World* phone : phones) {
        const game::Carro* t = CopyOf(*phone, truck);
        const game::Carro* c = CopyOf(*phone, car);
        if (!t || !c) {
            say << "  " << phone->name() << ": no copy of the truck or the car\n";
            continue;
        }
        const bool onBed = c->transform().parent() == &t->caminhao.tetoSolar->transform();
        const engine::Vector3 at = c->transform().position();
        say << "  " << phone->name() << ": ramp " << (t->caminhao.abrirReboque ? "down" : "up") << ", "
            << c->gameObject().name() << (onBed ? " on the bed" : " free") << " at (" << at.x << ", " << at.z << ")\n";
    }
}

// Both phones must have a car on entry, since the handles are dereferenced at once; TowACar sees
// to that.
std::string Tow(const std::function<std::vector<engine::World*>()>& phones, const std::function<void(int)>& frames,
                const std::function<bool()>& joinLate, std::ostream& say, engine::World& truckPhone,
                engine::World& carPhone) {
    // Handles checked after every stretch of frames: the room may take the cars with it.
    const engine::Ref<game::Carro> truckRef = Car(truckPhone), carRef = Car(carPhone);
    game::Carro& truck = *truckRef;
    game::Carro& car = *carRef;
    const std::string lostCars = truckPhone.name() + " or " + carPhone.name() + " lost its car during the carry";
    // The references above are only good while both handles are, so this is asked after frames
    // have run and before the cars are used again.
    auto lost = [&] { return !truckRef || !carRef; };
    Stop(truck);
    Stop(car);
    frames(kFramesPerSecond);
    if (lost()) return lostCars;

    if (std::string problem = Walk(truckPhone, truck, frames, false); !problem.empty()) return problem;
    if (std::string problem = PressRamp(truckPhone); !problem.empty()) return problem;
    // 540 frames, against the 510 of the ramp's sequence.
    Seconds(frames, kRampSeconds);
    if (lost()) return lostCars;
    if (std::string problem = Everywhere(phones(), carPhone, truck, car, true, false); !problem.empty())
        return "with the ramp down, " + problem;
    say << "tow truck: " << truckPhone.name() << " lowered the ramp from the HUD; the truck is locked on every phone\n";

    // Up the ramp, from behind the truck.
    car.transform().setPosition(truck.transform().transformPoint(kBehindTheTruck));
    car.transform().setRotation(truck.transform().rotation());
    frames(kFramesPerSecond / 2);
    // Taken before the drive, to be compared with the id the bed records.
    const std::int32_t carId = car.netView->viewId();
    // Measured in the frame of the bed's area: z is negative until the car's origin has come level
    // with that of the area, whichever way the truck faces.
    auto belowTheBed = [&] {
        return truck.caminhao.areaReboque->transform().inverseTransformPoint(car.transform().position()).z < 0;
    };
    for (int f = 0; f < kMaxDriveUpSeconds * kFramesPerSecond && !lost() && belowTheBed(); ++f) {
        Drive(car, kDriveUpThrottle);
        frames(1);
    }
    if (lost()) return lostCars;
    Stop(car);
    frames(kFramesPerSecond);
    if (lost()) return lostCars;
    // The loop above also ends on its time limit, so leaving it proves nothing; the id held by the
    // truck on its owner's phone decides.
    if (truck.caminhao.idNetworkViewCarro != carId)
        return truckPhone.name() + "'s bed never saw " + carPhone.name() + "'s car come on";
    say << "tow truck: " << carPhone.name() << " drove its car up the ramp onto the bed\n";

    // The same button now raises the ramp. The driver still stands at the control, so no second
    // walk is needed.
    if (std::string problem = PressRamp(truckPhone); !problem.empty()) return problem;
    Seconds(frames, kRampSeconds);
    if (lost()) return lostCars;
    if (std::string problem = Everywhere(phones(), carPhone, truck, car, false, true); !problem.empty())
        return "with the ramp up, " + problem;
    say << "tow truck: the ramp went up; " << carPhone.name() << "'s car is on the bed and frozen on every phone\n";

    if (std::string problem = Walk(truckPhone, truck, frames, true); !problem.empty()) return problem;
    if (lost()) return lostCars;
    const engine::Vector3 from = truck.transform().position();
    for (int f = 0; f < kTruckDriveSeconds * kFramesPerSecond && !lost(); ++f) {
        Drive(truck, kTruckThrottle);
        frames(1);
    }
    if (lost()) return lostCars;
    Stop(truck);
    Seconds(frames, kSettleSeconds);
    if (lost()) return lostCars;
    if (std::string problem = Everywhere(phones(), carPhone, truck, car, false, true); !problem.empty())
        return "with the truck driven, " + problem;
    say << "tow truck: " << truckPhone.name() << " drove " << engine::Vector3::distance(from, truck.transform().position())
        << " m with the car riding on the bed on every phone\n";

    // Joining now means the newcomer was absent for both ramp presses and the drive up, and must
    // still arrive at the same state. phones() is asked again afterwards so that the check
    // includes it.
    if (!joinLate()) return "the late phone never came in";
    Seconds(frames, kSettleSeconds);
    if (lost()) return lostCars;
    if (std::string problem = Everywhere(phones(), carPhone, truck, car, false, true); !problem.empty())
        return "after a phone joined, " + problem;
    say << "tow truck: " << phones().back()->name() << " joined during the carry and sees the ramp up and the car on the bed\n";
    Verdict(phones(), truck, car, say);

    // The truck has moved since the first walk; Walk reads the control's position anew.
    if (std::string problem = Walk(truckPhone, truck, frames, false); !problem.empty()) return problem;
    if (lost()) return lostCars;
    if (std::string problem = PressRamp(truckPhone); !problem.empty()) return problem;
    Seconds(frames, kRampSeconds);
    if (lost()) return lostCars;
    if (std::string problem = Everywhere(phones(), carPhone, truck, car, true, false); !problem.empty())
        return "with the ramp down again, " + problem;
    for (engine::World* phone : phones()) {
        const game::Carro* c = CopyOf(*phone, car);
        if (!c) return phone->name() + " has no copy of the car let go";
        // Everywhere does not look at the layer or the mass, which must also be back to a free
        // car's values; the mass may differ by a thousandth from the car's own massRigid.
        if (c->carro.colisorCarro.front()->gameObject().layer() != game::Carro::kCamadaCarro ||
            std::fabs(c->carro.rigidCarro->mass - c->carro.massRigid) > 1e-3f)
            return phone->name() + " let the car go without its layer or its mass";
    }
    if (std::string problem = Walk(truckPhone, truck, frames, true); !problem.empty()) return problem;
    if (lost()) return lostCars;

    const engine::Vector3 released = car.transform().position();
    for (int f = 0; f < kDriveOffSeconds * kFramesPerSecond && !lost(); ++f) {
        Drive(car, kDriveOffThrottle);
        frames(1);
    }
    if (lost()) return lostCars;
    Stop(car);
    Seconds(frames, kSettleSeconds);
    if (lost()) return lostCars;
    const float gone = engine::Vector3::distance(car.transform().position(), released);
    if (gone < kDrivenOff) return carPhone.name() + "'s car did not drive off the bed";
    for (engine::World* phone : phones()) {
        const game::Carro* c = CopyOf(*phone, car);
        // The owner's car has moved since the release, so a copy left on the bed fails here even
        // when it was right before.
        if (!c || engine::Vector3::distance(c->transform().position(), car.transform().position()) > kOnTheBedTolerance)
            return phone->name() + " does not show the car where it drove off to";
    }
    say << "tow truck: the ramp went down again; the car was let go and drove " << gone
        << " m off the bed, on every phone\n";
    Verdict(phones(), truck, car, say);
    return {};
}

}  // namespace

// Takes the first phone with a truck and the first with another kind of car; further ones, and
// phones without a car, are passed over. With cars on phones 0 and 2 and a truck on phone 1, the
// pair is 1 and 0.
std::string TowACar(const std::function<std::vector<engine::World*>()>& phones,
                    const std::function<void(int)>& frames, const std::function<bool()>& joinLate, std::ostream& say) {
    engine::World* truckPhone = nullptr;
    engine::World* carPhone = nullptr;
    for (engine::World* phone : phones()) {
        const game::Carro* car = Car(*phone);
        if (!car) continue;
        if (car->ehCaminhao() && !truckPhone)
            truckPhone = phone;
        else if (!car->ehCaminhao() && !carPhone)
            carPhone = phone;
    }
    // Having no pair is not an error, but the late phone must still be brought in, because no
    // other call here does it.
    if (!truckPhone || !carPhone) {
        say << "tow truck: no phone drives one with another car beside it\n";
        return joinLate() ? std::string() : "the late phone never came in";
    }
    return Tow(phones, frames, joinLate, say, *truckPhone, *carPhone);
}

}  // namespace app
