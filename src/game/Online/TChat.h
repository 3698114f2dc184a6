#pragma once
// The small chat of the lobby's room panel: every line goes through the master
// client, which sends it on to everybody with the sender's real nickname.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"

namespace game {

class TChat : public engine::Component {
public:
    static constexpr const char* kSendChatMaster = "sendChatMaster";
    static constexpr const char* kSendMsg = "SendMsg";
    static constexpr const char* kSendMsgConnectionMaster = "SendMsgConnectionMaster";
    static constexpr const char* kSendMsgConnectionAll = "SendMsgConnectionAll";
    static constexpr const char* kCorMaster = "<color=#a52a2aff>";
    static constexpr const char* kCorOutros = "<color=#add8e6ff>";
    static constexpr const char* kMeioLinha = " : </color><color=#ffffffff>";
    static constexpr const char* kFimLinha = "</color>\n";
    static constexpr const char* kInicioConexao = "<color=#ffa500ff><i>New connection </i></color><color=#add8e6ff><i>";
    static constexpr const char* kFimConexao = "</i></color>\n";
    // Older lines go: the history stays bounded.
    static constexpr std::size_t kLinhasMantidas = 100;

    engine::Ref<engine::ScrollView> myScrollRect;
    engine::Ref<engine::InputField> TextSend;
    engine::Ref<engine::Text> TextChat;
    engine::Ref<engine::GameObject> TextSendObj;
    engine::Ref<engine::GameObject> FrameSmiley;
    // The typed shortcut of each smiley, by sprite index.
    std::vector<std::string> ShortcutSmileys;
    bool isSelect = false;
    engine::Ref<net::NetworkView> netView;

    void sendChatOfMaster(const std::string& message);
    void sendChatOfMasterViaBtn();
    void ShowSmileys();
    void AddSmiley(std::int32_t index);
    void SelectInputByClick();
    void SendMsgConnection(const std::string& name);

    // Remote entries; the lobby's table says who may send each.
    void sendChatMaster(bool isMaster, const std::string& message, const std::string& nickname);
    void SendMsg(bool isMaster, const std::string& message, const std::string& nickname);
    void SendMsgConnectionMaster(const std::string& name);
    void SendMsgConnectionAll(const std::string& name);

    void awake() override;
    void update() override;

private:
    net::NetworkClient* Cliente() const;
    // The nickname the service vouched for behind the call being handled; empty outside a room.
    std::string NicknameDoRemetente() const;
    void Acrescentar(const std::string& linha);
    void LimparEntrada();
};

}  // namespace game
