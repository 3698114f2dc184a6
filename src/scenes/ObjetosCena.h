#pragma once
// The small pieces every scene builder puts together: child objects, texts,
// input fields, buttons with their face image, and widget bindings that do
// nothing once their target is gone and name the handler they run.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/HandlerTrace.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "engine/World.h"

namespace scenes {

inline engine::GameObject& Filho(engine::GameObject& pai, const std::string& nome, bool ativo = true) {
    engine::GameObject& o = pai.world().scenes().create(nome, &pai);
    o.setActive(ativo);
    return o;
}

inline engine::Text& Texto(engine::GameObject& pai, const std::string& nome, std::string conteudo = {}) {
    auto& t = Filho(pai, nome).addComponent<engine::Text>();
    t.text = std::move(conteudo);
    return t;
}

inline engine::InputField& Campo(engine::GameObject& pai, const std::string& nome) {
    return Filho(pai, nome).addComponent<engine::InputField>();
}

inline engine::Button& Botao(engine::GameObject& pai, const std::string& nome, std::function<void()> acao = {},
                             bool ativo = true) {
    engine::GameObject& o = Filho(pai, nome, ativo);
    o.addComponent<engine::Image>().sprite = engine::makeSprite("botoes/" + nome);
    auto& b = o.addComponent<engine::Button>();
    if (acao) b.onClick.push_back(std::move(acao));
    return b;
}

// Tells the device's handler trace, when it keeps one, that `handler` ran.
inline void Ouvido(engine::World& mundo, std::string_view handler) {
    if (auto* trace = mundo.service<engine::HandlerTrace>()) trace->ran(handler);
}

// A binding that runs `acao` on the component while it is there, naming the handler
// it runs (as the game calls it: "SetResolucao") for the handler trace. It takes what
// its widget passes: nothing for a button, the value for a slider, a toggle or a field.
template <class T, class... A>
std::function<void(A...)> Chamar(T& componente, std::string handler,
                                 std::type_identity_t<std::function<void(T&, A...)>> acao) {
    return [alvo = engine::Ref<T>(componente), handler = std::move(handler), acao = std::move(acao)](A... valores) {
        if (T* t = alvo.get()) {
            Ouvido(t->world(), handler);
            acao(*t, valores...);
        }
    };
}

}  // namespace scenes
