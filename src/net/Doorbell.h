#pragma once
// What a service's links ring, with their number, when something arrives on them
// or they close, so that the service reads only the links that rang. Rung from
// any thread.

#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace net {

class Doorbell {
public:
    void ring(int number);
    // The numbers rung since the last call, in no particular order, repeats possible;
    // `into` is emptied first, and its room is kept for the next rings.
    void take(std::vector<int>& into);

private:
    std::mutex mutex_;
    std::vector<int> rung_;
};

class Link;

// Which of a service's links to read in a pump: those that rang since the last,
// and, every time, those that cannot ring. The numbers come out in ascending
// order, so connections are handled in the order they came, as when all are walked.
class ReadyLinks {
public:
    // Watches `link` under `number`; it is due in the next pump whatever it says.
    void add(int number, Link& link);
    void remove(int number);
    // Valid until the next call.
    const std::vector<int>& due();

private:
    std::shared_ptr<Doorbell> bell_ = std::make_shared<Doorbell>();
    std::set<int> unwatched_;
    std::vector<int> fresh_;
    std::vector<int> due_;
};

}  // namespace net
