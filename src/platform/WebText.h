#pragma once
// Text files fetched over HTTP from a configured host. A request runs on a worker
// thread and never blocks a frame; its completion arrives on the main thread in a
// later frame. Bodies are capped in size and requests in time.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/World.h"

namespace platform {

struct WebTextResponse {
    // True only for a complete body answered with status 200 within the cap and the timeout.
    bool ok = false;
    std::string text;
    std::string error;
};

class WebText {
public:
    struct Settings {
        // Scheme, host and optional port, with no path: "https://files.example".
        std::string host;
        std::size_t maxBytes = 64 * 1024;
        std::chrono::milliseconds timeout{8000};
    };
    // Runs on a worker thread: it may block, and must not touch the world.
    using Fetcher = std::function<WebTextResponse(const std::string& url, const Settings& settings)>;
    using Completion = std::function<void(WebTextResponse)>;

    // Without a fetcher, requests go over HTTP.
    WebText(engine::World& world, Settings settings, Fetcher fetcher = {});
    ~WebText();
    WebText(const WebText&) = delete;
    WebText& operator=(const WebText&) = delete;

    // `path` is "/"-separated names of URL path characters, no "." or ".." among them;
    // any other path, or a host that is not http(s), completes as a failure without a request.
    void get(const std::string& path, Completion done);
    std::size_t pending() const { return requests_.size(); }
    const Settings& settings() const { return settings_; }

    static WebTextResponse fetchOverHttp(const std::string& url, const Settings& settings);
    static bool validHost(const std::string& host);
    static bool validPath(const std::string& path);

private:
    struct Shared {
        std::mutex mutex;
        std::vector<std::pair<std::uint64_t, WebTextResponse>> finished;
    };
    struct Request {
        std::uint64_t id;
        std::int64_t frame;  // asked in this frame; answered in a later one
        Completion done;
        std::thread worker;
        std::optional<WebTextResponse> response;
    };
    void deliver();

    engine::World& world_;
    Settings settings_;
    Fetcher fetcher_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::vector<Request> requests_;
    std::uint64_t nextId_ = 1;
    engine::World::HookId hook_;
};

}  // namespace platform
