/*
 * Plays a customer in the menu and workshop of one phone, making random choices through the
 * buttons, pagers, sliders and colour fields on screen. CustomiseInTheWorkshop sets the order, and
 * the Workshop class carries out each gesture and then ticks the phone so the game can react. A
 * single generator seeded by the caller supplies the choices, so the same seed on the same screens
 * repeats them. Most controls may be absent and are then skipped; only the ways into and out of
 * the workshop are required.
 */
#include "RoomRunOficina.h"

#include <cstdio>
#include <random>
#include <vector>

#include "engine/DragScrollView.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Menu/MenuController.h"
#include "game/Workshop/ScrollSnapRect.h"

namespace app {

namespace {

// Long enough for a pager's glide, a wheel's load and the paint's short delay.
constexpr int kFramesPerControl = 6;
// A drag held longer than a fast swipe lasts.
constexpr int kFramesPerDrag = 20;
// The buttons tried are Skin0 to Skin5.
constexpr int kSkinButtons = 6;

// Each name serves twice: after "BntCategoria" for the button that opens the category and after
// "Paginador" for its pager.
const char* const kCategories[] = {"Rodas",       "TamanhoRodas", "Som",      "ForroPortaFrente", "ForroPortaTras",
                                   "Ronco",       "Interior",     "Decalque", "Bandeiras"};
// Categories paged the same way, but only once the sound paint button has been found.
const char* const kSoundPaint[] = {"CorCaixa", "CorCorneta", "CorTwister", "AltoFalante"};
// Appended to "BntPainel" to open each paint panel.
const char* const kPanels[] = {"CorCarro", "CorRoda", "CorVidro", "CorLedSom", "CorNeon", "CorFarol", "CorDecalque"};
const char* const kSliders[] = {"TamanhoAro",      "TalaRoda",      "PosicaoRodaFrente", "PosicaoRodaTras",
                                "SuspensaoFrente", "SuspensaoTras", "CambagemFrente",    "CambagemTras"};
// Each shows beside its paint panel.
const char* const kPanelSliders[] = {"MetalicoCarro", "BrilhoCarro", "MetalicoRoda", "BrilhoRoda", "AlfaVidro"};
// Each has a "BntInstalar" and a "BntRemover" button, and one of the two is tapped.
const char* const kInstalls[] = {"Neon", "Led", "Turbo"};
const char* const kToggles[] = {"BntBandeiraFr", "BntBandeiraFl", "BntInstalarEngate"};
const char* const kTraction[] = {"BntTracaoFWD", "BntTracaoRWD", "BntTracao4X4"};

// Holds the phone and the generator. The draws come from one sequence, so adding, dropping or
// reordering one changes every later choice for the same seed.
class Workshop {
public:
    Workshop(engine::World& phone, std::uint32_t seed) : phone_(phone), random_(seed) {}

    // Ticks this phone alone, not the room.
    void frames(int n) {
        for (int i = 0; i < n; ++i) phone_.tick();
    }

    // The type is part of the match: an object with the right name but without a T is passed over.
    // The first match wins and null means none.
    template <class T>
    T* find(const std::string& name) {
        for (T* c : phone_.scenes().findObjectsOfType<T>())
            if (c->gameObject().name() == name) return c;
        return nullptr;
    }
    // A tap on a button that is on screen; a disabled one does nothing, as on a phone.
    bool tap(const std::string& name) {
        engine::Button* b;
        {
            engine::World::Scope scope(phone_);
            b = find<engine::Button>(name);
            if (b) b->click();
        }
        // The frame runs after the scope has closed, and even when no button was found. The click
        // may remove the button, so afterwards the pointer is only tested for null, never
        // followed.
        frames(1);
        return b != nullptr;
    }
    // A value from 0 to n - 1. For n = 0 it returns 0 without drawing, which also avoids a
    // division by zero.
    std::uint32_t pick(std::uint32_t n) { return n > 0 ? random_() % n : 0; }
    // Steps of a thousandth with both ends included: a remainder of 250 gives 0.25 and 1000 gives
    // 1.
    float unit() { return static_cast<float>(random_() % 1001) / 1000.0f; }
    bool coin() { return pick(2) == 1; }

    // Collects the skin buttons that exist, then taps the first on heads or any of them on tails.
    // Since tails can also land on the first, with six shown it comes up 1/2 + 1/12, or 7 times in
    // 12.
    void skin() {
        std::vector<std::string> shown;
        for (int i = 0; i < kSkinButtons; ++i)
            if (find<engine::Button>("Skin" + std::to_string(i))) shown.push_back("Skin" + std::to_string(i));
        // Half of the players keep the plain body, so its paint shows.
        if (!shown.empty()) tap(coin() ? shown.front() : shown[pick(static_cast<std::uint32_t>(shown.size()))]);
        frames(kFramesPerControl);
    }

