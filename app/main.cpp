// garagem: the headless runner of the game's phones.

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "CatalogueRun.h"
#include "PrefsCommand.h"
#include "RoomRun.h"

namespace {

constexpr const char* kUsage =
    "usage: garagem [--data DIR] [--content DIR] [--phones N] [--seconds S] [--seed K] [--picture FILE.svg]\n"
    "               [--quiet]\n"
    "       garagem catalogue [--data DIR] [--content DIR]\n"
    "       garagem prefs [--data DIR] [--phone N] list | get KEY | set KEY int|float|text|color VALUE...\n"
    "                     | delete KEY | clear\n"
    "       garagem --help\n"
    "\n"
    "With no command, N phones (default 4) start in the menu, customise their cars in\n"
    "the workshop, go through the lobby into one room on an embedded service and load\n"
    "the map; then they drive and press HUD buttons for S simulated seconds, and the\n"
    "last phone joins late. The run prints what every phone sees of every car and\n"
    "character, checks each copy against its owner, looks and position, and ends with\n"
    "a one-line verdict (exit 1 when out of step).\n"
    "`catalogue` puts every catalogue car of phone 1 in menu mode, starts it from the\n"
    "phone's store and prints the configuration it loaded.\n"
    "  --data DIR     where each phone keeps its store (default ./garagem-data)\n"
    "  --content DIR  the content folder (default: the one built in)\n"
    "  --phones N     how many phones join the room, 1 to 10, the late one included\n"
    "  --seconds S    simulated seconds of play before the late phone joins (default 3)\n"
    "  --seed K       the seed of every phone's choices (default 1)\n"
    "  --picture FILE write a top-down SVG picture of the map as phone 1 sees it\n"
    "  --quiet        print only the verdict\n";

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
        if (a == "--picture" && hasValue && !catalogue) {
            options.picture = args[++i];
            continue;
        }
        if (a == "--quiet" && !catalogue) {
            options.quiet = true;
            continue;
        }
        if ((a == "--phones" || a == "--seconds" || a == "--seed") && hasValue && !catalogue) {
            const std::string& v = args[++i];
            std::size_t used = 0;
            try {
                if (a == "--phones")
                    options.phones = std::stoi(v, &used);
                else if (a == "--seconds")
                    options.seconds = std::stod(v, &used);
                else if (const unsigned long k = std::stoul(v, &used); v.front() != '-' && k <= UINT32_MAX)
                    options.seed = static_cast<std::uint32_t>(k);
                else
                    used = 0;
            } catch (const std::exception&) {
                return BadArgument(v);
            }
            if (used != v.size()) return BadArgument(v);
            continue;
        }
        return BadArgument(a);
    }
    if (catalogue) return app::RunCatalogue({options.dataDir, options.contentDir}, std::cout, std::cerr);
    return app::RunRoom(options, std::cout, std::cerr);
}
