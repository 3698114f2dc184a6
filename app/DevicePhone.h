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

// What a phone reaches: the `garagem serve` behind `remote` when there is one, else
// this process's own room and chat services.
net::ServerSettings ServicesFor(RemoteService* remote, net::RoomService& rooms, chat::ChatService& chat,
                                std::string appIdChat);

// The game's content from its folder; none, with the reason said on `err`, when it is
// missing or spoilt.
std::shared_ptr<const scenes::ConteudoJogo> LoadContent(const std::filesystem::path& dir, std::ostream& err);

// Phone `n`, or why its folder or store cannot be used.
std::variant<std::unique_ptr<engine::World>, std::string> MakeDevicePhone(
    int n, const std::filesystem::path& dataDir, const std::shared_ptr<const scenes::ConteudoJogo>& content,
    net::ServerSettings servers);

}  // namespace app
