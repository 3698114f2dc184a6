/*
 * Fetches text on worker threads and hands each result back from a frame hook. The get method
 * records a request and starts its worker, the worker leaves its response in the shared finished
 * list under the mutex, and deliver matches responses to requests by id and runs the completions.
 * requests_ has no lock, so get and deliver must run on the same thread.
 */
#include "platform/WebText.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace platform {

namespace {

// The overflow flag lets fetchOverHttp tell a body over the cap from other transfer errors.
struct Body {
    std::string text;
    std::size_t cap = 0;
    bool overflow = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* userdata) {
    auto& body = *static_cast<Body*>(userdata);
    const std::size_t bytes = size * count;
    // The text never grows past the cap, so this subtraction cannot wrap.
    if (bytes > body.cap - body.text.size()) {
        body.overflow = true;
        return 0;  // aborts the transfer
    }
    body.text.append(data, bytes);
    return bytes;
}

void initialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

bool WebText::validHost(const std::string& host) {
    std::string rest;
    if (startsWith(host, "https://")) rest = host.substr(8);
    else if (startsWith(host, "http://")) rest = host.substr(7);
    else return false;
    if (rest.empty() || rest.size() > 253) return false;
    return std::all_of(rest.begin(), rest.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == ':' || c == '[' || c == ']';
    });
}

// "/a/b.txt" passes; "/", "/a/" and "/a//b" fail on an empty segment. "%" and "?" are refused, so
// there are no escapes or queries.
bool WebText::validPath(const std::string& path) {
    if (path.empty() || path.front() != '/' || path.size() > 1024) return false;
    const bool plain = std::all_of(path.begin(), path.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
               c == '-' || c == '_' || c == '~';
    });
    // Segments are names: none empty, none that steps up or stays.
    for (std::size_t start = 1; plain && start <= path.size();) {
        // The last segment has no "/" after it, so npos is clamped to the path's length.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment(path.data() + start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return plain;
}

WebTextResponse WebText::fetchOverHttp(const std::string& url, const Settings& settings) {
    WebTextResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start an HTTP request";
        return response;
    }
    Body body;
    body.cap = settings.maxBytes;
    const long timeout = static_cast<long>(settings.timeout.count());
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed, so it ends as a failure with its 3xx status.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which do not mix with worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    // Refuses early when the server declares a length over the cap; collect catches bodies whose
    // length is not declared.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBytes));
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    // Tested first because a stop in collect also makes result a write error, whose text would
    // hide the real reason.
    if (body.overflow || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "larger than " + std::to_string(settings.maxBytes) + " bytes";
    } else if (result != CURLE_OK) {
        response.error = message[0] ? message : curl_easy_strerror(result);
    } else if (status != 200) {
        response.error = "HTTP status " + std::to_string(status);
    } else {
        response.ok = true;
        response.text = std::move(body.text);
    }
    return response;
}

WebText::WebText(engine::World& world, Settings settings, Fetcher fetcher)
    : world_(world), settings_(std::move(settings)), fetcher_(std::move(fetcher)) {
    if (!fetcher_) {
        initialiseOnce();
        fetcher_ = &WebText::fetchOverHttp;
    }
    hook_ = world_.addFrameHook([this] { deliver(); });
}

WebText::~WebText() {
    // The hook goes first, so deliver cannot run while the requests are being torn down.
    world_.removeFrameHook(hook_);
    // Each request ends within its timeout; their completions are dropped.
    for (Request& r : requests_)
        if (r.worker.joinable()) r.worker.join();
}

// A refused address also goes through the finished list, so done never runs inside get.
void WebText::get(const std::string& path, Completion done) {
    const std::uint64_t id = nextId_++;
    std::thread worker;
    if (!validHost(settings_.host) || !validPath(path)) {
        std::lock_guard lock(shared_->mutex);
        shared_->finished.emplace_back(id, WebTextResponse{false, {}, "not a permitted address: " + path});
    } else {
        // The worker holds copies and a share of the finished list, not a pointer to this object.
        worker = std::thread([shared = shared_, fetcher = fetcher_, url = settings_.host + path,
                              settings = settings_, id] {
            WebTextResponse response = fetcher(url, settings);
            if (response.ok && response.text.size() > settings.maxBytes) {
                response = {false, {}, "larger than " + std::to_string(settings.maxBytes) + " bytes"};
            }
            std::lock_guard lock(shared->mutex);
            shared->finished.emplace_back(id, std::move(response));
        });
    }
    requests_.push_back({id, world_.clock().frameCount(), std::move(done), std::move(worker), std::nullopt});
}

void WebText::deliver() {
    std::vector<std::pair<std::uint64_t, WebTextResponse>> finished;
    {
        std::lock_guard lock(shared_->mutex);
        // Swapping keeps the lock short, and completions run without it.
        finished.swap(shared_->finished);
    }
    for (auto& [id, response] : finished) {
        auto it = std::find_if(requests_.begin(), requests_.end(), [id = id](const Request& r) { return r.id == id; });
        if (it != requests_.end()) it->response = std::move(response);
    }
    const std::int64_t now = world_.clock().frameCount();
    std::vector<Request> due, waiting;
    // A request made in frame 10 waits until frame 11 even if its response is already there.
    for (Request& r : requests_) (r.response && r.frame < now ? due : waiting).push_back(std::move(r));
    // Restored before the completions run, so one of them may call get without disturbing the loop
    // over due.
    requests_ = std::move(waiting);
    for (Request& request : due) {
        if (request.worker.joinable()) request.worker.join();
        if (!request.response->ok) world_.log().info("web text: " + request.response->error);
        if (request.done) request.done(std::move(*request.response));
    }
}

}  // namespace platform
