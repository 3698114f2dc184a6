// garagem: the headless runner of the game's phones.

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <signal.h>

#include "CatalogueRun.h"
#include "PlayCommand.h"
#include "PrefsCommand.h"
#include "RemoteService.h"
#include "RoomRun.h"
#include "ServeCommand.h"

namespace {

// Printed on stdout for --help and on stderr after a bad argument. The defaults are typed in by
// hand, so a change to one in the options, such as port 5055 or 32 connections an address in
// ServeOptions, has to be repeated here.
constexpr const char* kUsage =
    "usage: garagem [--server HOST:PORT] [--data DIR] [--content DIR] [--phones N] [--seconds S] [--seed K]\n"
    "               [--picture FILE.svg]\n"
    "               [--quiet]\n"
    "       garagem catalogue [--data DIR] [--content DIR]\n"
    "       garagem prefs [--data DIR] [--phone N] list | get KEY | set KEY int|float|text|color VALUE...\n"
    "                     | delete KEY | clear\n"
    "       garagem serve [--host ADDRESS] [--port P] [--max-connections N] [--max-per-address N]\n"
    "                     [--keep-alive MS] [--dead-after MS] [--greet-within MS] [--frame-within MS]\n"
    "                     [--buffer-entries N] [--buffer-bytes N]\n"
    "       garagem play [--host ADDRESS] [--port P] [--phones N] [--server HOST:PORT] [--data DIR]\n"
    "                    [--content DIR]\n"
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
    "`serve` runs the room and chat service on a TCP port (default 127.0.0.1:5055;\n"
    "port 0 takes any free port) until SIGINT or SIGTERM; its first line names the port.\n"
    "`play` runs N phones (default 2) at real time and serves a web page (default\n"
    "http://127.0.0.1:8080/) until SIGINT or SIGTERM: each browser tab takes a free\n"
    "phone (/?phone=K asks for one) and plays it from the menu on; the first line is\n"
    "the page's address.\n"
    "An idle connection gets an empty frame every --keep-alive (default 1000 ms); a peer\n"
    "silent for --dead-after (default 10000 ms, longer than the keep-alive) is cut off.\n"
    "A connection must send its first message within --greet-within (default 5000 ms)\n"
    "and finish a frame it began within --frame-within (default 10000 ms); one address\n"
    "holds at most --max-per-address connections (default 32).\n"
    "--buffer-entries (default 4096) and --buffer-bytes (default 1048576) cap one\n"
    "player's share of a room's buffered creations and calls.\n"
    "  --data DIR     where each phone keeps its store (default ./garagem-data)\n"
    "  --content DIR  the content folder (default: content beside the garagem program)\n"
    "  --phones N     how many phones join the room, 1 to 10, the late one included\n"
    "  --seconds S    simulated seconds of play before the late phone joins (default 3)\n"
    "  --seed K       the seed of every phone's choices (default 1)\n"
    "  --picture FILE write a top-down SVG picture of the map as phone 1 sees it\n"
    "  --quiet        print only the verdict\n"
    "  --server HOST:PORT  the phones play on that `garagem serve` instead of an embedded\n"
    "                 service; phones of other processes may share their room. A server\n"
    "                 that goes away mid-room ends the run with \"lost the room service\"\n"
    "                 (exit 1)\n";

// The build puts the content beside the program, and the program may move with it:
// nothing is read from where it was built.
std::filesystem::path BesideTheProgram(const char* argv0, const char* name) {
    // Passing an error code keeps the filesystem calls from throwing, so a failed lookup can fall
    // through to the next way.
    std::error_code error;
    // On Linux this link names the running binary even when the shell found it through PATH and
    // argv0 is a bare word. A program at /opt/g/garagem gives /opt/g/content.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without the link, argv0 is resolved against the working directory, so this must run before
    // anything changes it.
    if (error) program = std::filesystem::absolute(argv0, error);
    return program.parent_path() / name;
}

std::filesystem::path ContentBesideTheProgram(const char* argv0) { return BesideTheProgram(argv0, "content"); }

// Status 2 sets a mistyped command apart from a run that failed, which gives 1.
int BadArgument(const std::string& a) {
    std::cerr << "garagem: bad argument \"" << a << "\"\n" << kUsage;
    return 2;
}

// A signal handler can reach nothing else: the one flag of the process outside a world.
std::atomic<bool> stopServing{false};

// Does no more than store the flag, since little else is allowed inside a signal handler; the
// serving loop reads it and does the actual stopping.
void StopServing(int) { stopServing = true; }

void StopOnSignals() {
    // The empty braces zero the flags too: the handler stays installed after the first signal, and
    // interrupted system calls are not asked to restart.
    struct sigaction action{};
    action.sa_handler = StopServing;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A peer that vanishes mid-write is a closed connection, not the end of the server.
    std::signal(SIGPIPE, SIG_IGN);
}

int Serve(const std::vector<std::string>& args) {
    app::ServeOptions options;
    if (std::string bad; !app::ParseServeOptions(args, options, bad)) return BadArgument(bad);
    // Installed after the arguments are accepted but before the server starts, so a signal that
    // comes while it is starting up already counts.
    StopOnSignals();
    return app::RunServe(options, std::cout, std::cerr, stopServing);
}

// The page's files are beside the program too, like its content.
int Play(const std::vector<std::string>& args, const char* argv0) {
    // Looked for before parsing, so --help wins wherever it stands, even beside a bad argument.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::cout << kUsage;
        return 0;
    }
    app::PlayOptions options;
    // Both folders are set before the arguments are parsed, so they act as defaults.
    options.contentDir = ContentBesideTheProgram(argv0);
    options.webDir = BesideTheProgram(argv0, "web");
    if (std::string bad; !app::ParsePlayOptions(args, options, bad)) return BadArgument(bad);
    StopOnSignals();
    return app::RunPlay(options, std::cout, std::cerr, stopServing);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // A command is recognised only as the first word, and gets just the words after it: "serve
    // --port 0" hands over "--port" and "0".
    if (!args.empty() && args[0] == "serve") return Serve({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "play") return Play({args.begin() + 1, args.end()}, argv[0]);
    if (!args.empty() && args[0] == "prefs")
        return app::RunPrefsCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    // Unlike the commands above, this one shares the option loop below. Its word is removed so
    // that the loop meets options only, and the flag shuts out those that belong to a room run.
    const bool catalogue = !args.empty() && args[0] == "catalogue";
    if (catalogue) args.erase(args.begin());

    app::RoomRunOptions options;
    options.contentDir = ContentBesideTheProgram(argv[0]);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // An empty value counts as missing, so the option itself is reported as bad. The number
        // parsing below also relies on this when it looks at the value's first character.
        const bool hasValue = i + 1 < args.size() && !args[i + 1].empty();
        if ((a == "--data" || a == "--content") && hasValue) {
            (a == "--data" ? options.dataDir : options.contentDir) = args[++i];
            continue;
        }
        if (a == "--picture" && hasValue && !catalogue) {
            options.picture = args[++i];
            continue;
        }
        if (a == "--server" && hasValue && !catalogue) {
            // The index has already moved on, so the message names the address and not the option.
            if (!app::ParseServerAddress(args[++i], options.server)) return BadArgument(args[i]);
            continue;
        }
        if (a == "--quiet" && !catalogue) {
            options.quiet = true;
            continue;
        }
        if ((a == "--phones" || a == "--seconds" || a == "--seed") && hasValue && !catalogue) {
            const std::string& v = args[++i];
            // Receives how many characters the conversion consumed. "4x" converts to 4 but uses
            // one character of two, and is refused after the try block.
            std::size_t used = 0;
            try {
                // stoul accepts a minus sign and wraps the number round, so a seed of "-1" is
                // refused by its first character. 4294967296 is one past the 32-bit limit; both
                // set the count to 0, which never matches a value that is not empty.
                if (a == "--phones")
                    options.phones = std::stoi(v, &used);
                else if (a == "--seconds")
                    options.seconds = std::stod(v, &used);
                else if (const unsigned long k = std::stoul(v, &used); v.front() != '-' && k <= UINT32_MAX)
                    options.seed = static_cast<std::uint32_t>(k);
                else
                    used = 0;
            } catch (const std::exception&) {
                // Reached for text without a number at its start, such as "abc", and for numbers
                // too large for the type.
                return BadArgument(v);
            }
            if (used != v.size()) return BadArgument(v);
            continue;
        }
        // Ends up here for an unknown word, an option without its value, and a room run's option
        // given to the catalogue.
        return BadArgument(a);
    }
    if (catalogue) return app::RunCatalogue({options.dataDir, options.contentDir}, std::cout, std::cerr);
    // Each step's line shows as the step ends, through a pipe too: whoever watches a
    // long run on a server sees how far it got.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    // The line buffering set on stdout reaches std::cout because the two are synchronised by
    // default; turning that off would lose it.
    return app::RunRoom(options, std::cout, std::cerr);
}
