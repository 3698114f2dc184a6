/*
 * Measures how far each phone's copies of cars and characters stand from where their owners have
 * them. ComparePoses takes each phone in turn as owner, finds its car and character on every other
 * phone by network view id, and turns the position and rotation differences into a count and a
 * worst case. It only reads and runs no frames, so the caller must let the copies settle first.
 */
#include "RoomRunPoses.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "net/StreamPose.h"

namespace app {

namespace {

struct Gap {
    float metres = 0;
    float degrees = 0;
};

// Distance in a straight line between the two positions, and the angle between the two rotations.
Gap Between(const engine::Transform& owner, const engine::Transform& copy) {
    return {engine::Vector3::distance(owner.position(), copy.position()),
            net::degreesBetween(owner.rotation(), copy.rotation())};
}

// Null when this phone knows no view with that id, which the caller treats as nothing to compare.
const engine::Transform* CopyOf(engine::World& phone, std::int32_t viewId) {
    const net::NetworkView* view = phone.service<net::NetworkClient>()->findView(viewId);
    return view ? &view->gameObject().transform() : nullptr;
}

// Three significant digits for each figure, so small gaps stay readable.
std::string Text(Gap gap) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3g m and %.3g degrees", gap.metres, gap.degrees);
    return text;
}

}  // namespace

int ComparePoses(const std::vector<engine::World*>& phones, std::ostream& out, std::ostream& err) {
    int away = 0;
    // Holds the largest distance and the largest angle separately, which may come from different
    // copies: 0.02 m with 0.5 degrees and 0.01 m with 0.8 degrees give 0.02 m and 0.8 degrees.
    Gap worst;
    for (std::size_t o = 0; o < phones.size(); ++o) {
        engine::World& owner = *phones[o];
        const game::Carro* car = owner.singleton<game::Carro>().get();
        const game::PersonagemController* character = owner.singleton<game::PersonagemController>().get();
        struct Owned {
            const char* what;
            const engine::Transform* pose;
            std::int32_t viewId;
        };
        // A phone without a car or character gets a null pose here, and that entry is skipped
        // below.
        const Owned owned[] = {
            {"car", car ? &car->transform() : nullptr, car && car->netView ? car->netView->viewId() : 0},
            {"character", character ? &character->transform() : nullptr, character ? character->viewId() : 0},
        };
        for (engine::World* phone : phones) {
            if (phone == &owner) continue;
            for (const Owned& thing : owned) {
                const engine::Transform* copy = thing.pose ? CopyOf(*phone, thing.viewId) : nullptr;
                if (!copy) continue;
                const Gap gap = Between(*thing.pose, *copy);
                worst = {std::max(worst.metres, gap.metres), std::max(worst.degrees, gap.degrees)};
                // Both limits must hold, and a gap exactly on a limit still passes. The worst case
                // was updated just before, so it covers passing copies as well.
                if (gap.metres <= PoseTolerance::kMetres && gap.degrees <= PoseTolerance::kDegrees) continue;
                ++away;
                err << "garagem: " << phone->name() << " shows phone " << o + 1 << "'s " << thing.what << " "
                    << Text(gap) << " from where its owner has it\n";
            }
        }
    }
    // The worst case is printed only when all is well; otherwise each offending copy already has
    // its own line on `err`.
    if (away == 0)
        out << "positions: every copy within " << PoseTolerance::kMetres << " m and " << PoseTolerance::kDegrees
            << " degree of its owner (at most " << Text(worst) << ")\n";
    else
        out << "positions: " << away << " copies away from their owners\n";
    return away;
}

}  // namespace app
