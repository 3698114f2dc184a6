// garagem: the headless runner of the game's phones.

#include <iostream>
#include <string>
#include <vector>

#include "CatalogueRun.h"
#include "PrefsCommand.h"
#include "RoomRun.h"

namespace {

constexpr const char* kUsage =
    "usage: garagem [--data DIR] [--content DIR] [--phones N]\n"
    "       garagem catalogue [--data DIR] [--content DIR]\n"
    "       garagem prefs [--data DIR] [--phone N] list | get KEY | set KEY int|float|text|color VALUE...\n"
    "                     | delete KEY | clear\n"
    "       garagem --help\n"
    "\n"
    "With no command, N phones (default 4) start in the menu, go through the lobby into\n"
    "one room on an embedded service and load the map; the run checks that every phone\n"
    "sees every car and character as its owner built it.\n"
    "`catalogue` puts every catalogue car of phone 1 in menu mode, starts it from the\n"
    "phone's store and prints the configuration it loaded.\n"
    "  --data DIR     where each phone keeps its store (default ./garagem-data)\n"
    "  --content DIR  the content folder (default: the one built in)\n"
    "  --phones N     how many phones join the room, 1 to 10\n";

int BadArgument(const std::string& a) {
    std::cerr << "garagem: bad argument \"" << a << "\"\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "prefs")
        return app::RunPrefsCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    const bool catalogue = !args.empty() && args[0] == "catalogue";
    if (catalogue) args.erase(args.begin());

    app::RoomRunOptions options;
    options.contentDir = GARAGEM_CONTENT_DIR;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        const bool hasValue = i + 1 < args.size() && !args[i + 1].empty();
        if ((a == "--data" || a == "--content") && hasValue) {
            (a == "--data" ? options.dataDir : options.contentDir) = args[++i];
            continue;
        }
        if (a == "--phones" && hasValue && !catalogue) {
            try {
                std::size_t used = 0;
                options.phones = std::stoi(args[i + 1], &used);
                if (used != args[i + 1].size()) return BadArgument(args[i + 1]);
            } catch (const std::exception&) {
                return BadArgument(args[i + 1]);
            }
            ++i;
            continue;
        }
        return BadArgument(a);
    }
    if (catalogue) return app::RunCatalogue({options.dataDir, options.contentDir}, std::cout, std::cerr);
    return app::RunRoom(options, std::cout, std::cerr);
}
