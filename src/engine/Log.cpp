/*
 * Filters, echoes and stores console lines, and searches the ones still kept.
 */
#include "engine/Log.h"

#include <algorithm>

namespace engine {

void Log::write(LogLevel level, std::string text) {
    if (level == LogLevel::Info && !debugEnabled_) return;
    LogLine line{level, std::move(text)};
    if (sink_) sink_(line);
    // The oldest line makes room, so searches cover at most the latest kKeptLines.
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
