#pragma once
// `garagem serve`: the room service and the chat service on one TCP port, for
// phones in other processes. A connection's first frame says which of the two
// it wants. Binds to 127.0.0.1 unless told otherwise.
//
//   garagem serve [--host ADDRESS] [--port P] [--max-connections N] [--max-per-address N]
//                 [--keep-alive MS] [--dead-after MS] [--greet-within MS] [--frame-within MS]
//                 [--buffer-entries N] [--buffer-bytes N]
//
// --keep-alive: an idle connection is sent an empty frame this often; --dead-after:
// a peer silent this long is taken for dead (longer than the keep-alive).
// --max-per-address (default 32): of --max-connections, what one address may hold.
// --greet-within (default 5000 ms): a connection that has not named its service
// and sent it a first message by then is closed; --frame-within (default 10000 ms):
// a frame begun must be whole by then. The buffer options are one player's share
// of a room's buffer of creations and buffered calls, in entries and in bytes.
//
// The first line on `out` names the port it got ("serving rooms and chat on
// HOST:PORT"), so that port 0 can be asked for; then one line for each
// connection, room and refusal. Stops once `stop` turns true: every connection
// is told and closed first.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "net/RoomService.h"
#include "net/TcpContext.h"

namespace app {

struct ServeOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 5055;
    std::size_t maxConnections = 1000;
    std::size_t maxPerAddress = 32;
    net::TcpSettings link;
    net::RoomServiceSettings rooms;
};

// Returns the exit status: 0 after a clean stop, 1 when the address cannot be used.
int RunServe(const ServeOptions& options, std::ostream& out, std::ostream& err, const std::atomic<bool>& stop);

// `args` are the words after "serve"; false with the offending word in `bad`.
bool ParseServeOptions(const std::vector<std::string>& args, ServeOptions& options, std::string& bad);

}  // namespace app
