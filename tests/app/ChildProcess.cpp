/*
 * Forks and runs a program whose stdout and stderr share one non-blocking pipe. Everything read
 * goes through readSome into output_, which lineWith scans onward from scanned_. The end of the
 * child is noticed in running(), which collects the exit status once and remembers it for the
 * other methods.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <thread>

namespace garagem_test {

// A failed chdir or execv does not throw here; it shows up as exit status 127.
ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe for the child process");
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot fork");
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before prctl took effect, and then no death signal would come;
        // a changed parent pid reveals that.
        if (getppid() != parent) _exit(127);
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // While the parent held a write end, the pipe could never report end of file.
    close(pipeEnds[1]);
    out_ = pipeEnds[0];
    // Lets the read loop in readSome stop at an empty pipe instead of blocking.
    fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    if (running()) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (out_ >= 0) close(out_);
}

bool ChildProcess::readSome(std::chrono::milliseconds wait) {
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) return false;
    char buffer[4096];
    bool got = false;
    for (ssize_t n; (n = read(out_, buffer, sizeof buffer)) > 0;) {
        output_.append(buffer, static_cast<std::size_t>(n));
        got = true;
    }
    return got;
}

void ChildProcess::drain() { readSome(std::chrono::milliseconds(0)); }

// Each line is examined once: with "a\nready 1\nb" read, asking for "ready" returns "ready 1" and
// leaves scanned_ at 10, where the unfinished "b" waits for its newline.
std::optional<std::string> ChildProcess::lineWith(const std::string& text, std::chrono::milliseconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (true) {
        for (std::size_t eol; (eol = output_.find('\n', scanned_)) != std::string::npos;) {
            std::string line = output_.substr(scanned_, eol - scanned_);
            scanned_ = eol + 1;
            if (line.find(text) != std::string::npos) return line;
        }
        const auto now = std::chrono::steady_clock::now();
        // Tested after the scan, so even zero patience finds a line already read.
        if (now >= end) return std::nullopt;
        if (!readSome(std::chrono::duration_cast<std::chrono::milliseconds>(end - now)) && !running() &&
            output_.find('\n', scanned_) == std::string::npos)
            return std::nullopt;
    }
}

void ChildProcess::signal(int number) {
    // Once reaped, the pid may belong to another process, hence the check.
    if (running()) kill(pid_, number);
}

bool ChildProcess::running() {
    if (status_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // Exit code 3 gives 3; death by SIGKILL, signal 9, gives 137.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

std::size_t ChildProcess::residentBytes() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
    // An ended process has no VmRSS line, so the loop falls through to here.
    return 0;
}

std::optional<int> ChildProcess::exitStatus(std::chrono::milliseconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (running() && std::chrono::steady_clock::now() < end) {
        // A child blocked on a full pipe would never exit, so it is emptied while waiting.
        drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    drain();
    if (running()) {
        // The killed child is reaped later, by running() or the destructor.
        kill(pid_, SIGKILL);
        return std::nullopt;
    }
    return status_;
}

}  // namespace garagem_test
