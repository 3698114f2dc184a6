#pragma once
// One remote call, declared once: its wire name, the member it runs (whose
// parameters are its argument types), where it goes, who may send it, the ranges
// its arguments must lie in, the view ids whose objects the sender must own, and
// what the room keeps of it. Sending, registering, checking and the keep key all
// come from that one row.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "net/NetValue.h"
#include "net/NetworkView.h"

namespace game::replicacao {

// Who may send a call. On a player's view the service already takes calls from
// its owner only; a scene view takes them from any member unless its row says.
enum class Remetente : std::uint8_t { DonoDaView, MasterClient, Qualquer };

struct Faixa {
    std::int32_t minimo = 0;
    std::int32_t maximo = 0;
};

// Whether a sender who does not own the object a call names may still name it,
// by what this phone knows of that object (who sits in a seat of a car, say).
// `aoVivo` is false while the room's buffer replays: what only held at that moment
// (where the sender stood) was judged then; what the replay rebuilds in order (who
// sits where) is judged again.
using Tambem = bool (*)(const net::NetworkView& nomeada, std::int32_t remetente, std::span<const net::NetValue> args,
                        bool aoVivo);

// What a row says of one argument.
struct Regra {
    std::optional<Faixa> faixa;
    // Part of the keep key: calls that differ in it never replace each other.
    bool chave = false;
    // A view id: the object it names must be the sender's (or pass `tambem`).
    bool objetoDoRemetente = false;
    // Asked on arrival about a named object that is not the sender's. The sender's own
    // phone learns of its seat only when its call comes back, so sending does not ask.
    Tambem tambem = nullptr;
    // A view id: that object's owner keeps the state the call leaves on it, so the
    // room keeps nothing of the call when someone else sends it, and a replay that
    // holds one anyway was never sent by the game.
    bool guardadoPeloDono = false;
    // A view id that must be the view the call travels on.
    bool daView = false;
};

// The checks every row shares, on the arguments as they travel.
struct Verificacao {
    const char* nome;
    net::RpcTarget alvo;
    Remetente remetente;
    net::RpcKeep guarda;
    std::span<const Regra> regras;
};

// Checks and sends; false, with a log line, when the call was refused.
bool EnviarArgs(const Verificacao& v, net::NetworkView& view, std::vector<net::NetValue> args);
// Checks an arriving call's keep mark and its arguments; false, with a log line, when it may not run.
bool Aceitar(const Verificacao& v, const net::NetworkView& view, const net::ArrivingCall& chamada);
// Logs an arriving call whose argument types are not its row's; false.
bool RecusarTipos(const net::NetworkView& view, const char* nome);
// A call this phone sent, coming back live.
bool DoProprioTelefone(const net::NetworkView& view, const net::ArrivingCall& chamada);

template <class Dono, class... Args>
struct Chamada {
    static constexpr std::size_t kArgs = sizeof...(Args);
    using Entrada = void (Dono::*)(Args...);

    const char* nome;
    Entrada entrada;
    net::RpcTarget alvo;
    Remetente remetente = Remetente::DonoDaView;
    net::RpcKeep guarda = net::RpcKeep::Every;
    std::array<Regra, kArgs> regras{};
    Entrada recusada = nullptr;

    constexpr Chamada(const char* n, Entrada e, net::RpcTarget a) : nome(n), entrada(e), alvo(a) {}

