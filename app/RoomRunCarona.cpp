/*
 * Moves characters in and out of cars the way a player would: push the touch stick towards a spot,
 * wait for the button to show, tap it and wait for the clip to end. Phone bundles one world with
 * the room's frame function and offers these moves; Drive, Ride, RideStanding and GetOut are built
 * from them. Roles are not stored but worked out from a phone's index and the number that boarded,
 * so later calls must pass the same count and phone order as Board had. Errors come back as text,
 * empty for success, and waits end after kMaxFrames.
 */
#include "RoomRunCarona.h"

#include <algorithm>
#include <cmath>

#include "RoomRunCopies.h"
#include "RoomRunTap.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/TouchControls.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/MirtaPlayerInput.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"

namespace app {

namespace {

using game::Carro;
using game::GameController;
using game::PersonagemController;

// Long enough to walk across the spawn area, or through a clip's walk at 1.2 m/s.
constexpr int kMaxFrames = 1200;
// Close enough to stand in a seat's trigger.
constexpr float kArrived = 0.2f;
// The stick below this reads as at rest; a little over it creeps.
constexpr float kCreep = 0.3f;
// Frames run after people board, leave or a car is moved, before the room is looked at again.
constexpr int kSettleFrames = 20;
// How far behind the car's own position the standing rider heads.
constexpr float kBehindCar = 2.6f;
// Both the distance a spot needs from other cars and the width of one step aside in PullClear.
constexpr float kClear = 8;
// Caps the search for a free spot at 10 steps of 8, so 80 along x.
constexpr int kClearSteps = 10;

// A Driver boards its own car; the other two board the car of the first phone.
enum class Role { Driver, Passenger, Rider };

// With three or more phones boarding, the last is phone 1's passenger and the one
// before rides standing on phone 1's car; everybody else drives.
Role RoleOf(std::size_t index, std::size_t boarded) {
    // With four boarded, indices 0 and 1 drive, 2 is the Rider and 3 the Passenger. With two, both
    // drive. Index 0 is a Driver for any count, which Board relies on.
    if (boarded < 3 || index == 0 || index + 2 < boarded) return Role::Driver;
    return index + 1 == boarded ? Role::Passenger : Role::Rider;
}

// Holds references only, so the world and the frame function must outlive it.
struct Phone {
    engine::World& world;
    const std::function<void(int)>& frames;

    // Dereferenced unchecked, like car() below: callers need a phone that has both. OwnWheel tests
    // for them first.
    PersonagemController& character() const { return *world.singleton<PersonagemController>(); }
    Carro& car() const { return *world.singleton<Carro>(); }
    // The room clears its objects when it goes: a walk that outlives them stops.
    bool here() const { return world.singleton<PersonagemController>() != nullptr; }
    // Runs `f` with this phone's world selected, for code that reaches game singletons without
    // naming a phone.
    template <class F>
    auto as(F f) const {
        engine::World::Scope scope(world);
        return f();
    }
    // The scope covers only the lookup; the reference is then used outside it.
    GameController& hud() const {
        return *as([] { return GameController::instance(); });
    }
    engine::Vector3 at() const { return character().transform().position(); }
    // An object that is missing, or sits under an inactive parent, counts as not shown.
    bool shown(const game::ObjetoHud& o) const { return o && o->activeInHierarchy(); }

    bool tap(const std::string& name) const { return Tap(world, name); }
    // The character's get-in or get-out clip plays out, with what it ends in.
    bool clipEnds(const std::function<bool()>& done) const {
        // The game flag and the clip must both be finished, since the flag alone could hold while
        // the character is still moving. Without an animator the clip counts as ended.
        return waitFor([&] {
            const engine::Animator* clips = character().personagem.playerAnimator.get();
            return done() && !(clips && clips->playing());
        });
    }
    // walkTo feeds world x into the horizontal axis and world z into the vertical one.
    void stick(float h, float v) const {
        engine::World::Scope scope(world);
        auto* controls = world.service<engine::TouchControls>();
        controls->setAxis(game::MirtaCharacter::kEixoHorizontal, h);
        controls->setAxis(game::MirtaCharacter::kEixoVertical, v);
    }

