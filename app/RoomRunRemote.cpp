/*
 * Compares what the phones of this process show of players that none of them owns. Others gathers
 * one text per phone for each such player, and the checks work on those texts alone: Alike wants
 * them equal, Arrived also wants neither car nor character missing. OthersInStep and PhonesAgree
 * give a yes or no, while CheckOthers prints the texts and counts the differences.
 */
#include "RoomRunRemote.h"

#include <algorithm>
#include <set>
#include <string>

#include "RoomRunShown.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"

namespace app {

namespace {

struct Other {
    net::PlayerInfo player;
    // What each phone shows of that player's car and character, in phone order.
    std::vector<std::string> shown;
};

template <class T>
std::string ShownOf(engine::World& phone, std::int32_t actor) {
    // The first networked object of that owner decides. Arrived searches for the word returned
    // when there is none, so the two must change together.
    for (const T* object : phone.scenes().findObjectsOfType<T>())
        if (object->netView && object->netView->networked() && object->netView->ownerActor() == actor)
            return Shown(*object);
    return "nothing";
}

std::vector<Other> Others(const std::vector<engine::World*>& phones) {
    std::set<std::int32_t> ours;
    for (engine::World* phone : phones) ours.insert(phone->service<net::NetworkClient>()->localActor());
    std::vector<Other> others;
    // The first phone's room supplies the players; without a phone or a room the list is empty,
    // and OthersInStep is then true.
    const net::CurrentRoom* room = phones.empty() ? nullptr : phones.front()->service<net::NetworkClient>()->room();
    if (!room) return others;
    for (const net::PlayerInfo& player : room->players) {
        if (ours.count(player.actor)) continue;
        Other other{player, {}};
        for (engine::World* phone : phones)
            other.shown.push_back(ShownOf<game::Carro>(*phone, player.actor) + "; " +
                                  ShownOf<game::PersonagemController>(*phone, player.actor));
        others.push_back(std::move(other));
    }
    return others;
}

// front() is valid because Others makes no entry without at least one phone.
bool Alike(const Other& other) {
    return std::all_of(other.shown.begin(), other.shown.end(), [&](const std::string& s) { return s == other.shown.front(); });
}

// What a waiting run takes for arrived: its car and character on every phone.
bool Arrived(const Other& other) { return other.shown.front().find("nothing") == std::string::npos && Alike(other); }

}  // namespace

bool OthersInStep(const std::vector<engine::World*>& phones) {
    const std::vector<Other> others = Others(phones);
    return std::all_of(others.begin(), others.end(), Arrived);
}

std::pair<std::size_t, std::size_t> CarsAndCharacters(engine::World& phone) {
    std::size_t cars = 0, characters = 0;
    // Each test adds 0 or 1, so objects without a networked view are not counted.
    for (const game::Carro* c : phone.scenes().findObjectsOfType<game::Carro>()) cars += c->netView && c->netView->networked();
    for (const auto* p : phone.scenes().findObjectsOfType<game::PersonagemController>())
        characters += p->netView && p->netView->networked();
    return {cars, characters};
}

bool PhonesAgree(const std::vector<engine::World*>& phones) {
    const std::vector<Other> others = Others(phones);
    // Equal texts are not enough, as they cover only other processes' players: counts of {5, 5}
    // and {4, 5} also make this false.
    return std::all_of(others.begin(), others.end(), Alike) &&
           std::all_of(phones.begin(), phones.end(),
                       [&](engine::World* p) { return CarsAndCharacters(*p) == CarsAndCharacters(*phones.front()); });
}

int CheckOthers(const std::vector<engine::World*>& phones, std::ostream& out, std::ostream& err) {
    int differences = 0;
    for (const Other& other : Others(phones)) {
        out << "actor " << other.player.actor << " of another process: " << other.shown.front() << "\n";
        for (std::size_t i = 1; i < phones.size(); ++i)
            out << "  " << phones[i]->name() << ": " << (other.shown[i] == other.shown.front() ? "the same" : other.shown[i])
                << "\n";
        // Counts players, not phones: two phones that differ over one actor add 1.
        if (!Alike(other)) {
            ++differences;
            err << "garagem: the phones do not all show actor " << other.player.actor << " alike\n";
        }
    }
    return differences;
}

}  // namespace app
