// The main job over many seeds and room sizes, each run on a fresh store and
// many at once: a fault that shows only for some seeds' cars or some room sizes
// (a late joiner's copy, a car with no sound box) shows here.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "support/TempFolder.h"

namespace {

using garagem_test::ChildProcess;
using garagem_test::TempFolder;
using Clock = std::chrono::steady_clock;

constexpr const char* kVerdict = "as their owners built them";
constexpr int kRoomSizes[] = {1, 3, 4, 6, 10};
// An unoptimised or sanitized runner is many times slower: there a fifth of the seeds.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr int kSeeds = 50;
#else
constexpr int kSeeds = 10;
#endif
// A run takes seconds (tens under the sanitizers); one still going after this is stuck.
constexpr std::chrono::seconds kRunPatience{120};

// One run of the runner on a store of its own; the child goes before its folder.
struct OneRun {
    OneRun(std::size_t i, int seed, int phones)
        : pair(i),
          process(GARAGEM_BINARY, {"--data", data.path().string(), "--seed", std::to_string(seed), "--phones",
                                   std::to_string(phones), "--quiet"}) {}

    std::size_t pair;
    TempFolder data;
    Clock::time_point started = Clock::now();
    ChildProcess process;
};

std::string LastLine(std::string output) {
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return output.substr(output.rfind('\n') + 1);  // npos + 1 is 0: a single line
}

// Empty when the run ended well; else how it ended, in one line.
std::string Judge(const std::string& output, const std::optional<int>& status) {
    const std::string last = LastLine(output);
    const std::string said = last.empty() ? "no output" : last;
    if (!status) return "still running after " + std::to_string(kRunPatience.count()) + " s: " + said;
    if (*status == 0 && last.find(kVerdict) != std::string::npos) return {};
    return "exit " + std::to_string(*status) + ": " + said;
}

TEST(RoomRunSweepTest, EverySeedAndRoomSizeEndsWithEveryCarAsItsOwnerBuiltIt) {
    std::vector<std::pair<int, int>> pairs;
    for (int seed = 0; seed < kSeeds; ++seed)
        for (int phones : kRoomSizes) pairs.emplace_back(seed, phones);
    // Children are started and read from this one thread: forking from several is not safe.
    const std::size_t width = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::unique_ptr<OneRun>> running;
    // What went wrong in each pair's run, by its place in `pairs`.
    std::vector<std::string> problems(pairs.size());
    std::string firstOutput;
    std::size_t next = 0;
    while (next < pairs.size() || !running.empty()) {
        for (; running.size() < width && next < pairs.size(); ++next)
            running.push_back(std::make_unique<OneRun>(next, pairs[next].first, pairs[next].second));
        for (auto it = running.begin(); it != running.end();) {
            OneRun& run = **it;
            run.process.drain();
            const bool late = Clock::now() - run.started > kRunPatience;
            if (run.process.running() && !late) {
                ++it;
                continue;
            }
            // Zero patience: the status of one that has ended, or the kill of one that is stuck.
            const std::optional<int> status = run.process.exitStatus(std::chrono::milliseconds(0));
            problems[run.pair] = Judge(run.process.output(), status);
            if (!problems[run.pair].empty() && firstOutput.empty()) firstOutput = run.process.output();
            it = running.erase(it);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ostringstream report;
    std::size_t failed = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (!problems[i].empty()) {
            ++failed;
            report << "  seed " << pairs[i].first << ", " << pairs[i].second << " phones: " << problems[i] << "\n";
        }
    EXPECT_EQ(failed, 0u) << failed << " of " << pairs.size() << " runs failed (rerun one with " << GARAGEM_BINARY
                          << " --data DIR --seed K --phones N):\n"
                          << report.str() << "the first to fail printed:\n"
                          << firstOutput;
}

}  // namespace