    // On the stick toward `target` until it stands close by and `there` holds.
    bool walkTo(const std::function<engine::Vector3()>& target, const std::function<bool()>& there) const {
        // Asks for the target every frame, as a car may move or vanish meanwhile. Fails after
        // kMaxFrames or once the character is gone.
        for (int f = 0; f < kMaxFrames && here(); ++f) {
            const engine::Vector3 d = target() - at();
            // Height is left out, so a target above or below the character can still be reached.
            const float far = std::sqrt(d.x * d.x + d.z * d.z);
            const auto* walk = character().personagem.playerCharacter.get();
            const bool still = !walk || walk->_horizontalSpeed < 0.05f;
            // Being near is not enough: the character must have nearly stopped, and the caller's
            // condition, usually a visible button, must hold as well.
            if (far < kArrived && still && as(there)) {
                stick(0, 0);
                return true;
            }
            // Inside 0.1 the stick is let go and the loop just waits for the rest. This also keeps
            // the division by `far` below away from zero.
            if (far < kArrived / 2) {
                stick(0, 0);
            } else {
                // Gives a push of half the distance, held between kCreep and 1, and turns the
                // offset into a direction: 4 away gives full stick, 1 away gives 0.5, and 0.4 away
                // would give 0.2 but is raised to 0.3.
                const float push = std::clamp(far * 0.5f, kCreep, 1.0f) / far;
                stick(d.x * push, d.z * push);
            }
            frames(1);
        }
        // Leaves the stick at rest after a failed walk, unless the room has been cleared.
        if (here()) stick(0, 0);
        return false;
    }
    // A condition that already holds costs no frame. It is asked once more at the end, so `ready`
    // must have no side effects.
    bool waitFor(const std::function<bool()>& ready) const {
        for (int f = 0; f < kMaxFrames && !as(ready); ++f) frames(1);
        return as(ready);
    }
};

// An empty handle gives the origin, not an error.
engine::Vector3 Position(const game::Objeto& o) { return o ? o->transform().position() : engine::Vector3{}; }

// A car found again each frame by its view: a copy held across frames may be gone.
const Carro* CarOf(engine::World& phone, std::int32_t viewId) { return CopyOf<Carro>(phone, viewId); }

// Walks to the driver's door of its own car. While the car cannot be found the target is the
// character's own position, so it stands still and the walk can run out of frames.
std::string Drive(const Phone& p) {
    const std::int32_t id = p.car().netView->viewId();
    if (!p.walkTo([&] {
            const Carro* car = CarOf(p.world, id);
            return car ? Position(car->player.posPlayerMotoristaFora) : p.at();
        },
                  [&] { return p.shown(p.hud().auxCarro.bntEntrarCarro->gameObject()); }))
        return "never reached its car's door";
    if (!p.tap("BntEntrarCarro")) return "had no drive button at its car";
    if (!p.clipEnds([&] { return p.hud().dentroCarro; })) return "is not at the wheel after getting in";
    return {};
}

// The owner's view id finds this phone's own copy of that car, and the walk goes to the copy's
// rear-left door.
std::string Ride(const Phone& p, const Phone& owner) {
    const std::int32_t id = owner.car().netView->viewId();
    // Tested before walking, so that a missing copy gets its own message at once and not after a
    // full timeout.
    if (!CarOf(p.world, id)) return "does not see the car to ride in";
    if (!p.walkTo([&] {
            const Carro* car = CarOf(p.world, id);
            return car ? Position(car->player.posPlayerCaronaFora2) : p.at();
        },
                  [&] { return p.shown(p.hud().auxCarro.bntEntrarCarroCarona->gameObject()); }))
        return "never reached the rear-left door";
    if (!p.tap("BntEntrarCarroCarona")) return "had no ride button at the door";
    if (!p.clipEnds([&] { return p.hud().dentroCarroCarona; })) return "is not in the seat after getting in";
    return {};
}

std::string RideStanding(const Phone& p, const Phone& owner) {
    const std::int32_t id = owner.car().netView->viewId();
    if (!CarOf(p.world, id)) return "does not see the car to ride on";
    // Turns the car's forward direction into a point behind it: a car at z 5 facing along +z gives
    // z 2.4.
    auto behind = [&] {
        const Carro* car = CarOf(p.world, id);
        if (!car) return p.at();
        const engine::Transform& t = car->transform();
        return t.position() - t.rotation().rotate({0, 0, 1}) * kBehindCar;
    };
    if (!p.walkTo(behind, [&] { return p.shown(p.hud().serCarona); })) return "was never offered a ride on the car";
    if (!p.tap("SerCarona")) return "had no ride-standing button";
    // No clip or flag is awaited here; whether the rider really is on the car shows later in Seen.
    p.frames(kSettleFrames);
    return {};
}

// Drivers and passengers wait for their exit button, then for both the seated and the leaving flag
// to clear. A rider has neither wait, so its button must be there already.
std::string GetOut(const Phone& p, Role role) {
    GameController& hud = p.hud();
    switch (role) {
    case Role::Driver:
        if (!p.waitFor([&] { return p.shown(hud.botaoSairCarro); }) || !p.tap("BotaoSairCarro"))
            return "was never offered to get out";
        return p.clipEnds([&] { return !hud.dentroCarro && !hud.saindo; }) ? "" : "is still at the wheel";
    case Role::Passenger:
        if (!p.waitFor([&] { return p.shown(hud.botaoSairCarona); }) || !p.tap("BotaoSairCarona"))
            return "was never offered to get out";
        return p.clipEnds([&] { return !hud.dentroCarroCarona && !hud.saindoCarona; }) ? "" : "is still in the seat";
    case Role::Rider:
        if (!p.tap("SairCarona")) return "had no button to stop riding";
        return {};
    }
    return {};
}

// Cars that came in on one spawn point stand in each other's doors, where the door
// entered last is the one offered: phone 1 pulls its car clear before others board it.
void PullClear(const Phone& host) {
    Carro& car = host.car();
    // Measures from the spot being tried, not from where the car stands, and leaves out the car
    // itself.
    auto crowded = [&](const engine::Vector3& at) {
        for (const Carro* other : host.world.scenes().findObjectsOfType<Carro>())
            if (other != &car && engine::Vector3::distance(other->transform().position(), at) < kClear) return true;
        return false;
    };
    engine::Vector3 at = car.transform().position();
    // With another car at x 0 and this one beside it, one step leads to x 8, where a distance of
    // exactly 8 counts as clear. After the last step the spot is taken even if still crowded.
    for (int step = 0; step < kClearSteps && crowded(at); ++step) at = at + engine::Vector3{kClear, 0, 0};
    // Equal only when no step was taken, so an uncrowded car is not touched.
    if (at == car.transform().position()) return;
    car.transform().setPosition(at);
    // The others walk to their own copies of this car, which need time to follow the move.
    host.frames(kSettleFrames);
}

// `first` matters only to the two roles that board the first phone's car.
std::string GetIn(const Phone& p, Role role, const Phone& first) {
    switch (role) {
    case Role::Driver: return Drive(p);
    case Role::Passenger: return Ride(p, first);
    case Role::Rider: return RideStanding(p, first);
    }
    return {};
}

// Where every phone has each boarded character: in its car, or on foot.
std::string Seen(const std::vector<engine::World*>& phones, std::size_t boarded, bool seated) {
    // Compares every phone's copies with the expected seating, including phones that did not
    // board. Returns the first mismatch, or nothing.
    const std::int32_t firstCar = phones[0]->singleton<Carro>()->netView->viewId();
    for (engine::World* viewer : phones) {
        for (std::size_t i = 0; i < boarded; ++i) {
            engine::World& owner = *phones[i];
            // Passenger and Rider are expected on the first phone's car even though they own one
            // too.
            const std::int32_t carId = RoleOf(i, boarded) == Role::Driver ? owner.singleton<Carro>()->netView->viewId() : firstCar;
            const auto* character =
                CopyOf<PersonagemController>(*viewer, owner.singleton<PersonagemController>()->viewId());
            const Carro* car = CopyOf<Carro>(*viewer, carId);
            if (!character || !car) return viewer->name() + " does not see " + owner.name() + "'s character or car";
            const engine::Transform* parent = character->transform().parent();
            const engine::Transform* chassis = car->chassiCarro ? &car->chassiCarro->transform() : nullptr;
            // Seated means parented to the chassis of this viewer's copy of the right car; sitting
            // on another car fails too.
            if (seated && parent != chassis)
                return viewer->name() + " does not see " + owner.name() + "'s character on its car";
            // On foot means having no parent at all.
            if (!seated && parent) return viewer->name() + " still sees " + owner.name() + "'s character on a car";
        }
        if (RoleOf(boarded - 1, boarded) == Role::Passenger) {
            const Carro* car = CopyOf<Carro>(*viewer, firstCar);
            // The door marker switched off means the seat is taken; a missing car or marker reads
            // as free.
            const bool taken = car && car->player.posPlayerCaronaFora2 && !car->player.posPlayerCaronaFora2->activeSelf();
            if (taken != seated)
                return viewer->name() + (seated ? " offers the taken seat" : " does not offer the freed seat");
        }
    }
    return {};
}

// An empty problem stays empty, because a name in front would turn success into an error.
std::string Named(const std::string& phone, const std::string& problem) {
    return problem.empty() ? problem : phone + " " + problem;
}

}  // namespace

// Boards the phones one after another in index order, so the drivers are all seated before the
// Rider and the Passenger start.
std::string Board(const std::vector<engine::World*>& phones, const std::function<void(int)>& frames,
                  std::ostream& say) {
    if (phones.empty()) return {};
    const std::size_t boarded = phones.size();
    const Phone first{*phones[0], frames};
    for (std::size_t i = 0; i < phones.size(); ++i) {
        const Role role = RoleOf(i, boarded);
        // True once, at the first phone that does not drive: index 2 of four. Index 0 is a Driver,
        // so i - 1 cannot wrap below zero.
        if (role != Role::Driver && RoleOf(i - 1, boarded) == Role::Driver) PullClear(first);
        if (std::string problem = GetIn(Phone{*phones[i], frames}, role, first); !problem.empty())
            return Named(phones[i]->name(), problem);
    }
    frames(kSettleFrames);
    say << "seats: every phone walked to a car;";
    for (std::size_t i = 0; i < phones.size(); ++i) {
        const char* how = RoleOf(i, boarded) == Role::Driver      ? " drives its own"
                          : RoleOf(i, boarded) == Role::Passenger ? " rides in the rear-left seat of phone 1's"
                                                         : " rides standing on phone 1's";
        say << " phone " << i + 1 << how << (i + 1 < phones.size() ? "," : "\n");
    }
    return {};
}

// Puts one driver in or takes it out, outside the seating plan; the refuelling step uses it for
// both.
std::string OwnWheel(engine::World& phone, bool atTheWheel, const std::function<void(int)>& frames) {
    const Phone p{phone, frames};
    if (!phone.singleton<Carro>() || !p.here()) return phone.name() + " has no car or character";
    return Named(phone.name(), atTheWheel ? Drive(p) : GetOut(p, Role::Driver));
}

// Applies to each tow truck owner among the boarded phones, in whatever role it has there; other
// phones are skipped.
std::string TruckOwnerOnFoot(const std::vector<engine::World*>& phones, std::size_t boarded, bool onFoot,
                             const std::function<void(int)>& frames, std::ostream& say) {
    // The clamped count also feeds RoleOf, so with fewer phones than boarded the roles would
    // shift.
    boarded = std::min(boarded, phones.size());
    for (std::size_t i = 0; i < boarded; ++i) {
        const Phone p{*phones[i], frames};
        if (!p.car().ehCaminhao()) continue;
        const Role role = RoleOf(i, boarded);
        const std::string problem = onFoot ? GetOut(p, role) : GetIn(p, role, Phone{*phones[0], frames});
        if (!problem.empty()) return Named(phones[i]->name(), problem);
        frames(kSettleFrames);
        say << "seats: " << phones[i]->name() << (onFoot ? " gets off to work the tow truck's ramp\n" : " boards again\n");
    }
    return {};
}

// Checks the seating on all phones, empties the cars, then checks again that everybody is on foot.
std::string SeatsSeenAndLeft(const std::vector<engine::World*>& phones, std::size_t boarded,
                             const std::function<void(int)>& frames, std::ostream& say) {
    boarded = std::min(boarded, phones.size());
    if (boarded == 0) return {};
    if (std::string problem = Seen(phones, boarded, true); !problem.empty()) return problem;
    say << "seats: every phone, the late one too, sees each seated character in its car and the taken seat hidden\n";
    // The rider first, then the passenger, then the drivers, each off a car that stands.
    for (Role role : {Role::Rider, Role::Passenger, Role::Driver})
        for (std::size_t i = 0; i < boarded; ++i) {
            // The outer loop fixes the order by role, so each pass takes only the phones that have
            // it.
            if (RoleOf(i, boarded) != role) continue;
            if (std::string problem = Named(phones[i]->name(), GetOut(Phone{*phones[i], frames}, role)); !problem.empty())
                return problem;
        }
    // Gives the other phones' copies time to follow before the second look.
    frames(kSettleFrames);
    if (std::string problem = Seen(phones, boarded, false); !problem.empty()) return problem;
    say << "seats: everybody got out again, and every phone sees them on foot and the seat free\n";
    return {};
}

}  // namespace app
