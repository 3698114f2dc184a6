#pragma once
// A phone made from the game's content with its menu open and the workshop
// entered on the preview car; the workshop's controls are found by their names
// in the menu scene, as a player's taps would reach them.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/UI.h"
#include "game/Car/Carro.h"
#include "game/Menu/MenuController.h"
#include "game/Persistence/SaveController.h"
#include "game/Workshop/ColorPicker.h"
#include "game/Workshop/Oficina.h"
#include "game/Workshop/ScrollSnapRect.h"
#include "support/TelefoneConteudo.h"

namespace garagem_test {

class OficinaNoMenu : public ::testing::Test {
public:
    void SetUp() override { telefone.abrirMenu(); }

    // Shows that car on the stand (by its catalogue page) and opens the workshop on it.
    void mostrarCarro(int idCarro) {
        engine::World::Scope scope(telefone.mundo());
        game::MenuController& m = *game::MenuController::Instance();
        m.SelecionarVeiculo(idCarro);
        m.SpawnCarro();
        telefone.frames(2);
    }
    void entrar() {
        telefone.tocar("BntEditarCarro");
        telefone.frames();
    }
    game::Carro& carro() {
        engine::World::Scope scope(telefone.mundo());
        return *game::MenuController::Instance()->carroScript;
    }
    game::Oficina& oficina() {
        engine::World::Scope scope(telefone.mundo());
        return *game::Oficina::Instance();
    }
    template <class T>
    T& componente(std::string_view nome) {
        T* c = telefone.objetoDoMenu(nome).getComponent<T>();
        if (!c) throw std::runtime_error(std::string(nome) + " lacks the component");
        return *c;
    }
    engine::Button& botao(std::string_view nome) { return componente<engine::Button>(nome); }
    void mover(std::string_view slider, float value) {
        engine::World::Scope scope(telefone.mundo());
        componente<engine::Slider>("Slider" + std::string(slider)).setValue(value);
    }
    void alternar(std::string_view toggle, bool on) {
        engine::World::Scope scope(telefone.mundo());
        componente<engine::Toggle>(toggle).setIsOn(on);
    }
    // Opens the category (its button) and returns its pager, started.
    game::ScrollSnapRect& abrirCategoria(const std::string& categoria) {
        // The sound-box paint categories sit in their own group.
        if (categoria == "CorCaixa" || categoria == "CorCorneta" || categoria == "CorTwister" ||
            categoria == "AltoFalante")
            telefone.objetoDoMenu("PintarSom").setActive(true);
        telefone.tocar("BntCategoria" + categoria);
        telefone.frames();
        return componente<game::ScrollSnapRect>("Paginador" + categoria);
    }
    void pagina(const std::string& categoria, int p) {
        game::ScrollSnapRect& pager = abrirCategoria(categoria);
        engine::World::Scope scope(telefone.mundo());
        pager.LerpToPage(p);
    }
    game::ColorPicker& abrirPainel(const std::string& painel) {
        telefone.tocar("BntPainel" + painel);
        telefone.frames();
        return componente<game::ColorPicker>("Painel" + painel);
    }
    void hex(const std::string& painel, const std::string& texto) {
        abrirPainel(painel);
        engine::World::Scope scope(telefone.mundo());
        engine::GameObject& seletor = *Procurar(telefone.objetoDoMenu("Painel" + painel), "Hex");
        auto* f = seletor.getComponent<engine::InputField>();
        f->text = texto;
        f->endEdit();
    }
    // The key of a part of the car on the stand, with its identifier and current skin.
    std::string chave(const std::string& prefixo) {
        return prefixo + std::to_string(carro().carro.idCarro) + "_" + std::to_string(carro().carroSkin.numSkin);
    }
    game::SaveController& save() { return telefone.save(); }

    TelefoneConteudo telefone;
};

}  // namespace garagem_test
