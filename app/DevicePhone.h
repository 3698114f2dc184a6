#pragma once
// A phone of this process: its own store under the data folder, the menu ready to
// load, and the room and chat services it reaches; it goes nowhere online.

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "engine/World.h"
#include "net/ServerSettings.h"
#include "scenes/ConteudoJogo.h"

namespace app {

// Phone `n`, or why its folder or store cannot be used.
std::variant<std::unique_ptr<engine::World>, std::string> MakeDevicePhone(
    int n, const std::filesystem::path& dataDir, const std::shared_ptr<const scenes::ConteudoJogo>& content,
    net::ServerSettings servers);

}  // namespace app
