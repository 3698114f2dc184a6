#pragma once
// A fresh folder under /tmp for one test, removed with everything in it.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

namespace garagem_test {

class TempFolder {
public:
    TempFolder() {
        std::string name = "/tmp/garagem-test-XXXXXX";
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder under /tmp");
        path_ = name;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Every file and folder below, by relative name, with each file's size and
    // a hash of its bytes: equal snapshots mean nothing was made, changed or
    // removed, and a difference prints in a line.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> seen;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
            const std::string name = std::filesystem::relative(entry.path(), path_).string();
            if (entry.is_directory()) {
                seen[name + "/"] = "";
            } else {
                std::ifstream in(entry.path(), std::ios::binary);
                const std::string bytes(std::istreambuf_iterator<char>(in), {});
                seen[name] = std::to_string(bytes.size()) + " bytes, hash " +
                             std::to_string(std::hash<std::string>{}(bytes));
            }
        }
        return seen;
    }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace garagem_test
