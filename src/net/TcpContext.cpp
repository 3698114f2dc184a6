/*
 * Runs the socket threads and passes their wake-ups and log lines to the main thread. Socket
 * threads raise `activity` under the mutex, and `waitForActivity` sleeps until it differs from the
 * value last seen.
 */
#include "net/TcpShared.h"

#include <algorithm>

namespace net {

TcpContext::TcpContext(unsigned threads) : shared_(std::make_shared<Shared>()) {
    // At least one thread is started even when zero are asked for.
    for (unsigned i = 0; i < std::max(threads, 1u); ++i) shared_->threads.emplace_back([s = shared_.get()] { s->io.run(); });
}

// Links may outlive the context: the io context stays (stopped) until the last of them goes.
TcpContext::~TcpContext() {
    shared_->work.reset();
    shared_->io.stop();
    // A handler already running finishes before its thread can be joined, so this waits for it.
    for (std::thread& t : shared_->threads) t.join();
}

void TcpContext::Shared::notify() {
    {
        std::lock_guard lock(mutex);
        ++activity;
    }
    woken.notify_all();
}

void TcpContext::Shared::log(engine::LogLevel level, std::string text) {
    {
        std::lock_guard lock(mutex);
        // When the list is full the oldest line gives way, so memory stays bounded if nobody
        // collects them.
        if (lines.size() == kKeptLines) lines.pop_front();
        lines.push_back({level, std::move(text)});
        ++activity;
    }
    woken.notify_all();
}

void TcpContext::waitForActivity(std::chrono::microseconds timeout) {
    std::unique_lock lock(shared_->mutex);
    // Activity from before the call counts too, so a wake-up between two waits is not lost.
    shared_->woken.wait_for(lock, timeout, [&] { return shared_->activity != shared_->seen; });
    shared_->seen = shared_->activity;
}

std::vector<engine::LogLine> TcpContext::takeLogLines() {
    std::lock_guard lock(shared_->mutex);
    std::vector<engine::LogLine> out(std::make_move_iterator(shared_->lines.begin()),
                                     std::make_move_iterator(shared_->lines.end()));
    shared_->lines.clear();
    return out;
}

}  // namespace net
