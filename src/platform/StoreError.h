#pragma once
// A store file that cannot be used: the file and why, in one message.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform {

class StoreError : public std::runtime_error {
public:
    StoreError(const std::filesystem::path& file, const std::string& reason)
        : std::runtime_error(file.string() + ": " + reason), file_(file) {}

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace platform
