#include "RoomRunLista.h"

#include <map>

#include "RoomRunCopies.h"
#include "RoomRunShown.h"
#include "RoomRunTap.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Character/LojaDeRoupa.h"
#include "game/Character/PersonagemController.h"
#include "game/Game/GameController.h"
#include "game/Menu/MenuController.h"
#include "game/Online/ListPlayer.h"
#include "game/Online/NetworkGameController.h"
#include "game/Online/NomeCimaPlayer.h"
#include "game/Online/NomeColorido.h"
#include "game/Persistence/SaveController.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"
#include "scenes/CenaMenu.h"

namespace app {

namespace {

// A step that takes longer than this (10 s of game time) has failed.
constexpr int kMaxFrames = 600;
// Long enough for a name tag to turn and for a room's calls to arrive everywhere.
constexpr int kTurnFrames = 6;
// The longer wait, 3 s by the same count, for the phone that rejoined: its character and clothes
// have to arrive on the others.
constexpr int kSettleFrames = 180;
// A tag faces its camera when its front is this close to the direction of the camera.
constexpr float kFacing = 0.999f;
// The clothing store's style the removed phone dresses in.
constexpr std::int32_t kStyle = 2;

bool Shows(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); }

// Asks before the first frame and again after the last, so a condition that already holds costs no
// frames.
bool Until(const std::function<void(int)>& frames, const std::function<bool()>& ready) {
    for (int i = 0; i < kMaxFrames && !ready(); ++i) frames(1);
    return ready();
}

net::NetworkClient& Client(engine::World& phone) { return *phone.service<net::NetworkClient>(); }

// Empty when the phone has no room or the actor is not in it; CheckList relies on that to spot a
// row for somebody who has left.
std::string Nickname(engine::World& phone, std::int32_t actor) {
    if (const net::CurrentRoom* room = Client(phone).room())
        for (const net::PlayerInfo& p : room->players)
            if (p.actor == actor) return p.nickname;
    return {};
}

// By actor: a peer may have greeted with an empty nickname.
bool InRoom(engine::World& phone, std::int32_t actor) {
    const net::CurrentRoom* room = Client(phone).room();
    return room && std::any_of(room->players.begin(), room->players.end(),
                               [actor](const net::PlayerInfo& p) { return p.actor == actor; });
}

std::size_t Players(engine::World& phone) {
    const net::CurrentRoom* room = Client(phone).room();
    return room ? room->players.size() : 0;
}

game::ListPlayer* List(engine::World& phone) { return phone.scenes().findObjectOfType<game::ListPlayer>(); }

// The rows of a phone's list, each with the actor of a player in its room; an error text otherwise.
std::string CheckList(engine::World& phone) {
    game::ListPlayer* list = List(phone);
    if (!list) return phone.name() + " has no player list";
    std::size_t rows = 0;
    for (const auto& [actor, row] : list->playerListEntries) {
        if (!row) continue;
        ++rows;
        if (!InRoom(phone, actor)) return phone.name() + " lists actor " + std::to_string(actor) + ", not in its room";
    }
    if (rows != Players(phone))
        return phone.name() + " lists " + std::to_string(rows) + " players of " + std::to_string(Players(phone));
    return {};
}

// Whether each character of the run's own phones is on foot, by its owner's actor.
using OnFoot = std::map<std::int32_t, bool>;

OnFoot OwnersOnFoot(const std::vector<engine::World*>& phones) {
    OnFoot onFoot;
    for (engine::World* phone : phones)
        if (const game::PersonagemController* own = phone->singleton<game::PersonagemController>().get())
            onFoot[Client(*phone).localActor()] = own->result_AtiDesatiCharacter;
    return onFoot;
}

// Tags over every other character on foot, with its owner's nickname and facing the
// phone's camera, none over a character in a car and none over the phone's own. The
// owner says whether a character of this run is on foot; one of another process is
// wherever that process has it, as its copy shows. `tags` counts the characters
// accounted for, `seated` those in a car; an error text otherwise.
std::string CheckTags(engine::World& phone, const OnFoot& ours, std::size_t& tags, std::size_t& seated) {
    tags = seated = 0;
    const engine::Camera* camera = game::NomeCimaPlayer::CameraPrincipal(phone);
    if (!camera) return phone.name() + " has no camera for the name tags to face";
    for (const game::PersonagemController* p : phone.scenes().findObjectsOfType<game::PersonagemController>()) {
        if (!p->netView || !p->netView->networked() || !p->canvasNomePlayer) continue;
        const auto* tag = p->canvasNomePlayer->getComponent<game::NomeCimaPlayer>();
        const std::string owner = Nickname(phone, p->netView->ownerActor());
        if (p->netView->isMine()) {
            if (p->canvasNomePlayer->activeInHierarchy()) return phone.name() + " shows a tag over its own character";
            continue;
        }
        const auto known = ours.find(p->netView->ownerActor());
        const bool onFoot = known != ours.end() ? known->second : p->result_AtiDesatiCharacter;
        if (known != ours.end() && p->result_AtiDesatiCharacter != onFoot)
            return phone.name() + " shows the character of " + owner + (onFoot ? " in a car" : " on foot") +
                   ", where its owner has it " + (onFoot ? "on foot" : "in a car");
        if (!onFoot) {
            if (p->canvasNomePlayer->activeInHierarchy())
                return phone.name() + " shows a tag over the character of " + owner + " in a car";
            ++tags;
            ++seated;
            continue;
        }
        if (!tag || !tag->gameObject().activeInHierarchy() || !tag->namePlayer)
            return phone.name() + " shows no tag over the character of " + owner;
        if (tag->namePlayer->text != game::NomeColorido::ParaMostrar(owner))
            return phone.name() + " tags the character of " + owner + " as " + tag->namePlayer->text;
        const engine::Transform& canvas = tag->canvasNome->transform();
        const engine::Vector3 toCamera = camera->transform().position() - canvas.position();
        const float facing = engine::Vector3::dot(canvas.rotation().rotate({0, 0, 1}), toCamera) / toCamera.magnitude();
        // One of another process may have arrived since its tag last turned.
        if (known != ours.end() && !(facing > kFacing))
            return phone.name() + "'s tag over " + owner + " does not face its camera";
        ++tags;
    }
    return {};
}

// In a room shared with other processes a player there may have no character (one
// still loading, or a peer that only talks) or several: each character still needs its tag.
std::string CheckEveryPhone(const std::vector<engine::World*>& phones, std::ostream& say, const char* when,
                            bool shared = false) {
    const OnFoot ours = OwnersOnFoot(phones);
    for (engine::World* phone : phones) {
        if (std::string problem = CheckList(*phone); !problem.empty()) return problem + " " + when;
        std::size_t tags = 0, seated = 0;
        if (std::string problem = CheckTags(*phone, ours, tags, seated); !problem.empty()) return problem + " " + when;
        if (!shared && tags + 1 != Players(*phone))
            return phone->name() + " shows " + std::to_string(tags - seated) + " name tags " + when;
        const std::size_t shown = tags - seated;
        say << "  " << phone->name() << ": lists " << Players(*phone) << " players; " << shown
            << (shown == 1 ? " name tag" : " name tags") << " over the others' characters";
        if (seated > 0) say << ", none over " << seated << " in a car";
        say << ", none over its own\n";
    }
    return {};
}

// In the menu's clothing store: another pick of the style kStyle than the one stored;
// the character is one with styles. An error text when the store does not take it.
std::string Dress(engine::World& phone, const std::function<void(int)>& frames, std::int32_t& clothes) {
    engine::World::Scope scope(phone);
    game::SaveController* save = game::SaveController::Instance();
    game::MenuController* menu = game::MenuController::Instance();
    if (!save || !menu) return phone.name() + "'s menu has no save store or menu controller";
    const game::LojaDeRoupa::Entrada* entry = nullptr;
    // Looks up the entry of the character chosen in the save, and leaves `entry` null when that
    // one has no styles. It is run a second time after another character was picked.
    auto find = [&] {
        for (const auto& e : game::LojaDeRoupa::Entradas())
            if (e.idPlayer == save->GetPlayerEscolhido() && e.skins) entry = &e;
    };
    find();
    // The two non-player characters have no clothes to choose: the first character does.
    if (!entry) {
        menu->SelecionarPlayer(game::LojaDeRoupa::Entradas().front().idPlayer);
        frames(2);
        find();
    }
    if (!Tap(phone, "BntLojaRoupa")) return phone.name() + "'s menu has no clothing store";
    game::LojaDeRoupa* store = game::LojaDeRoupa::instance();
    // skins and conteudo hold pointers to members, so the entry says which of the store's lists
    // belong to this character.
    const auto& styles = store->*entry->skins;
    const auto& choices = store->*entry->conteudo[static_cast<std::size_t>(kStyle)];
    if (styles.size() <= static_cast<std::size_t>(kStyle) || choices.size() < 2)
        return phone.name() + "'s clothing store has too few clothes to choose from";
    const std::int32_t stored = save->GetRoupaPersonagem(entry->idPlayer, kStyle);
    // Moves on by one and wraps: with three choices, stored 0 gives 1, stored 2 gives 0, and a
    // negative value gives 0. With at least two choices the pick differs from the stored one.
    clothes = stored >= 0 && static_cast<std::size_t>(stored) + 1 < choices.size() ? stored + 1 : 0;
    // The style first, then the clothes within it. A missing button is skipped here; the saved
    // values read below decide whether the pick was taken.
    for (const auto& button : {styles[static_cast<std::size_t>(kStyle)], choices[static_cast<std::size_t>(clothes)]})
        if (auto* b = button ? button->getComponent<engine::Button>() : nullptr) b->click();
    if (!Tap(phone, "BntUsarSkin")) return phone.name() + "'s clothing store offers no use button";
    if (save->GetSkinPersonagem(entry->idPlayer) != kStyle || save->GetRoupaPersonagem(entry->idPlayer, kStyle) != clothes)
        return phone.name() + "'s clothing store did not keep the pick";
    return {};
}

// Every phone's copy of the character of `owner` as the owner shows it.
std::string CheckCopies(const std::vector<engine::World*>& phones, engine::World& owner) {
    const game::PersonagemController* own = owner.singleton<game::PersonagemController>().get();
    if (!own) return owner.name() + " has no character";
    for (engine::World* phone : phones) {
        if (phone == &owner) continue;
        const auto* copy = CopyOf<game::PersonagemController>(*phone, own->viewId());
        if (!copy || Shown(*copy) != Shown(*own))
            return phone->name() + " shows " + owner.name() + "'s character as " + (copy ? Shown(*copy) : "nothing") +
                   ", not " + Shown(*own);
    }
    return {};
}

std::string Removal(const std::vector<engine::World*>& phones, const std::function<void(int)>& frames,
                    const std::function<std::string(std::size_t)>& comeBack, std::ostream& say) {
    engine::World& master = *phones.front();
    const std::size_t last = phones.size() - 1;
    engine::World& removed = *phones[last];
    if (!Client(master).isMasterClient()) return master.name() + " is not the master client";
    // Read while the phone is still in the room: this number is the key of its row in the master's
    // list.
    const std::int32_t actor = Client(removed).localActor();
    const net::CurrentRoom& room = *Client(master).room();
    // Noted before the removal, because the message further down tells how the room was then.
    const bool fullAndClosed = room.players.size() == room.maxPlayers && !room.isOpen && !room.isVisible;
    // The look before the removal, held against the one after the return to show that the new
    // clothes came along.
    const std::string before = Shown(*removed.singleton<game::PersonagemController>());

    {
        engine::World::Scope scope(master);
        game::ListPlayer* list = List(master);
        auto row = list->playerListEntries.find(actor);
        auto* button = row != list->playerListEntries.end() && row->second
                           ? row->second->getComponent<engine::Button>()
                           : nullptr;
        if (!button) return master.name() + " has no row for " + removed.name();
        button->click();
    }
    {
        engine::World::Scope scope(master);
        game::GameController* hud = game::GameController::instance();
        if (!hud || !Shows(hud->painelRemovePlayer)) return master.name() + "'s removal panel did not open";
    }
    if (!Tap(master, "BntRemoverPlayer")) return master.name() + "'s removal panel has no confirm button";
    // Both sides must agree: the removed phone is out, and the master counts one player fewer.
    // With three phones `last` is 2, the number left.
    if (!Until(frames, [&] { return !Client(removed).inRoom() && Players(master) == last; }))
        return removed.name() + " was never removed";
    frames(kTurnFrames);
    const game::ListPlayer* list = List(removed);
    const auto* controller = removed.scenes().findObjectOfType<game::NetworkGameController>();
    if (!list || !Shows(list->painelBan)) return removed.name() + " was removed and sees no notice";
    // A removal also takes the phone out of its room, so the panel for a lost connection has to
    // stay closed.
    if (!controller || Shows(controller->painelConexaoPerdida))
        return removed.name() + " was removed and is told its connection was lost";
    if (!list->playerListEntries.empty()) return removed.name() + " still lists players once removed";
    // The removed phone is left out, as it is in no room now and its list is empty.
    const std::vector<engine::World*> others(phones.begin(), phones.begin() + static_cast<std::ptrdiff_t>(last));
    say << "the master removes " << removed.name() << ", which sees the notice:\n";
    if (std::string problem = CheckEveryPhone(others, say, "once a player was removed"); !problem.empty())
        return problem;
    if (!Client(master).room()->isOpen || !Client(master).room()->isVisible)
        return "the room is not open and listed again once a player was removed";
    say << "  the room" << (fullAndClosed ? ", full and closed before," : "") << " is open and listed again\n";

    if (!Tap(removed, "BntVoltarMenuBan")) return removed.name() + "'s notice has no way back to the menu";
    // Waits for the menu to be active with no load under way, because Dress needs the menu's
    // controller and buttons.
    if (!Until(frames, [&] { return removed.scenes().activeScene() == scenes::kCenaMenu && !removed.scenes().sceneLoading(); }))
        return removed.name() + " never got back to the menu";
    frames(2);
    std::int32_t clothes = 0;
    if (std::string problem = Dress(removed, frames, clothes); !problem.empty()) return problem;
    if (std::string problem = comeBack(last); !problem.empty()) return removed.name() + ": " + problem;
    frames(kSettleFrames);
    const std::string after = Shown(*removed.singleton<game::PersonagemController>());
    // With an unchanged look the copies could agree without proving anything about the new
    // clothes.
    if (after == before) return removed.name() + " came back in the clothes it wore before: " + after;
    if (std::string problem = CheckCopies(phones, removed); !problem.empty()) return problem;
    say << removed.name() << " dresses its character in the clothing store (style " << kStyle << ", clothes "
        << clothes << ") and comes back; every phone sees it in them: " << after << "\n";
    return CheckEveryPhone(phones, say, "once the removed player came back");
}

}  // namespace

std::string ListTagsAndRemoval(const std::vector<engine::World*>& phones, const std::function<void(int)>& frames,
                               const std::function<std::string(std::size_t)>& comeBack, bool shared,
                               std::ostream& say) {
    frames(kTurnFrames);
    say << "player list and name tags:\n";
    if (std::string problem = CheckEveryPhone(phones, say, "in the room", shared); !problem.empty()) return problem;
    if (shared || phones.size() < 2) {
        say << "  nobody is removed: " << (shared ? "the room is shared with other processes" : "one phone alone")
            << "\n";
        return {};
    }
    return Removal(phones, frames, comeBack, say);
}

}  // namespace app
