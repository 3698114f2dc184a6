/*
 * Runs the chat on one thread's calls to pump, which reads each connection's messages, decodes
 * them and hands them to handle. A connection must prove a user id before anything else it sends
 * is acted on; after that it can join channels, publish, message other users and leave. Membership
 * is held twice, as connection ids in the channel and as names in the connection, and joining,
 * leaving and forgetting a channel change both sides together. Channels that lose their last
 * subscriber, and users who left a room, wait in time-stamped lists that the end of each pump
 * works through.
 */
#include "chat/ChatService.h"
#include "engine/Overloaded.h"

#include <algorithm>

#include "chat/ChatWire.h"

namespace chat {

namespace {

// The newest `wanted` lines that fit one message with the channel's name: the
// oldest go first, and the reply goes out however few remain.
msg::Subscribed fitting(const std::string& channel, const std::deque<ChatLine>& lines, std::size_t wanted) {
    // Builds a reply with the last n lines, still oldest first; n must not exceed the number of
    // lines kept.
    auto newest = [&](std::size_t n) {
        return msg::Subscribed{channel, {lines.end() - static_cast<std::ptrdiff_t>(n), lines.end()}};
    };
    // A binary search between a count taken to fit and one known not to. With 40 lines of which 25
    // fit, it tries 40, 20, 30, 25, 27 and 26, and ends with fits at 25 and tooMany at 26.
    std::size_t fits = 0, tooMany = std::min(wanted, lines.size());
    if (encode(newest(tooMany))) return newest(tooMany);
    while (tooMany - fits > 1) {
        const std::size_t middle = fits + (tooMany - fits) / 2;
        (encode(newest(middle)) ? fits : tooMany) = middle;
    }
    // May be zero lines: the subscriber then still gets its confirmation, only without history.
    return newest(fits);
}

}  // namespace

ChatService::ChatService(Verifier verifier, Admission admission, ChatServiceSettings settings)
    : verifier_(std::move(verifier)), admission_(std::move(admission)), settings_(std::move(settings)) {
    // An empty clock is replaced here once, so the rest of the code can call it without a check.
    if (!settings_.clock) settings_.clock = [] { return std::chrono::steady_clock::now(); };
}

std::shared_ptr<net::Link> ChatService::connect() {
    auto [client, service] = net::makeInProcessLinks();
    accept(std::move(service));
    return client;
}

// Only stores the link: what the client sends is read at the next pump.
void ChatService::accept(std::shared_ptr<net::Link> link) { connections_.add(std::move(link)); }

void ChatService::closeAll() {
    for (auto& c : connections_)
        if (c->link) close(*c);
    connections_.sweep();
}

std::vector<ChatLine> ChatService::history(const std::string& channel) const {
    auto it = channels_.find(channel);
    if (it == channels_.end()) return {};
    return {it->second.lines.begin(), it->second.lines.end()};
}

// Drops the message silently when the link is gone or closed; one too large to encode is logged
// and the connection stays.
void ChatService::send(Connection& c, const ChatMessage& message) {
    if (!c.link || !c.link->open()) return;
    if (auto bytes = encode(message)) c.link->send(std::move(*bytes));
    else log_.error("chat: a message to connection " + std::to_string(c.id) + " over the wire limits was not sent");
}

void ChatService::sendToChannel(const std::string& name, const ChatMessage& message, int except) {
    auto it = channels_.find(name);
    if (it == channels_.end()) return;
    auto bytes = encode(message);
    if (!bytes) {
        log_.error("chat: a message to channel \"" + name + "\" over the wire limits was not sent");
        return;
    }
    // Encoded once, and the same bytes for every subscriber.
    const auto shared = std::make_shared<const net::Bytes>(std::move(*bytes));
    for (int id : it->second.subscribers)
        if (id != except)
            if (Connection* c = connections_.find(id); c && c->link && c->link->open()) c->link->sendShared(shared);
}

bool ChatService::unsubscribe(Connection& c, const std::string& name) {
    auto it = channels_.find(name);
    // The erase is also the membership test, so a second call for the same channel changes nothing
    // and announces nothing.
    if (it == channels_.end() || !it->second.subscribers.erase(c.id)) return false;
    c.channels.erase(name);
    Channel& channel = it->second;
    // The last one out starts the channel's expiry time, and the channel keeps the iterator so
    // that a new subscriber can cancel it. Otherwise those who remain are told.
    if (channel.subscribers.empty())
        channel.empty = emptyChannels_.emplace(settings_.clock(), name);
    else
        sendToChannel(name, msg::UserSubscribed{name, c.userId, false});
    return true;
}

void ChatService::leaveAll(Connection& c) {
    // A copy, because unsubscribe erases from c.channels while this loop runs.
    const std::set<std::string> names = c.channels;
    for (const std::string& name : names) unsubscribe(c, name);
}

void ChatService::leftRoom(const std::string& userId, const std::string& channel, bool roomClosed) {
    if (roomClosed) forgetChannel(channel);
    else leavers_.push_back({userId, channel, settings_.clock() + settings_.farewellKept});
}

void ChatService::takeOffLeavers() {
    // An entry is settled once its time is reached: with three seconds kept, a user who left at
    // second 10 is taken off at the first pump from second 13 on. Until then the subscription
    // stands, and so does the right to publish.
    const TimePoint now = settings_.clock();
    std::erase_if(leavers_, [&](const Leaver& l) {
        if (now < l.until) return false;
        auto user = users_.find(l.userId);
        // Back in the room by now: its place on the channel stays.
        if (user != users_.end() && !admission_(l.userId, l.channel) && unsubscribe(*user->second, l.channel))
            send(*user->second, msg::Unsubscribed{l.channel});
        return true;
    });
}

void ChatService::forgetChannel(const std::string& name) {
    auto it = channels_.find(name);
    if (it == channels_.end()) return;
    // Those still on it hear that it is gone.
    for (int id : std::set<int>(it->second.subscribers))
        if (Connection* c = connections_.find(id)) {
            c->channels.erase(name);
            send(*c, msg::Unsubscribed{name});
        }
    // The expiry entry goes with the channel, or it would outlive it and could meet a later
    // channel of the same name.
    if (it->second.empty) emptyChannels_.erase(*it->second.empty);
    channels_.erase(it);
}

void ChatService::forgetExpiredChannels() {
    const TimePoint now = settings_.clock();
    // Entries are sorted by the time the channel emptied, so the first one that is not yet due
    // ends the search.
    while (!emptyChannels_.empty() && now - emptyChannels_.begin()->first >= settings_.emptyChannelKept) {
        const auto first = emptyChannels_.begin();
        // A copy, since forgetChannel erases the entry that holds this string and goes on using
        // the name.
        const std::string name = first->second;
        auto it = channels_.find(name);
        if (it != channels_.end() && it->second.empty == first) forgetChannel(name);
        else emptyChannels_.erase(first);
    }
}

// Leaving comes first, while c still has its id and channel names, so the remaining subscribers
// are told. The users_ entry is a plain pointer and must go before the connection does, but only
// if it points to this one.
void ChatService::close(Connection& c) {
    leaveAll(c);
    if (auto it = users_.find(c.userId); it != users_.end() && it->second == &c) users_.erase(it);
    if (!c.link) return;
    c.link->close();
    connections_.letGo(c);
}

void ChatService::refuse(Connection& c, const std::string& what) { c.refusals.refused(log_, "chat: " + what); }

void ChatService::pump() {
    connections_.forEachDue([&](Connection& c) {
        for (net::Bytes& bytes : c.link->receive()) {
            // Compared after handling: a message counts as taken only when it raised no refusal at
            // all, and one Subscribe can raise several.
            const std::uint64_t refusedBefore = c.refusals.count();
            Decoded d = decode(bytes);
            if (d.message) handle(c, *d.message);
            else refuse(c, "dropped a malformed message from connection " + std::to_string(c.id) + ": " + d.error);
            // Handling may have closed the connection, through Leave or a refused sign-in; the
            // rest of its messages are then dropped.
            if (!c.link) break;
            if (c.refusals.count() == refusedBefore) c.refusals.taken();
            if (c.refusals.tooMany()) {
                log_.warning("chat: connection " + std::to_string(c.id) + " cut: too many refused requests");
                send(c, msg::Refused{"too many refused requests"});
                close(c);
                break;
            }
        }
        // Checked after the loop, so what arrived before the other end closed is still handled.
        if (c.link && !c.link->open()) close(c);
    });
    connections_.sweep();
    // Before the expiry check, so a channel emptied here is already listed when that runs; with a
    // keeping time of zero it goes in the same pump.
    takeOffLeavers();
    forgetExpiredChannels();
}

void ChatService::authenticate(Connection& c, const msg::Authenticate& m) {
    std::optional<std::string> nickname;
    std::string refused;
    // The checks run in order and the first failure decides: already proven, not vouched for, then
    // held by another connection. The verifier is not asked about an empty user id.
    if (!c.userId.empty()) {
        refused = "this connection has proven its user id already";
    } else if (m.userId.empty() || !(nickname = verifier_(m.userId, m.token))) {
        refused = "the user id is not vouched for";
    } else if (auto held = users_.find(m.userId); held != users_.end()) {
        // A holder whose link has closed but which no pump has cleared yet gives way, so a client
        // that lost its connection can sign in again at once. Closing it also frees the users_
        // entry that is set below.
        if (held->second->link && held->second->link->open()) refused = "the user id is signed in already";
        else close(*held->second);
    }
    if (!refused.empty()) {
        refuse(c, "refused the user id \"" + m.userId + "\" on connection " + std::to_string(c.id) + ": " + refused);
        send(c, msg::Refused{refused});
        close(c);
        return;
    }
    c.userId = m.userId;
    c.nickname = std::move(*nickname);
    users_[c.userId] = &c;
    send(c, msg::Authenticated{c.userId});
}

void ChatService::subscribe(Connection& c, const msg::Subscribe& m) {
    // Brings the client's number into 0 to 100: -5 becomes 0 and 500 becomes 100.
    const auto wanted = static_cast<std::size_t>(
        std::clamp<std::int32_t>(m.historyLength, 0, static_cast<std::int32_t>(ChatLimits::kMaxHistory)));
    for (const std::string& name : m.channels) {
        if (name.empty()) continue;
        // Asked before the channel is looked up, because the lookup below creates it; a refused
        // name leaves no channel behind. The other names in the request are still tried.
        if (!admission_(c.userId, name)) {
            refuse(c, c.userId + " is not a member of the room of channel \"" + name + "\"");
            send(c, msg::Refused{"only the room's members take its channel"});
            continue;
        }
        Channel& channel = channels_[name];
        // Someone is coming back, so the pending expiry is cancelled and the kept lines live on.
        if (channel.empty) {
            emptyChannels_.erase(*channel.empty);
            channel.empty.reset();
        }
        // Subscribing again sends the history once more but is not announced to the others a
        // second time.
        const bool fresh = channel.subscribers.insert(c.id).second;
        c.channels.insert(name);
        send(c, fitting(name, channel.lines, wanted));
        if (fresh) sendToChannel(name, msg::UserSubscribed{name, c.userId, true}, c.id);
    }
}

void ChatService::handle(Connection& c, const ChatMessage& message) {
    const bool proven = !c.userId.empty();
    if (!proven && !std::holds_alternative<msg::Authenticate>(message)) {
        refuse(c, "connection " + std::to_string(c.id) + " spoke before proving who it is");
        return;
    }
    std::visit(engine::Overloaded{
                   [&](const msg::Authenticate& m) { authenticate(c, m); },
                   [&](const msg::Subscribe& m) { subscribe(c, m); },
                   [&](const msg::Unsubscribe& m) {
                       for (const std::string& name : m.channels)
                           if (unsubscribe(c, name)) send(c, msg::Unsubscribed{name});
                   },
                   [&](const msg::Publish& m) {
                       // Only subscribers may publish; admission is not asked again here, which
                       // lets a user who just left a room send its farewell line.
                       auto it = channels_.find(m.channel);
                       if (it == channels_.end() || !it->second.subscribers.count(c.id)) {
                           refuse(c, c.userId + " published to \"" + m.channel + "\" unsubscribed");
                           return;
                       }
                       // Sender and nickname come from the connection, not the message. The line
                       // is copied into the history, so trimming cannot affect what is sent below.
                       ChatLine line{c.userId, c.nickname, m.text};
                       it->second.lines.push_back(line);
                       while (it->second.lines.size() > settings_.historyKept) it->second.lines.pop_front();
                       sendToChannel(m.channel, msg::ChannelMessage{m.channel, line});
                   },
                   [&](const msg::SendPrivate& m) {
                       msg::PrivateArrived arrived{c.userId, c.nickname, m.target, m.text, m.bytes, m.isBytes};
                       auto target = users_.find(m.target);
                       if (target != users_.end()) send(*target->second, arrived);
                       else refuse(c, "private message to absent user " + m.target);
                       // The sender gets its own copy, even when the target is absent; a message
                       // to oneself arrives just once.
                       if (m.target != c.userId) send(c, arrived);
                   },
                   [&](const msg::SetStatus& m) {
                       // The status is passed on and not stored, so those who subscribe later do
                       // not learn it. A user who shares two channels with the sender hears it
                       // twice.
                       for (const std::string& name : c.channels)
                           sendToChannel(name, msg::StatusUpdate{c.userId, m.status});
                   },
                   [&](const msg::Leave&) { close(c); },
                   [&](const auto&) { refuse(c, "a service-to-client message from a client"); },
               },
               message);
}

}  // namespace chat
