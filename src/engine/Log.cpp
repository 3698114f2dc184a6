#include "engine/Log.h"

#include <algorithm>

namespace engine {

namespace {

// A line is one line: control characters (a newline a peer put in its name, say)
// are written out, so nothing can forge a line of its own.
std::string Escaped(std::string text) {
    const auto control = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
    if (std::none_of(text.begin(), text.end(), [&](char c) { return control(static_cast<unsigned char>(c)); }))
        return text;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 8);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (control(c)) out += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
        else out += ch;
    }
    return out;
}

}  // namespace

void Log::write(LogLevel level, std::string text) {
    if (level == LogLevel::Info && !debugEnabled_) return;
    LogLine line{level, Escaped(std::move(text))};
    if (sink_) sink_(line);
    if (lines_.size() == kKeptLines) lines_.pop_front();
    lines_.push_back(std::move(line));
}

bool Log::contains(std::string_view text) const { return count(text) > 0; }

// Counts matching lines, not occurrences: a line holding the text twice counts once.
std::size_t Log::count(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(),
        [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

}  // namespace engine
