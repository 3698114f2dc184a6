#pragma once
// Where a simulated phone keeps its files: DIR/phone<N>/.

#include <filesystem>
#include <optional>
#include <string>

namespace app {

constexpr int kFirstPhone = 1;
constexpr int kLastPhone = 10;

// DIR/phone<N>/prefs.db; `phone` is kFirstPhone to kLastPhone.
std::filesystem::path DeviceStorePath(const std::filesystem::path& dataDir, int phone);

// Makes the phone's folder (and the data folder) when missing. Empty when the
// folder is there afterwards, otherwise why it is not.
std::optional<std::string> MakeDeviceFolder(const std::filesystem::path& dataDir, int phone);

}  // namespace app
