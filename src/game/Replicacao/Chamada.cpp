/*
 * Judges remote calls against their table row, both before they leave this phone and before they
 * run on it. EnviarArgs and Aceitar share one judge, Recusa, which returns the reason for a
 * refusal or nothing, and the two differ in the actor and flags they pass. After a pass, the
 * sender chooses how the room keeps the call, while the receiver rebuilds the key with Chave and
 * compares it with the one that came, so both ends must build keys alike. Registrar's handler
 * calls RecusarTipos on a type mismatch before it ever reaches Aceitar. Nothing is stored here
 * between calls.
 */
#include "game/Replicacao/Chamada.h"

#include <cmath>

#include "engine/World.h"
#include "net/NetworkClient.h"

namespace game::replicacao {

namespace {

// Infinities and NaN are caught here because a NaN fails every ordered comparison and would spread
// through any position or rotation computed from it. Values of other types pass.
bool Finito(const net::NetValue& v) {
    if (const float* f = std::get_if<float>(&v)) return std::isfinite(*f);
    if (const engine::Vector3* p = std::get_if<engine::Vector3>(&v))
        return std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z);
    if (const engine::Quaternion* q = std::get_if<engine::Quaternion>(&v))
        return std::isfinite(q->x) && std::isfinite(q->y) && std::isfinite(q->z) && std::isfinite(q->w);
    return true;
}

std::string Numero(std::size_t i) { return "argument " + std::to_string(i + 1); }

// Why the call may not run (or go out), or nothing. `remetente` is the actor that
// sends it; `recebida` also checks that it may send on this view at all, live or
// replayed from the room's buffer.
std::optional<std::string> Recusa(const Verificacao& v, const net::NetworkView& view, std::int32_t remetente,
                                  const std::vector<net::NetValue>& args, bool recebida, bool aoVivo) {
    const net::NetworkClient* client = view.world().service<net::NetworkClient>();
    // Who sent it matters only on arrival and on a networked view; when sending, the argument
    // rules below are the whole check.
    if (recebida && view.networked()) {
        switch (v.remetente) {
        case Remetente::DonoDaView:
            if (remetente != view.ownerOrMaster()) return "actor " + std::to_string(remetente) + " does not own the view";
            break;
        case Remetente::MasterClient:
            // With no client or no room there is no master to compare with, so the call is refused
            // rather than let through.
            if (!client || !client->room() || remetente != client->room()->masterActor)
                return "actor " + std::to_string(remetente) + " is not the master client";
            break;
        case Remetente::Qualquer: break;
        }
    }
    // Stops at the shorter of the two lists, so an argument without a rule goes unchecked.
    for (std::size_t i = 0; i < args.size() && i < v.regras.size(); ++i) {
        const Regra& regra = v.regras[i];
        if (!Finito(args[i])) return Numero(i) + " is not a finite number";
        const std::int32_t* n = std::get_if<std::int32_t>(&args[i]);
        // The remaining rules concern ranges and view ids, which are integers; other types are
        // done after the finite check.
        if (!n) continue;
        // Both ends are allowed: with a range of 0 to 3, 3 passes and 4 is refused.
        if (regra.faixa && (*n < regra.faixa->minimo || *n > regra.faixa->maximo))
            return Numero(i) + " is " + std::to_string(*n) + ", outside " + std::to_string(regra.faixa->minimo) +
                   " to " + std::to_string(regra.faixa->maximo);
        if (regra.daView && *n != view.viewId())
            return Numero(i) + " names view " + std::to_string(*n) + ", not the view it travels on";
        if (regra.objetoDoRemetente) {
            const net::NetworkView* nomeada = client ? client->findView(*n) : nullptr;
            if (!nomeada) return Numero(i) + " names view " + std::to_string(*n) + ", which is not here";
            const bool dono = nomeada->ownerOrMaster() == remetente;
            // Comes before `tambem` is consulted, so that exception cannot admit a replayed call
            // of this kind.
            if (!dono && recebida && !aoVivo && regra.guardadoPeloDono)
                return Numero(i) + " names view " + std::to_string(*n) + ", whose owner keeps its state";
            // When sending, having a `tambem` is enough; the function itself is asked only on
            // arrival.
            const bool admitido = regra.tambem && (!recebida || regra.tambem(*nomeada, remetente, args, aoVivo));
            if (!dono && !admitido)
                return Numero(i) + " names view " + std::to_string(*n) + ", which is not the sender's";
        }
    }
    return std::nullopt;
}

// The keep key of a call: its key arguments as text, in order.
std::string Chave(std::span<const Regra> regras, const std::vector<net::NetValue>& args) {
    std::string chave;
    for (std::size_t i = 0; i < args.size() && i < regras.size(); ++i) {
        if (!regras[i].chave) continue;
        if (!chave.empty()) chave += ':';
        if (const std::int32_t* n = std::get_if<std::int32_t>(&args[i])) chave += std::to_string(*n);
        else if (const bool* b = std::get_if<bool>(&args[i])) chave += *b ? '1' : '0';
    }
    return chave;
}

// A call on an object whose owner keeps its state, sent by somebody else: it goes to
// the room as it is, kept by nobody.
bool NomeiaObjetoDeOutro(const Verificacao& v, const net::NetworkClient* client, std::int32_t eu,
                         const std::vector<net::NetValue>& args) {
    // Only a buffered call leaves something in the room, so for other targets there is nothing to
    // avoid.
    if (v.alvo != net::RpcTarget::AllBuffered || !client) return false;
    for (std::size_t i = 0; i < args.size() && i < v.regras.size(); ++i) {
        const std::int32_t* n = std::get_if<std::int32_t>(&args[i]);
        if (!n || !v.regras[i].guardadoPeloDono) continue;
        const net::NetworkView* nomeada = client->findView(*n);
        if (nomeada && nomeada->ownerOrMaster() != eu) return true;
    }
    return false;
}

}  // namespace

