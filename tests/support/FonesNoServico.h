#pragma once
// A room service in the test's own process and the phones on it, ticked in
// lockstep with the service's pump. `Fone` is the test's phone: built from the
// service and a name, with its `mundo` and its network client `rede`.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/RoomService.h"

namespace garagem_test {

template <class Fone>
struct FonesNoServico : ::testing::Test {
    net::RoomService servico;
    std::vector<std::unique_ptr<Fone>> fones;

    Fone& novo(const std::string& nome) {
        fones.push_back(std::make_unique<Fone>(servico, nome));
        frames(2);
        return *fones.back();
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            for (auto& f : fones) f->mundo.tick();
            servico.pump();
        }
    }
    // A room "sala" with the given phones in it, the first as its creator.
    void sala(int n, std::uint8_t max = 10) {
        novo("a").rede->createRoom("sala", {max, true, true, {}, {}});
        frames(2);
        for (int i = 1; i < n; ++i) {
            novo(std::string(1, char('a' + i))).rede->joinRoom("sala");
            frames(2);
        }
    }
};

}  // namespace garagem_test
