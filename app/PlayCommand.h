#pragma once
// `garagem play`: phones at real time in this process, each playable by a person
// in a web browser. A tab that opens the page takes a free phone (`/?phone=K` asks
// for one) and plays it from the menu on; the page draws and forwards input, the
// phones decide everything.
//
//   garagem play [--host 127.0.0.1] [--port 8080] [--phones N] [--server HOST:PORT]
//                [--data DIR] [--content DIR]
//
// The first line on `out` is the page's address ("play garagem at http://HOST:PORT/"),
// so that port 0 can be asked for. Runs until `stop` turns true.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "RemoteService.h"

namespace app {

struct PlayOptions {
    static constexpr int kDefaultPhones = 2;
    std::string host = "127.0.0.1";
    std::uint16_t port = 8080;
    int phones = kDefaultPhones;
    std::optional<ServerAddress> server;
    std::filesystem::path dataDir = "./garagem-data";
    std::filesystem::path contentDir;
    // The page's files.
    std::filesystem::path webDir;
};

// `args` are the words after "play"; false with the offending word in `bad`.
bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& options, std::string& bad);

// Returns the exit status: 0 after a clean stop, 1 when content, a store or the
// address cannot be used, 2 for options out of range.
int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err, const std::atomic<bool>& stop);

}  // namespace app
