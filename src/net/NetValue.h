#pragma once
// What a remote call carries: its targets and argument values.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/Math.h"

namespace net {

using NetValue = std::variant<bool, std::int32_t, float, std::string, engine::Vector3, engine::Quaternion>;

// Views placed in a scene take ids from this range, the same on every phone; they
// belong to the room (owner 0), not to a player. Runtime views come from the service.
inline constexpr std::int32_t kFirstSceneView = 1;
inline constexpr std::int32_t kLastSceneView = 999;

enum class RpcTarget { All, AllBuffered, Others, MasterClient };

// What the room keeps of a buffered call: every one; only the sender's latest with
// the same view, name and key; or none of a pair, a second identical call taking
// the first away with it (a flip undone).
enum class RpcKeep : std::uint8_t { Every, Latest, Toggle };

struct RpcCall {
    std::int32_t viewId = 0;
    std::string method;
    RpcTarget target = RpcTarget::All;
    std::vector<NetValue> args;
    RpcKeep keep = RpcKeep::Every;
    std::string key;
};

}  // namespace net
