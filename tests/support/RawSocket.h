#pragma once
// A raw socket on a local server, to send what a client never would and to see the
// server close the connection.

#include <array>
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <thread>

#include "net/WireCodec.h"

namespace garagem_test {

struct RawSocket {
    asio::io_context io;
    asio::ip::tcp::socket socket{io};

    explicit RawSocket(std::uint16_t port, int receiveBuffer = 0) {
        socket.open(asio::ip::tcp::v4());
        if (receiveBuffer) socket.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
        socket.connect({asio::ip::make_address("127.0.0.1"), port});
    }
    void write(const net::Bytes& bytes) {
        asio::error_code ignored;
        asio::write(socket, asio::buffer(bytes), ignored);
    }
    // True once the server has closed the socket (end of stream or reset), within the patience.
    bool closedByServer(std::chrono::milliseconds patience) {
        socket.non_blocking(true);
        const auto end = std::chrono::steady_clock::now() + patience;
        std::array<std::uint8_t, 4096> sink{};
        while (std::chrono::steady_clock::now() < end) {
            asio::error_code error;
            socket.read_some(asio::buffer(sink), error);
            if (error == asio::error::would_block) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            if (error) return true;
        }
        return false;
    }
};

}  // namespace garagem_test
