#pragma once
// Reads a tab's message (a JSON text frame, web/PROTOCOL.md) into an input, or the
// reason it is refused. Only the message's own shape is checked here; whether its
// widget is on screen is for the phone to say (InputForwarder).

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "bridge/InputMessage.h"

namespace bridge {

inline constexpr std::size_t kMaxMessageBytes = 4096;
inline constexpr std::size_t kMaxTypedText = 256;

struct Refusal {
    std::string reason;
};

using Decoded = std::variant<InputMessage, Refusal>;

Decoded DecodeInput(std::string_view text);

// The range of a control's axis, or false for a name the phone has no axis of.
bool AxisRange(std::string_view name, double& least, double& most);
bool IsControlButton(std::string_view name);

}  // namespace bridge
