#pragma once
// A networked object's identity: view id, owner, and its remote calls by wire name.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Component.h"
#include "net/NetValue.h"

namespace net {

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

    void assign(std::int32_t viewId, std::int32_t ownerActor);

    template <class... Args>
    void rpc(std::string method, RpcTarget target, Args&&... args) {
        send(std::move(method), target, std::vector<NetValue>{NetValue(std::forward<Args>(args))...});
    }

    // A remote entry: `handler` takes exactly the argument types listed, in order.
    template <class... Args, class Handler>
    void on(const std::string& method, Handler handler) {
        entries_[method] = [handler = std::move(handler)](const std::vector<NetValue>& args) mutable {
            if (args.size() != sizeof...(Args)) return false;
            return call<Args...>(handler, args, std::index_sequence_for<Args...>{});
        };
    }
    bool hasEntry(const std::string& method) const { return entries_.count(method) > 0; }

    // Runs the entry for an arriving call; an unknown name or mismatched
    // arguments are logged and dropped (false).
    bool dispatch(const std::string& method, const std::vector<NetValue>& args, std::int32_t sender);
    // The actor whose call is being dispatched, as the service vouched for it.
    std::int32_t currentSender() const { return currentSender_; }

    void awake() override;
    void onDestroy() override;

private:
    template <class... Args, class Handler, std::size_t... I>
    static bool call(Handler& handler, const std::vector<NetValue>& args, std::index_sequence<I...>) {
        if (!(std::holds_alternative<Args>(args[I]) && ...)) return false;
        handler(std::get<Args>(args[I])...);
        return true;
    }
    void send(std::string method, RpcTarget target, std::vector<NetValue> args);

    std::int32_t viewId_ = kLocalView;
    std::int32_t ownerActor_ = 0;
    std::int32_t currentSender_ = 0;
    std::map<std::string, std::function<bool(const std::vector<NetValue>&)>> entries_;
};

}  // namespace net
