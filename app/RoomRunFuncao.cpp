/*
 * Refreshes the car function panel on each phone in turn and compares what it shows with what the
 * car should have. The wanted values come from the car's own fields and from the parts saved under
 * its id; the panel supplies just the seen side. One phone's mismatches are gathered into a single
 * text, and PanelOfFunctions stops at the first phone that has one.
 */
#include "RoomRunFuncao.h"

#include <sstream>

#include "engine/GameObject.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "game/Car/Carro.h"
#include "game/Game/FuncaoCarroUI.h"
#include "game/Persistence/SaveController.h"

namespace app {

namespace {

// Reads the object's own switch, so a closed panel around it does not make it count as hidden.
bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
bool Active(const engine::Ref<engine::Button>& b) { return b && b->interactable; }

const char* Offered(bool on) { return on ? "offered" : "not offered"; }

std::string Panel(engine::World& phone, std::ostream& say) {
    engine::World::Scope scope(phone);
    game::FuncaoCarroUI* panel = game::FuncaoCarroUI::instance();
    const game::Carro* car = game::Carro::Instance();
    game::SaveController* save = game::SaveController::Instance();
    if (!panel || !car || !save) return phone.name() + " has no car function panel, own car or save store";
    // Has to run before the checks, which read the state it leaves on the buttons.
    panel->AtivarOpDisponiveis();

    const int id = car->carro.idCarro;
    const bool truck = car->ehCaminhao();
    // The truck reads no sound system at start, so a stored LED kit is not fitted on it.
    const bool leds = !truck && save->GetPecaBool(id, save->Peca.ledSom);
    const bool neon = save->GetPecaBool(id, save->Peca.neon);
    const std::int32_t doors = car->portas.qtdPortas;
    const bool rearWindows = car->portas.qtdVidros == 4;
    const bool siren = car->carroSkin.policiaAtiva || car->carroSkin.ambulanciaAtiva;

    std::ostringstream problems;
    // The text says what was found, not what was wanted: a sunroof button on a car without one
    // adds "sunroof offered;".
    auto expect = [&](bool seen, bool wanted, const char* what) {
        if (seen != wanted) problems << " " << what << " " << (seen ? "offered" : "missing") << ";";
    };
    expect(Active(panel->bntAbrirPortaMala), !truck, "trunk");
    expect(Shown(panel->bntTetoSolar), car->extraCarro.temTetoSolar && !truck, "sunroof");
    expect(Active(panel->bntLigarLed) && Active(panel->bntLigarRGB), leds, "sound-system LEDs");
    expect(Active(panel->bntLigarNeon), neon, "neon");
    expect(Shown(panel->porta3), doors == 4, "third door");
    // A car with three doors shows the fourth entry and not the third.
    expect(Shown(panel->porta4), doors == 3 || doors == 4, "fourth door");
    expect(Shown(panel->vidro3) && Shown(panel->vidro4), rearWindows, "rear windows");
    expect(Shown(panel->bntSirene), siren, "siren");

    say << "  " << phone.name() << " at its driver's door: " << doors << " doors, rear windows "
        << Offered(rearWindows) << ", trunk " << Offered(!truck) << ", LEDs " << (leds ? "fitted" : "greyed")
        << ", neon " << (neon ? "fitted" : "greyed") << ", siren " << Offered(siren) << "\n";
    const std::string found = problems.str();
    return found.empty() ? std::string() : phone.name() + "'s car function panel:" + found;
}

}  // namespace

std::string PanelOfFunctions(const std::vector<engine::World*>& phones, std::ostream& say) {
    say << "car function panels:\n";
    for (engine::World* phone : phones)
        if (std::string problem = Panel(*phone, say); !problem.empty()) return problem;
    return {};
}

}  // namespace app
