#pragma once
// The replication tables of the room's chat badge and upkeep and of the lobby's
// room-panel chat. None of their calls is buffered; they sit on scene views, which
// any member may call, so each row says who may send it: a relay to everybody
// only from the master client.

#include <tuple>

#include "game/Online/ChatAuxiliar.h"
#include "game/Online/TChat.h"
#include "game/Replicacao/Chamada.h"

namespace game::chamadas {

using replicacao::Chamada;
using replicacao::Remetente;

inline constexpr auto kNotifMensAtivar =
    Chamada(ChatAuxiliar::kNotifMensAtivar, &ChatAuxiliar::NotifMensAtivar, net::RpcTarget::Others)
        .deQuem(Remetente::Qualquer);
inline constexpr auto kVerificarQtdPlayers =
    Chamada(ChatAuxiliar::kVerificarQtdPlayers, &ChatAuxiliar::VerificarQtdPlayers, net::RpcTarget::MasterClient)
        .deQuem(Remetente::Qualquer);
inline constexpr std::tuple kTabelaChatAuxiliar{kNotifMensAtivar, kVerificarQtdPlayers};

inline constexpr auto kSendChatMaster =
    Chamada(TChat::kSendChatMaster, &TChat::sendChatMaster, net::RpcTarget::MasterClient).deQuem(Remetente::Qualquer);
inline constexpr auto kSendMsg =
    Chamada(TChat::kSendMsg, &TChat::SendMsg, net::RpcTarget::All).deQuem(Remetente::MasterClient);
inline constexpr auto kSendMsgConnectionMaster =
    Chamada(TChat::kSendMsgConnectionMaster, &TChat::SendMsgConnectionMaster, net::RpcTarget::MasterClient)
        .deQuem(Remetente::Qualquer);
inline constexpr auto kSendMsgConnectionAll =
    Chamada(TChat::kSendMsgConnectionAll, &TChat::SendMsgConnectionAll, net::RpcTarget::All)
        .deQuem(Remetente::MasterClient);
inline constexpr std::tuple kTabelaTChat{kSendChatMaster, kSendMsg, kSendMsgConnectionMaster, kSendMsgConnectionAll};

}  // namespace game::chamadas
