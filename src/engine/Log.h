#pragma once
// A world's console: debug lines kept for tests to read and optionally echoed.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }

    // Switched off, info lines are dropped; warnings and errors still go through.
    void setDebugEnabled(bool on) { debugEnabled_ = on; }
    bool debugEnabled() const { return debugEnabled_; }

    void setSink(Sink sink) { sink_ = std::move(sink); }

    const std::deque<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

    static constexpr std::size_t kKeptLines = 4096;

private:
    void write(LogLevel level, std::string text);

    bool debugEnabled_ = true;
    Sink sink_;
    std::deque<LogLine> lines_;
};

}  // namespace engine