    // Only the sender's latest call with these key arguments stays in the room's buffer.
    template <std::size_t... Chaves>
    constexpr Chamada ultima() const {
        return Guardada<Chaves...>(net::RpcKeep::Latest);
    }
    // A pure flip: a second one with the same key arguments undoes the first, and the
    // room keeps neither.
    template <std::size_t... Chaves>
    constexpr Chamada alternancia() const {
        return Guardada<Chaves...>(net::RpcKeep::Toggle);
    }
    template <std::size_t I>
    constexpr Chamada entre(std::int32_t minimo, std::int32_t maximo) const {
        static_assert(Inteiro<I>, "ranges are for numbers");
        Chamada c = *this;
        c.regras[I].faixa = Faixa{minimo, maximo};
        return c;
    }
    // Argument I is a view id whose object the sender must own.
    template <std::size_t I>
    constexpr Chamada doRemetente() const {
        return ViewMarcada<I>(&Regra::objetoDoRemetente);
    }
    // Argument I is a view id whose object the sender must own, or be let in by `tambem`.
    template <std::size_t I>
    constexpr Chamada doRemetenteOu(Tambem tambem) const {
        Chamada c = doRemetente<I>();
        c.regras[I].tambem = tambem;
        return c;
    }
    // Argument I is the id of the view the call travels on: it names nothing else.
    template <std::size_t I>
    constexpr Chamada daView() const {
        return ViewMarcada<I>(&Regra::daView);
    }
    // Argument I names an object whose owner records what the call leaves on it (see
    // `guardadoPeloDono`).
    template <std::size_t I>
    constexpr Chamada guardadaPeloDono() const {
        return ViewMarcada<I>(&Regra::guardadoPeloDono);
    }
    // Runs on the sender's own phone when its call comes back refused, so the game
    // learns of it (another player took the seat first, say).
    constexpr Chamada seRecusada(Entrada e) const {
        Chamada c = *this;
        c.recusada = e;
        return c;
    }
    constexpr Chamada deQuem(Remetente r) const {
        Chamada c = *this;
        c.remetente = r;
        return c;
    }

    Verificacao verificacao() const { return {nome, alvo, remetente, guarda, regras}; }

private:
    template <std::size_t I>
    static constexpr bool Inteiro = std::is_same_v<std::tuple_element_t<I, std::tuple<Args...>>, std::int32_t>;
    template <std::size_t I>
    static constexpr bool Booleano = std::is_same_v<std::tuple_element_t<I, std::tuple<Args...>>, bool>;

    // Argument I, a view id, marked with one of a rule's flags.
    template <std::size_t I>
    constexpr Chamada ViewMarcada(bool Regra::*marca) const {
        static_assert(Inteiro<I>, "view ids are numbers");
        Chamada c = *this;
        c.regras[I].*marca = true;
        return c;
    }
    template <std::size_t... Chaves>
    constexpr Chamada Guardada(net::RpcKeep g) const {
        static_assert(((Chaves < kArgs) && ...), "a key argument past the last");
        static_assert(((Inteiro<Chaves> || Booleano<Chaves>) && ...), "keys are numbers or flags");
        // Only what the room buffers can be kept one way or another; the call fails to compile otherwise.
        if (alvo != net::RpcTarget::AllBuffered) throw "a call that is not buffered keeps nothing";
        Chamada c = *this;
        c.guarda = g;
        ((c.regras[Chaves].chave = true), ...);
        return c;
    }
};

// Sends the call on `view` once its arguments pass the row; false when refused.
template <class Dono, class... Args, class... Valores>
bool Enviar(net::NetworkView* view, const Chamada<Dono, Args...>& linha, Valores&&... valores) {
    static_assert(sizeof...(Valores) == sizeof...(Args), "one value per argument");
    if (!view) return false;
    return EnviarArgs(linha.verificacao(), *view,
                      std::vector<net::NetValue>{net::NetValue(std::decay_t<Args>(std::forward<Valores>(valores)))...});
}

// The entries of a table's rows on `view`, each running its member on `dono`.
template <class Dono, class... Linhas>
void Registrar(net::NetworkView& view, Dono& dono, const std::tuple<Linhas...>& tabela) {
    std::apply([&](const auto&... linha) { (Registrar(view, dono, linha), ...); }, tabela);
}

template <class Dono, class... Args>
void Registrar(net::NetworkView& view, Dono& dono, const Chamada<Dono, Args...>& linha) {
    view.onCall(linha.nome, [&view, &dono, linha](const net::ArrivingCall& chamada) {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            if (chamada.args.size() != sizeof...(Args) ||
                !(std::holds_alternative<std::decay_t<Args>>(chamada.args[I]) && ...))
                return RecusarTipos(view, linha.nome);
            if (!Aceitar(linha.verificacao(), view, chamada)) {
                if (linha.recusada && DoProprioTelefone(view, chamada))
                    (dono.*linha.recusada)(std::get<std::decay_t<Args>>(chamada.args[I])...);
                return false;
            }
            (dono.*linha.entrada)(std::get<std::decay_t<Args>>(chamada.args[I])...);
            return true;
        }(std::index_sequence_for<Args...>{});
    });
}

}  // namespace game::replicacao
