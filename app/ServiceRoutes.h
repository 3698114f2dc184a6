#pragma once
// The names a connection's first frame gives for the service it wants, on both
// sides of `garagem serve`.

namespace app {

inline constexpr const char* kRoomRoute = "room";
inline constexpr const char* kChatRoute = "chat";

}  // namespace app
