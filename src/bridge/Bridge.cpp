/*
 * Passes messages between the web server and the phones, whose numbers start at 1 while phones_
 * starts at 0. Each phone has one current tab, 0 for none: takeInput sets it and applies input
 * from that tab alone, and publish encodes views just for phones that have one.
 */
#include "bridge/Bridge.h"

#include "bridge/Printable.h"

namespace bridge {

Bridge::Bridge(std::vector<engine::World*> phones, WebServer& server, WebServer::LogLine log, Describe describe)
    : server_(server), log_(std::move(log)), describe_(std::move(describe)) {
    for (engine::World* w : phones) phones_.push_back(std::make_unique<Phone>(*w));
}

void Bridge::takeInput() {
    for (Inbound& in : server_.takeInbound()) {
        if (in.phone < 1 || in.phone > static_cast<int>(phones_.size())) continue;
        Phone& p = *phones_[static_cast<std::size_t>(in.phone - 1)];
        switch (in.kind) {
        case Inbound::Kind::Attached:
            p.forwarder.idle();
            p.tab = in.tab;
            p.encoder.reset();
            break;
        case Inbound::Kind::Detached:
            // A replaced tab can report its end after its successor attached; that late notice
            // must not idle the new tab's phone.
            if (p.tab != in.tab) break;
            p.tab = 0;
            p.forwarder.idle();
            break;
        case Inbound::Kind::Input:
            // What an earlier tab of the phone sent after it was replaced is not this tab's.
            if (p.tab != in.tab) break;
            if (auto why = p.forwarder.apply(in.input)) {
                ++p.refusals;
                // Logs the first ten refusals, then just powers of two: 16 & 15 is 0 and is
                // logged, 17 & 16 is not.
                if (log_ && (p.refusals <= 10 || (p.refusals & (p.refusals - 1)) == 0))
                    log_("phone " + std::to_string(in.phone) + ": refused input: " + Printable(*why) + " (" +
                         std::to_string(p.refusals) + " so far)");
            }
            break;
        }
    }
}

void Bridge::publish(Clock::time_point now) {
    if (now < nextView_) return;
    // Counts from the due time, not the call: due at 100 ms and called at 110, the next is due
    // near 133. After a long stall, now wins, so missed views are not made up.
    nextView_ = std::max(nextView_ + kViewInterval, now);
    for (std::size_t i = 0; i < phones_.size(); ++i) {
        Phone& p = *phones_[i];
        const int phone = static_cast<int>(i) + 1;
        if (describe_) server_.setState(phone, describe_(*p.world));
        if (p.tab == 0) continue;
        std::string view = p.encoder.encode(*p.world);
        if (!view.empty()) server_.sendView(phone, p.tab, std::move(view));
    }
}

}  // namespace bridge
