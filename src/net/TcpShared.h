#pragma once
// Inside the TCP transport: the io context and the state its threads share with
// the main thread. Nothing outside the transport includes this.

#include <asio.hpp>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/TcpContext.h"

namespace net {

struct TcpContext::Shared {
    asio::io_context io;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work{asio::make_work_guard(io)};
    std::vector<std::thread> threads;

    std::mutex mutex;
    std::condition_variable woken;
    std::uint64_t activity = 0;
    std::uint64_t seen = 0;
    std::deque<engine::LogLine> lines;

    static constexpr std::size_t kKeptLines = 1024;

    void notify();
    void log(engine::LogLevel level, std::string text);
};

}  // namespace net
