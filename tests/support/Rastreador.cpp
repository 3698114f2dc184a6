/*
 * Explores the phone's screens breadth first, with a queue of tap paths and what was on screen at
 * the end of each. Every path is replayed from the start on a fresh phone, so taps are carried
 * between phones as path and kind, and each phone looks up its own component for them. This works
 * only if the same widget gets the same path on each phone, which is why the listing order and the
 * numbering of repeated paths matter.
 */
#include "support/Rastreador.h"

#include <deque>
#include <map>
#include <memory>
#include <type_traits>

#include "engine/HandlerTrace.h"
#include "engine/UI.h"

namespace garagem_test {

namespace {

// A nickname the lobby takes, a path that leads nowhere, a search that finds nothing.
constexpr const char* kTextoDigitado = "rastreio7";

// The pointer belongs to the world that was listed and is kept no longer than one pass over the
// list. The kind in `toque` tells which type it can be cast back to.
struct Widget {
    Toque toque;
    engine::Component* componente = nullptr;
};

std::string Caminho(const engine::GameObject& o) {
    std::string caminho = o.name();
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
        caminho = t->gameObject().name() + "/" + caminho;
    return caminho;
}

// Adds one entry per kind, so a slider gives two, one for each end. Only buttons are also checked
// for being interactable.
template <class T>
void Juntar(engine::World& mundo, std::vector<Widget>& widgets, std::initializer_list<Toque::Tipo> tipos) {
    for (T* c : mundo.scenes().findObjectsOfType<T>()) {
        if (!c->isActiveAndEnabled()) continue;
        if constexpr (std::is_same_v<T, engine::Button>)
            if (!c->interactable) continue;
        for (Toque::Tipo tipo : tipos) widgets.push_back({{Caminho(c->gameObject()), tipo}, c});
    }
}

// In creation order, a repeated path numbered by its place: the same on every fresh phone.
std::vector<Widget> Widgets(engine::World& mundo) {
    std::vector<Widget> widgets;
    Juntar<engine::Button>(mundo, widgets, {Toque::Tipo::Botao});
    Juntar<engine::Toggle>(mundo, widgets, {Toque::Tipo::Alternar});
    Juntar<engine::Slider>(mundo, widgets, {Toque::Tipo::SliderMinimo, Toque::Tipo::SliderMaximo});
    Juntar<engine::InputField>(mundo, widgets, {Toque::Tipo::Texto});
    // Three buttons at "Lista/Linha" become "Lista/Linha", "Lista/Linha#1" and "Lista/Linha#2".
    // The kind is part of the key, so the two entries of one slider do not number each other.
    std::map<Toque, int> vezes;
    for (Widget& w : widgets)
        if (int n = vezes[w.toque]++; n > 0) w.toque.caminho += "#" + std::to_string(n);
    return widgets;
}

void Fazer(const Widget& w) {
    switch (w.toque.tipo) {
    case Toque::Tipo::Botao: static_cast<engine::Button*>(w.componente)->press(); break;
    case Toque::Tipo::Alternar: {
        auto* t = static_cast<engine::Toggle*>(w.componente);
        t->setIsOn(!t->isOn());
        break;
    }
    case Toque::Tipo::SliderMinimo:
    case Toque::Tipo::SliderMaximo: {
        auto* s = static_cast<engine::Slider*>(w.componente);
        s->setValue(w.toque.tipo == Toque::Tipo::SliderMinimo ? s->minValue : s->maxValue);
        break;
    }
    case Toque::Tipo::Texto: {
        auto* f = static_cast<engine::InputField*>(w.componente);
        f->select();
        f->text = kTextoDigitado;
        f->endEdit();
        break;
    }
    }
}

// A fresh phone, its trace kept, that went down `caminho`; none when a tap of it was not there.
engine::World* Refazer(Bancada& bancada, const std::vector<Toque>& caminho, int frames) {
    // This puts the previous phone away, so a world from an earlier replay must not be used after
    // it.
    engine::World& mundo = bancada.novo();
    if (!mundo.service<engine::HandlerTrace>()) mundo.provide(std::make_unique<engine::HandlerTrace>());
    for (const Toque& t : caminho) {
        if (!Tocar(mundo, t)) return nullptr;
        // A finger stays on a button for a frame: what is held (jump, horn) is seen held.
        bancada.frames(1);
        Soltar(mundo);
        // The held frame is part of the tap's share: of 10 frames, 1 runs with the finger down and
        // 9 after it lifts.
        bancada.frames(frames - 1);
    }
    return &mundo;
}

}  // namespace

std::string Toque::descricao() const {
    switch (tipo) {
    case Tipo::Botao: return "tap " + caminho;
    case Tipo::Alternar: return "toggle " + caminho;
    case Tipo::SliderMinimo: return "slide " + caminho + " to its least";
    case Tipo::SliderMaximo: return "slide " + caminho + " to its most";
    case Tipo::Texto: return "type in " + caminho;
    }
    return caminho;
}

std::vector<Toque> NaTela(engine::World& mundo) {
    engine::World::Scope scope(mundo);
    std::vector<Toque> toques;
    for (const Widget& w : Widgets(mundo)) toques.push_back(w.toque);
    return toques;
}

void Soltar(engine::World& mundo) {
    engine::World::Scope scope(mundo);
    for (engine::Button* b : mundo.scenes().findObjectsOfType<engine::Button>())
        if (b->pressed()) b->release();
}

bool Tocar(engine::World& mundo, const Toque& toque) {
    engine::World::Scope scope(mundo);
    // Neither being less than the other means same path and same kind. The search ends at the
    // match, since the action may change the widgets just listed.
    for (const Widget& w : Widgets(mundo))
        if (!(w.toque < toque) && !(toque < w.toque)) {
            Fazer(w);
            return true;
        }
    return false;
}

Rastro Rastrear(Bancada& bancada, LimitesRastreio limites) {
    Rastro rastro;
    struct Passo {
        std::vector<Toque> caminho;
        std::vector<Toque> naTela;  // what the phone showed at its end
    };
    std::deque<Passo> fila;
    // With no taps to replay, the result cannot be null, so it is dereferenced unchecked.
    fila.push_back({{}, NaTela(*Refazer(bancada, {}, limites.framesPorToque))});
    // The limit is looked at between screens only: with 2990 taps done and 25 new ones on the next
    // screen, the crawl ends at 3015.
    while (!fila.empty() && rastro.tocados.size() < limites.toques) {
        Passo passo = std::move(fila.front());
        fila.pop_front();
        for (const Toque& t : passo.naTela) {
            // A tap is tried once in the whole crawl, by the first path that reaches it. It is
            // marked before the replay, so a lost one is not tried again.
            if (!rastro.tocados.insert(t).second) continue;
            std::vector<Toque> caminho = passo.caminho;
            caminho.push_back(t);
            engine::World* mundo = Refazer(bancada, caminho, limites.framesPorToque);
            if (!mundo) {
                rastro.perdidos.push_back(caminho);
                continue;
            }
            // The trace also holds what the replayed earlier taps ran; `emplace` leaves a known
            // handler with its first path, which breadth-first order keeps among the shortest
            // tried.
            for (const std::string& h : mundo->service<engine::HandlerTrace>()->handlers())
                rastro.handlers.emplace(h, caminho);
            // A path at the depth limit still has its handlers recorded but is not extended. The
            // screen is read now, before the next replay replaces this phone.
            if (caminho.size() < limites.profundidade) fila.push_back({caminho, NaTela(*mundo)});
        }
    }
    return rastro;
}

}  // namespace garagem_test