    // A slow drag of a whole number of pages: the pager settles on the page it ends over.
    void page(const std::string& category) {
        if (!tap("BntCategoria" + category)) return;
        engine::Ref<engine::DragScrollView> view;
        float dx = 0, dy = 0;
        {
            engine::World::Scope scope(phone_);
            auto* pager = find<game::ScrollSnapRect>("Paginador" + category);
            view = pager ? pager->gameObject().getComponent<engine::DragScrollView>() : nullptr;
            if (!view || pager->ultimaPagina() < 0) return;
            // ultimaPagina is an index, so one is added to make the last page reachable; a
            // negative index has already returned above. The current page may be drawn too, which
            // makes a drag of length zero.
            const auto target = static_cast<std::int32_t>(pick(static_cast<std::uint32_t>(pager->ultimaPagina()) + 1));
            const float pages = static_cast<float>(target - pager->paginaAtual());
            // Horizontal and vertical pagers take opposite signs. From page 1 to page 3 with a
            // viewport 400 wide, dx is -800; with a vertical one 300 high, dy is 600.
            dx = view->horizontal ? -pages * view->viewportWidth : 0;
            dy = view->horizontal ? 0 : pages * view->viewportHeight;
            view->beginDrag(0, 0);
            // The drag stops half way and is held there while frames run; endDrag then supplies
            // the full distance.
            view->drag(dx / 2, dy / 2);
        }
        frames(kFramesPerDrag);
        {
            engine::World::Scope scope(phone_);
            // Frames have run since the view was found, so the reference is tested again before
            // use.
            if (view) view->endDrag(dx, dy);
        }
        frames(kFramesPerControl);
    }

    void paint(const std::string& panel) {
        if (!tap("BntPainel" + panel)) return;
        {
            engine::World::Scope scope(phone_);
            // Heads types a random hex colour, tails taps one of Preset0 to Preset7. A missing
            // preset is passed over, but a missing hex field ends the panel before its sliders.
            if (coin()) {
                auto* hex = find<engine::InputField>("Hex");
                if (!hex) return;
                char text[16];
                // The mask keeps 24 bits and the format pads with zeros, so the text is always six
                // digits: 0x1A2B becomes 001A2B.
                std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(random_() & 0xFFFFFF));
                hex->text = text;
                hex->endEdit();
            } else if (auto* preset = find<engine::Button>("Preset" + std::to_string(pick(8)))) {
                preset->click();
            }
        }
        // All five are tried on every panel; those that cannot be found are skipped by slide.
        for (const char* slider : kPanelSliders) slide(slider);
        frames(kFramesPerControl);
    }

    // Maps the draw onto the slider's own range: from 0.5 to 1.5, a draw of 0.25 sets 0.75. It
    // runs no frames, so the caller has to.
    void slide(const std::string& name) {
        engine::World::Scope scope(phone_);
        if (auto* s = find<engine::Slider>("Slider" + name)) s->setValue(s->minValue + unit() * (s->maxValue - s->minValue));
    }

private:
    engine::World& phone_;
    std::mt19937 random_;
};

}  // namespace

// The skin is chosen before the workshop opens, since its buttons are looked for in the menu. The
// result of each tap in between is ignored, except where it decides whether the sound paint is
// paged.
std::string CustomiseInTheWorkshop(engine::World& phone, std::uint32_t seed) {
    Workshop w(phone, seed);
    w.skin();
    if (!w.tap("BntEditarCarro")) return "the menu has no workshop";
    w.frames(kFramesPerControl);
    for (const char* category : kCategories) w.page(category);
    if (w.tap("BntPintarSom"))
        for (const char* category : kSoundPaint) w.page(category);
    for (const char* panel : kInstalls)
        w.tap(std::string(w.coin() ? "BntInstalar" : "BntRemover") + panel);
    for (const char* toggle : kToggles)
        if (w.coin()) w.tap(toggle);
    // One of the three is always tapped, unlike the toggles above, which each depend on a coin.
    w.tap(kTraction[w.pick(3)]);
    for (const char* panel : kPanels) w.paint(panel);
    for (const char* slider : kSliders) w.slide(slider);
    w.frames(kFramesPerControl);
    if (!w.tap("BntVoltarOficina")) return "the workshop has no way back";
    return {};
}

}  // namespace app
