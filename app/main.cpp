// garagem: the headless runner of the game's phones.

#include <iostream>
#include <string>
#include <vector>

#include "CatalogueRun.h"
#include "PrefsCommand.h"

namespace {

constexpr const char* kUsage =
    "usage: garagem [--data DIR] [--content DIR]\n"
    "       garagem prefs [--data DIR] [--phone N] list | get KEY | set KEY int|float|text|color VALUE...\n"
    "                     | delete KEY | clear\n"
    "       garagem --help\n"
    "\n"
    "With no command, one phone puts every catalogue car in menu mode, starts it from\n"
    "the phone's store and prints the configuration it loaded.\n"
    "  --data DIR     where each phone keeps its store (default ./garagem-data)\n"
    "  --content DIR  the content folder (default: the one built in)\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "prefs")
        return app::RunPrefsCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);

    app::CatalogueRunOptions options;
    options.contentDir = GARAGEM_CONTENT_DIR;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if ((a == "--data" || a == "--content") && i + 1 < args.size() && !args[i + 1].empty()) {
            (a == "--data" ? options.dataDir : options.contentDir) = args[++i];
            continue;
        }
        std::cerr << "garagem: bad argument \"" << a << "\"\n" << kUsage;
        return 2;
    }
    return app::RunCatalogue(options, std::cout, std::cerr);
}
