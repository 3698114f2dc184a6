#pragma once
// Timed sequences as coroutines: `co_await wait(0.2)`, `co_await nextFrame()`,
// `co_await waitFrames(n)`, `co_await waitUntil(pred)`. The scheduler resumes a
// sequence at most once per frame, after the frame's updates.

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

class World;

class Sequence {
public:
    struct promise_type {
        World* world = nullptr;
        std::function<bool()> ready;  // empty: resume on the next frame

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    // True when it may run now; then runs it up to its next wait.
    bool readyToResume() const;
    void resume(World& world);

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct SequenceWait {
    std::function<std::function<bool()>(World&)> makeCondition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        h.promise().ready = makeCondition ? makeCondition(*h.promise().world) : std::function<bool()>{};
    }
    void await_resume() const noexcept {}
};

SequenceWait wait(double seconds);
SequenceWait nextFrame();
SequenceWait waitFrames(int frames);
SequenceWait waitUntil(std::function<bool()> condition);

}  // namespace engine
