#pragma once
// The small pieces every scene builder puts together: child objects, texts,
// input fields, buttons with their face image, and button actions that do
// nothing once their target is gone.

#include <functional>
#include <string>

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

template <class T>
std::function<void()> Chamar(T& componente, std::function<void(T&)> acao) {
    return [alvo = engine::Ref<T>(componente), acao = std::move(acao)] {
        if (T* t = alvo.get()) acao(*t);
    };
}

// Tells the device's handler trace, when it keeps one, that `handler` ran.
inline void Ouvido(engine::World& mundo, std::string_view handler) {
    if (auto* trace = mundo.service<engine::HandlerTrace>()) trace->ran(handler);
}

// The same, with the name of the handler it runs (as the game calls it: "SetResolucao").
template <class T>
std::function<void()> Chamar(T& componente, std::string handler, std::function<void(T&)> acao) {
    return [alvo = engine::Ref<T>(componente), handler = std::move(handler), acao = std::move(acao)] {
        if (T* t = alvo.get()) {
            Ouvido(t->world(), handler);
            acao(*t);
        }
    };
}

}  // namespace scenes
