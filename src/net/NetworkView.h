#pragma once
// A networked object's identity: view id, owner, and its remote calls by wire name.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "net/NetValue.h"

namespace net {

// A call as it reaches a view: its arguments, the sender the service vouched for,
// the keep mark the sender put on it, and whether it comes from the room's buffer
// (judged when it happened, not again now).
struct ArrivingCall {
    const std::string& method;
    const std::vector<NetValue>& args;
    std::int32_t sender = 0;
    RpcKeep keep = RpcKeep::Every;
    const std::string& key;
    bool replayed = false;
};

class NetworkView : public engine::Component {
public:
    // Views that never joined a room have id 0 and belong to this device.
    static constexpr std::int32_t kLocalView = 0;

    std::int32_t viewId() const { return viewId_; }
    std::int32_t ownerActor() const { return ownerActor_; }
    bool networked() const { return viewId_ != kLocalView; }
    bool sceneView() const { return networked() && ownerActor_ == 0; }
    // A local view is this device's; a scene view is the master client's.
    bool isMine() const;
    // The actor whose calls on this view the room accepts as the owner's: the owner,
    // or the master client for a scene view; 0 outside a room.
    std::int32_t ownerOrMaster() const;

    void assign(std::int32_t viewId, std::int32_t ownerActor);

    template <class... Args>
    void rpc(std::string method, RpcTarget target, Args&&... args) {
        send({viewId_, std::move(method), target, std::vector<NetValue>{NetValue(std::forward<Args>(args))...},
              RpcKeep::Every, {}});
    }
    // Sends a call as given (its view id is this view's).
    void send(RpcCall call);

    // A remote entry that checks the call itself (its argument types among the rest):
    // it runs it and answers true, or logs why not and answers false.
    using Entry = std::function<bool(const ArrivingCall&)>;
    void onCall(const std::string& method, Entry entry) { entries_[method] = std::move(entry); }
    bool hasEntry(const std::string& method) const { return entries_.count(method) > 0; }

    // Runs the entry for an arriving call; an unknown name, or a call its entry
    // refuses, is logged and dropped (false).
    bool dispatch(const std::string& method, const std::vector<NetValue>& args, std::int32_t sender,
                  RpcKeep keep = RpcKeep::Every, const std::string& key = {}, bool replayed = false);
    // The actor whose call is being dispatched, as the service vouched for it.
    std::int32_t currentSender() const { return currentSender_; }

    void awake() override;
    void onDestroy() override;

private:
    std::int32_t viewId_ = kLocalView;
    std::int32_t ownerActor_ = 0;
    std::int32_t currentSender_ = 0;
    std::map<std::string, Entry> entries_;
};

}  // namespace net
