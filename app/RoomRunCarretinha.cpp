/*
 * Tows the trailer with the first car that has a hitch: fits the hitch, places the car at the
 * trailer, attaches by button, drives and brakes, checks the result, then detaches and puts the
 * car back. The steps build on each other, and a few frames run after each so that the game can
 * react before its state is read. The first failed check ends the run with an error text naming
 * the phone; an empty text means success or that no car has a hitch.
 */
#include "RoomRunCarretinha.h"

#include <cmath>
#include <cstdio>

#include "engine/ConfigurableJoint.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Game/GameController.h"
#include "game/Trailer/Carrocinha.h"
#include "game/Trailer/EngatarCarretaSom.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleController.h"

namespace app {

namespace {

// Turns the durations below into frame counts: 3 seconds of towing are 180 frames, and braking
// gets at most 600.
constexpr int kFramesPerSecond = 60;
constexpr double kTowSeconds = 3;
constexpr double kMaxStopSeconds = 10;
// Towed a few metres at least; its eye on the hitch within a step's travel.
constexpr float kTowedAtLeast = 5;
constexpr float kOnTheHitch = 0.5f;
constexpr float kStraightBehind = 5;  // degrees

// Takes the object itself, not a name. False when it is missing, hidden or has no Button; the
// effect of the click is read by the caller after some frames.
bool Tap(engine::World& phone, engine::GameObject* button) {
    engine::World::Scope scope(phone);
    engine::Button* b = button && button->activeInHierarchy() ? button->getComponent<engine::Button>() : nullptr;
    if (!b) return false;
    b->click();
    return true;
}

// One decimal, so 12.34 becomes "12.3 m"; a longer text would be cut at the buffer's size.
std::string Metres(float m) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(m));
    return text;
}

// A phone whose own car has a hitch point to fit.
engine::World* WithAHitch(const std::vector<engine::World*>& phones) {
    for (engine::World* phone : phones)
        if (game::Carro* car = phone->singleton<game::Carro>().get(); car && car->carro.engateTransform) return phone;
    return nullptr;
}

}  // namespace

std::string TowTheTrailer(const std::vector<engine::World*>& phones, const std::function<void(int)>& frames,
                          std::ostream& say) {
    engine::World* found = WithAHitch(phones);
    // A room without a hitch is reported but is no failure.
    if (!found) {
        say << "trailer: no car in the room has a hitch\n";
        return {};
    }
    engine::World& phone = *found;
    // Handles, checked after every stretch of frames: the room may take them with it.
    const engine::Ref<game::Carro> car = phone.singleton<game::Carro>();
    const engine::Ref<game::Carrocinha> trailer = phone.singleton<game::Carrocinha>();
    const engine::Ref<game::EngatarCarretaSom> buttons = phone.singleton<game::EngatarCarretaSom>();
    // `car` needs no test here: WithAHitch picked this phone because it has one.
    const engine::Ref<vehicle::VehicleController> drive = car->carro.controladorVeiculo;
    engine::Ref<vehicle::VehicleCamera> camera;
    {
        engine::World::Scope scope(phone);
        if (game::GameController* hud = game::GameController::instance()) camera = hud->camVeiculo.get();
    }
    if (!trailer || !buttons || !drive || !camera) return phone.name() + " has no trailer, attach buttons or camera";
    // Has to be asked after each `frames` call and before the next use of a handle.
    auto there = [&] { return car && trailer && buttons && drive && camera; };
    const std::string gone = phone.name() + " lost its car, trailer or camera while towing";

    {
        engine::World::Scope scope(phone);
        car->EngateCarro(1);
    }
    frames(3);
    if (!there()) return gone;
    if (!car->carro.engateTransform->activeSelf()) return phone.name() + "'s hitch was not fitted";

    // Back onto the trailer: the hitch over its eye, the car heading the way the trailer points.
    const engine::Vector3 parked = car->transform().position();
    // Taken before the car is first moved, for putting it back at the end.
    const engine::Quaternion parkedHeading = car->transform().rotation();
    {
        engine::World::Scope scope(phone);
        const engine::Transform& eye = trailer->transform();
        engine::Transform& pose = car->transform();
        // The heading comes first, since turning the car also swings the hitch. An offset measured
        // before the turn would put the hitch beside the eye.
        pose.setRotation(eye.rotation());
        // Moves the car by its hitch: with the eye at z 20 and the hitch 2 behind the car, the car
        // goes to z 22.
        pose.setPosition(eye.position() - (car->carro.engateTransform->transform().position() - pose.position()));
    }
    frames(3);
    if (!there()) return gone;
    if (!buttons->btnEngatar->activeSelf())
        return phone.name() + "'s hitch is at the trailer but there is no attach button";
    if (!Tap(phone, buttons->btnEngatar.get())) return phone.name() + " cannot tap the attach button";
    frames(2);
    if (!there()) return gone;
    // Being attached is not enough, it must be to this very car's controller.
    if (!trailer->attached || trailer->carController.get() != drive)
        return phone.name() + "'s trailer is not hooked to its car";
    if (camera->distance != game::EngatarCarretaSom::kDistanciaRebocando)
        return phone.name() + "'s camera did not move back for the tow";

    const engine::Vector3 start = trailer->transform().position();
    // The parked car's brakes come off for the tow and go back on after it.
    const float brake = drive->brake, handbrake = drive->handbrake;
    drive->brake = drive->handbrake = 0;
    drive->startEngine();
    drive->canControl = true;
    for (int f = 0; f < kTowSeconds * kFramesPerSecond && there(); ++f) {
        drive->throttle = 1;
        frames(1);
    }
    if (!there()) return gone;
    drive->throttle = 0;
    // Ends as soon as the car stands. The old brake values go back only after that, so they play
    // no part in stopping.
    for (int f = 0; f < kMaxStopSeconds * kFramesPerSecond && there() && drive->speed > 0; ++f) {
        drive->brake = 1;
        frames(1);
    }
    if (!there()) return gone;
    drive->brake = brake;
    drive->handbrake = handbrake;
    frames(3);
    if (!there()) return gone;
    // Straight distance from start to rest, braking included.
    const float towed = engine::Vector3::distance(trailer->transform().position(), start);
    const float gap =
        engine::Vector3::distance(trailer->transform().position(), car->carro.engateTransform->transform().position());
    // Wraps the difference into half a turn either way: headings of 359 and 1 degrees are 2 apart,
    // not 358.
    const float skew =
        std::abs(std::remainder(engine::Yaw(trailer->transform().rotation()) - engine::Yaw(car->transform().rotation()), 360.0f));
    if (towed < kTowedAtLeast || gap > kOnTheHitch || skew > kStraightBehind)
        return phone.name() + "'s trailer went " + Metres(towed) + ", " + Metres(gap) + " off the hitch";

    if (!Tap(phone, buttons->bntDesengatar.get())) return phone.name() + " has no detach button while towing";
    frames(2);
    if (!there()) return gone;
    // The flag, the joint and the camera distance must all have gone back.
    if (trailer->attached || trailer->joint->connectedBody() || camera->distance != buttons->tpsDistance)
        return phone.name() + "'s trailer did not come off, or the camera stayed back";
    say << "trailer: " << phone.name() << " hooked up the trailer, towed it " << Metres(towed)
        << " with its eye on the hitch and let it go\n";

    {
        engine::World::Scope scope(phone);
        car->transform().setPosition(parked);
        car->transform().setRotation(parkedHeading);
    }
    frames(3);
    return {};
}

}  // namespace app
