#pragma once
// A phone of this process: its own store under the data folder, the menu ready to
// load, and the room and chat services it reaches; it goes nowhere online.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <variant>

#include "RemoteService.h"
#include "chat/ChatService.h"
#include "engine/World.h"
#include "net/RoomService.h"
#include "net/ServerSettings.h"
#include "scenes/ConteudoJogo.h"

namespace app {

// The room and chat services of this process, and the `garagem serve` the phones play
// on instead when there is one.
struct ProcessServices {
    net::RoomService rooms;
    chat::ChatService chat{
        [this](const std::string& user, const std::string& token) { return rooms.vouches(user, token); },
        [this](const std::string& user, const std::string& channel) { return rooms.admits(user, channel); }};
    std::unique_ptr<RemoteService> remote;
};

// What a phone reaches: the remote server when there is one, else the process's own services.
net::ServerSettings ServicesFor(ProcessServices& services, std::string appIdChat);

// The game's content from its folder; none, with the reason said on `err`, when it is
// missing or spoilt.
std::shared_ptr<const scenes::ConteudoJogo> LoadContent(const std::filesystem::path& dir, std::ostream& err);

// Phone `n`, or why its folder or store cannot be used.
std::variant<std::unique_ptr<engine::World>, std::string> MakeDevicePhone(
    int n, const std::filesystem::path& dataDir, const std::shared_ptr<const scenes::ConteudoJogo>& content,
    net::ServerSettings servers);

}  // namespace app