// Actor 0 is excluded because EnviarArgs also uses 0 when there is no client, so it identifies
// nobody.
bool DoProprioTelefone(const net::NetworkView& view, const net::ArrivingCall& chamada) {
    const net::NetworkClient* client = view.world().service<net::NetworkClient>();
    return !chamada.replayed && client && chamada.sender != 0 && chamada.sender == client->localActor();
}

bool EnviarArgs(const Verificacao& v, net::NetworkView& view, std::vector<net::NetValue> args) {
    const net::NetworkClient* client = view.world().service<net::NetworkClient>();
    const std::int32_t eu = client ? client->localActor() : 0;
    if (std::optional<std::string> motivo = Recusa(v, view, eu, args, false, true)) {
        view.world().log().warning(std::string("remote call ") + v.nome + " not sent: " + *motivo);
        return false;
    }
    if (NomeiaObjetoDeOutro(v, client, eu, args)) {
        // Goes to All instead of AllBuffered, with an empty key: everybody present runs it, but
        // the room's buffer does not take it.
        view.send({0, v.nome, net::RpcTarget::All, std::move(args), net::RpcKeep::Every, {}});
        return true;
    }
    // Built before `args` is moved into the call, since the key is read from those values.
    std::string chave = v.guarda == net::RpcKeep::Every ? std::string() : Chave(v.regras, args);
    view.send({0, v.nome, v.alvo, std::move(args), v.guarda, std::move(chave)});
    return true;
}

bool Aceitar(const Verificacao& v, const net::NetworkView& view, const net::ArrivingCall& chamada) {
    std::optional<std::string> motivo = Recusa(v, view, chamada.sender, chamada.args, true, !chamada.replayed);
    // A call that claims less than its row lets the room keep more of it, never less:
    // only a claim the row does not make could take state away.
    if (!motivo && chamada.keep != net::RpcKeep::Every &&
        (chamada.keep != v.guarda || chamada.key != Chave(v.regras, chamada.args)))
        motivo = "its keep mark does not fit the call";
    if (!motivo) return true;
    view.world().log().warning(std::string("remote call ") + v.nome + " on view " + std::to_string(view.viewId()) +
                               " dropped: " + *motivo);
    return false;
}

// Returns false so that the handler can hand the result straight back as its own.
bool RecusarTipos(const net::NetworkView& view, const char* nome) {
    view.world().log().warning(std::string("remote call ") + nome + " on view " + std::to_string(view.viewId()) +
                               " dropped: its arguments do not match");
    return false;
}

}  // namespace game::replicacao
