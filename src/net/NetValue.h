#pragma once
// What a remote call carries: its targets and argument values.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/Math.h"

namespace net {

using NetValue = std::variant<bool, std::int32_t, float, std::string, engine::Vector3, engine::Quaternion>;

enum class RpcTarget { All, AllBuffered, Others, MasterClient };

struct RpcCall {
    std::int32_t viewId = 0;
    std::string method;
    RpcTarget target = RpcTarget::All;
    std::vector<NetValue> args;
};

}  // namespace net
