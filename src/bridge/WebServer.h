#pragma once
// The bridge's HTTP and WebSocket server, on a thread of its own: it serves the
// page's static files from a folder, takes each tab's WebSocket to a phone seat,
// reads the tabs' messages into a bounded queue for the game thread and writes
// the views that thread hands back. It never touches a world. Binds 127.0.0.1
// unless told otherwise.
//
//   GET /            the page (index.html), any other file of the folder by its name
//   GET /ws?phone=K&token=T   a tab's WebSocket (web/PROTOCOL.md)
//   GET /state?phone=K        what the game thread last said of phone K (JSON, read only)

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/InputMessage.h"

namespace bridge {

struct WebServerSettings {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8080;
    std::filesystem::path webDir;
    int phones = 2;
    // How long a phone stays kept for a tab that went away.
    std::chrono::steady_clock::duration grace = std::chrono::seconds(10);
    std::size_t maxConnections = 64;
    // One tab's messages: a burst of this many, refilled at this rate a second.
    double messagesPerSecond = 200;
    // Inputs waiting for the game thread, all tabs together.
    std::size_t inboxCapacity = 1024;
    // Views waiting for one slow tab; past it the tab is closed, and a new one starts afresh.
    std::size_t outboxCapacity = 256;
};

// What the game thread hears from a tab.
struct Inbound {
    enum class Kind { Attached, Detached, Input };
    Kind kind = Kind::Input;
    int phone = 0;
    // Which tab of that phone: views for another one are not delivered.
    std::uint64_t tab = 0;
    InputMessage input;
};

class WebServer {
public:
    using LogLine = std::function<void(const std::string&)>;

    WebServer(WebServerSettings settings, LogLine log);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Binds and starts serving; why not when it cannot.
    std::optional<std::string> start();
    std::uint16_t port() const;
    // Everything the tabs said since the last call, in order.
    std::vector<Inbound> takeInbound();
    // From the game thread: a view for that phone's tab `tab`.
    void sendView(int phone, std::uint64_t tab, std::string text);
    // From the game thread: what /state?phone=K answers.
    void setState(int phone, std::string json);
    // Closes every connection and the thread.
    void stop();

    // The server's inside, which its sessions share; only its source knows it.
    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace bridge
