/*
 * Gives each phone a world and network client of its own, linked to one shared room service, and
 * moves them all on by hand: frames() ticks the phones first and pumps the service after, so what
 * a tick sends is there for the same frame's pump.
 */
#pragma once
// Phones on an in-process room service, for the benchmarks that play a room.

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "net/NetworkClient.h"
#include "net/RoomService.h"
#include "platform/MemoryKeyValueStore.h"
#include "scenes/Catalogo.h"
#include "scenes/Dispositivo.h"

namespace bench {

inline const scenes::Catalogo& catalogo() {
    static const scenes::Catalogo c = scenes::CarregarCatalogo(GARAGEM_CONTENT_DIR);
    return c;
}

struct Phone {
    engine::World world;
    net::NetworkClient* client;
    Phone(net::RoomService& service, const std::string& name) : world(name) {
        world.log().setDebugEnabled(false);
        scenes::PrepararDispositivo(world, catalogo(), std::make_unique<platform::MemoryKeyValueStore>());
        client = world.service<net::NetworkClient>();
        client->connect(service.connect(), name, "Zuno1.0");
    }
};

struct SalaBench {
    // Declared before the phones, so it is destroyed after them.
    net::RoomService service;
    std::vector<std::unique_ptr<Phone>> phones;

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            for (auto& p : phones) p->world.tick();
            service.pump();
        }
    }
    // A new phone, connected to the service and greeted.
    Phone& connect() {
        // Held by pointer, so a Phone& handed out earlier stays valid when the vector grows.
        phones.push_back(std::make_unique<Phone>(service, "phone" + std::to_string(phones.size() + 1)));
        frames(2);
        return *phones.back();
    }
};

}  // namespace bench
