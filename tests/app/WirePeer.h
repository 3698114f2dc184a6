#pragma once
// A client of `garagem serve` that speaks the room service's messages itself,
// and a served child process whose port it reads from the first line.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ChildProcess.h"
#include "support/TempFolder.h"
#include "net/TcpLink.h"
#include "net/WireCodec.h"

namespace garagem_test {

inline constexpr std::chrono::milliseconds kProcessPatience{8000};

// `garagem serve --port 0` and the port it reported.
struct Served {
    ChildProcess process;
    std::uint16_t port = 0;

    explicit Served(std::vector<std::string> args = {}, const std::string& portArgument = "0")
        : process(GARAGEM_BINARY, [&] {
              std::vector<std::string> all{"serve", "--port", portArgument};
              all.insert(all.end(), args.begin(), args.end());
              return all;
          }()) {
        auto line = process.lineWith("serving rooms and chat on 127.0.0.1:", kProcessPatience);
        if (line) port = static_cast<std::uint16_t>(std::stoul(line->substr(line->rfind(':') + 1)));
    }
};

// The arguments that run this program's phones on a served room: `phones` of them
// playing `seconds`, their stores under `folder`.
inline std::vector<std::string> PhonesOn(std::uint16_t port, int phones, int seconds, const TempFolder& folder) {
    return {"--server", "127.0.0.1:" + std::to_string(port), "--phones", std::to_string(phones),
            "--seconds", std::to_string(seconds), "--data", (folder.path() / "data").string()};
}

class WirePeer {
public:
    WirePeer(net::TcpContext& context, std::uint16_t port, const std::string& route = "room")
        : context_(context), link_(net::TcpLink::connect(context, "127.0.0.1", port, route)) {}

    void send(const net::Message& message) { link_->send(*net::encode(message)); }
    net::TcpLink& link() { return *link_; }

    // The first message of kind M from now on (earlier ones are skipped) that `fits`.
    template <class M>
    std::optional<M> await(const std::function<bool(const M&)>& fits = nullptr,
                           std::chrono::milliseconds patience = kProcessPatience) {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (true) {
            for (; next_ < got.size(); ++next_)
                if (const M* m = std::get_if<M>(&got[next_]); m && (!fits || fits(*m))) return *m;
            if (std::chrono::steady_clock::now() > end || !link_->open()) return std::nullopt;
            context_.waitForActivity(std::chrono::milliseconds(10));
            take();
        }
    }
    // Everything that arrived until the link closed, by the deadline; false if it stayed open.
    bool closed(std::chrono::milliseconds patience = kProcessPatience) {
        const auto end = std::chrono::steady_clock::now() + patience;
        while (link_->open() && std::chrono::steady_clock::now() < end) {
            context_.waitForActivity(std::chrono::milliseconds(10));
            take();
        }
        take();
        return !link_->open();
    }
    void take() {
        for (net::Bytes& b : link_->receive())
            if (auto d = net::decode(b); d.message) got.push_back(std::move(*d.message));
    }
    // Says hello and waits for the welcome.
    bool greet(const std::string& nickname) {
        send(net::msg::Hello{nickname, "test"});
        return await<net::msg::Welcome>().has_value();
    }

    std::vector<net::Message> got;

private:
    net::TcpContext& context_;
    std::shared_ptr<net::TcpLink> link_;
    std::size_t next_ = 0;
};

}  // namespace garagem_test
