#pragma once
// Who sits in each passenger seat of a car, or is getting into it, as this phone
// has heard from the room: the player whose "seat taken" call arrived, until the
// seat is freed or that player leaves the room. It decides who besides the owner
// may move the car's body, its passenger doors and the seat itself.

#include <array>
#include <cstdint>
#include <span>

#include "engine/Component.h"
#include "net/NetValue.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"

namespace game {

class OcupantesCarona : public engine::Component, public net::NetworkListener {
public:
    static constexpr std::int32_t kLivre = 0;

    // Seats 1 to 3; any other number has nobody in it.
    std::int32_t Ocupante(std::int32_t numCarona) const;
    bool OcupaAlgumBanco(std::int32_t actor) const;
    void Sentar(std::int32_t numCarona, std::int32_t actor);
    void Liberar(std::int32_t numCarona);

    // Hooks of the replication tables, for a car named by view id. A seat call
    // (seat, taken-or-free flag, car): a free seat may be taken, a seat freed by
    // the one in it.
    // A claim also needs the claimant standing by the seat when it happens.
    static bool PodeMarcarBanco(const net::NetworkView& carro, std::int32_t remetente,
                                std::span<const net::NetValue> args, bool aoVivo);
    static bool SentadoNoCarro(const net::NetworkView& carro, std::int32_t remetente, std::span<const net::NetValue>,
                               bool);
    template <std::int32_t N>
    static bool SentadoNoBanco(const net::NetworkView& carro, std::int32_t remetente, std::span<const net::NetValue>,
                               bool) {
        return SentadoNoBanco(carro, remetente, N);
    }
    static bool SentadoNoBanco(const net::NetworkView& carro, std::int32_t remetente, std::int32_t numCarona);

    void awake() override;
    void onDestroy() override;
    // A passenger who leaves never frees the seat: it shows again here, and the car
    // it may have frozen on its way in or out is let go.
    void onPlayerLeftRoom(const net::PlayerInfo& player) override;
    // The networked objects a car holds when it goes (characters in or on it, the
    // owner's own driver too, a car on its bed with that car's own riders) are set
    // down where they are, not taken with it.
    void onViewDestroying(net::NetworkView& view) override;

private:
    std::array<std::int32_t, 3> ocupantes_{};
};

}  // namespace game
