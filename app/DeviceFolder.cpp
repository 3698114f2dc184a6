/*
 * Maps a phone number to its folder and store file and makes the folder on request; both public
 * functions go through the same range check, which throws std::out_of_range for a number outside
 * the limits.
 */
#include "DeviceFolder.h"

#include <stdexcept>
#include <system_error>

namespace app {
namespace {

std::filesystem::path DeviceFolder(const std::filesystem::path& dataDir, int phone) {
    if (phone < kFirstPhone || phone > kLastPhone) {
        throw std::out_of_range("phone " + std::to_string(phone) + " is not " +
                                std::to_string(kFirstPhone) + " to " + std::to_string(kLastPhone));
    }
    return dataDir / ("phone" + std::to_string(phone));
}

}  // namespace

std::filesystem::path DeviceStorePath(const std::filesystem::path& dataDir, int phone) {
    return DeviceFolder(dataDir, phone) / "prefs.db";
}

std::optional<std::string> MakeDeviceFolder(const std::filesystem::path& dataDir, int phone) {
    const auto folder = DeviceFolder(dataDir, phone);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Only the error code counts: create_directories also returns false when the folder was
    // already there.
    if (error) return folder.string() + ": cannot make the folder: " + error.message();
    if (!std::filesystem::is_directory(folder, error)) return folder.string() + ": is not a folder";
    return std::nullopt;
}

}  // namespace app
