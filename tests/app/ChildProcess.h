#pragma once
// A program run as a child process for a test: its output read line by line with
// a deadline, killed when the test ends however it ends, and killed too if the
// test program dies first.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace garagem_test {

class ChildProcess {
public:
    // Runs `program` with `args` in `folder` (the test's own when empty); stdout and stderr go to one pipe.
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& folder = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line that contains `text` (every line read is kept in output()), or nothing by the deadline.
    std::optional<std::string> lineWith(const std::string& text, std::chrono::milliseconds patience);
    // Reads what is there now without waiting.
    void drain();
    const std::string& output() const { return output_; }

    void signal(int number);
    // The exit status once it has ended by the deadline; nothing if it has not (it is then killed).
    std::optional<int> exitStatus(std::chrono::milliseconds patience);
    bool running();
    // Its resident memory in bytes; 0 once it has ended.
    std::size_t residentBytes() const;

private:
    bool readSome(std::chrono::milliseconds wait);

    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
    std::size_t scanned_ = 0;
    std::optional<int> status_;
};

}  // namespace garagem_test
