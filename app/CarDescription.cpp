/*
 * Writes one car's loaded state as a block of text: a first line with its id, name and skin, then
 * indented lines for paint, wheels, interior, doors, sound, neon and traction. The helpers turn
 * single values into words and give "none" or "?" where there is nothing to name. That lets the
 * main function stream a car without body renderers, sound box or vehicle controller in one pass.
 */
#include "CarDescription.h"

#include <cstdio>
#include <sstream>

#include "engine/Physics.h"
#include "game/Car/Carro.h"

namespace app {

namespace {

// Three significant digits for each channel, alpha included. The longest float in this form, such
// as -1.23e-10, takes 9 characters, so four of them with the punctuation need 44 and fit the
// buffer.
std::string colour(engine::Color c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3g, %.3g, %.3g, %.3g)", c.r, c.g, c.b, c.a);
    return text;
}

const char* drive(vehicle::DriveType type) {
    switch (type) {
    case vehicle::DriveType::FrontWheel: return "front";
    case vehicle::DriveType::RearWheel: return "rear";
    case vehicle::DriveType::AllWheel: return "all";
    }
    // Reached only by a value that none of the cases names.
    return "?";
}

const char* onOff(bool on) { return on ? "on" : "off"; }

// Looks at the first material only. No renderer, no material and an empty slot all give "none".
std::string texture(const engine::Renderer* r, const char* slot) {
    if (!r || r->materials.empty()) return "none";
    auto t = r->materials[0].getTexture(slot);
    return t ? t->reference : "none";
}

}  // namespace

std::string DescribeCar(const game::Carro& c) {
    std::ostringstream out;
    const auto& cfg = c.carro;
    const engine::Renderer* body = cfg.skinnedMeshRendererCarro.empty() ? nullptr : cfg.skinnedMeshRendererCarro[0].get();
    const auto* controller = cfg.controladorVeiculo.get();
    const auto& roncos = c.scriptableObj.roncosInstance;
    // The selection is an index that may lie outside the list, so both ends are tested before it
    // is used: with 5 names, 0 to 4 count, while -1 and 5 print "none".
    const bool knownNote = roncos && c.ronco.roncoSelecionado >= 0 &&
                           static_cast<std::size_t>(c.ronco.roncoSelecionado) < roncos->nomeRoncos.size();

    out << "car " << cfg.idCarro << " " << c.gameObject().name() << (c.ehCaminhao() ? " (tow truck)" : "")
        << ", skin " << c.carroSkin.numSkin << "\n";
    out << "  body " << colour(cfg.corCarro) << " gloss " << cfg.corCarro_Glossiness << " metallic "
        << cfg.corCarro_Metallic << ", skin texture " << texture(body, "_Skin") << "\n";
    out << "  glass " << colour(cfg.corVidro) << ", headlights " << colour(c.sinalizadores.corFarolCarro) << "\n";
    const auto* wheel = c.rodas.skineedMeshRendererRodas[0].get();
    out << "  wheels: model " << c.rodas.rodaSelecionada << " of " << c.rodas.qtdRodasCarro << " ("
        << (wheel && wheel->sharedMesh ? wheel->sharedMesh->reference : "no mesh") << "), tyre size "
        << c.rodas.tamanhoPneu << " (scale " << c.rodas.tamanhoRoda << "), colour " << colour(c.rodas.corRoda)
        << "\n";
    out << "  interior " << c.texturaCarro.numTexturaCarro << " (" << texture(body, "_Textura") << "), decal "
        << c.texturaCarro.numDecalqueCarro << " colour " << colour(c.texturaCarro.corDecalqueCarro) << "\n";
    // The sum is made before streaming, since + binds tighter than <<: a qtdForros of 3 prints "of
    // 4".
    out << "  linings front " << c.portas.forroFrenteSelecionado << " rear " << c.portas.forroTrasSelecionado
        << " of " << c.portas.qtdForros + 1 << ", doors " << c.portas.qtdPortas << "\n";
    const auto& box = c.sonsCarro.caixaSomObj;
    out << "  sound box " << c.sonsCarro.somSelecionado << " of " << c.sonsCarro.qtdSons << " ("
        << (box ? box->name() : "none") << "), LED kit "
        << onOff(c.sonsCarro.ledSomCarroInstalado) << " " << colour(c.sonsCarro.corLedSom) << ", engine note "
        << (knownNote ? roncos->nomeRoncos[static_cast<std::size_t>(c.ronco.roncoSelecionado)] : "none") << "\n";
    out << "  neon " << onOff(c.neonCarro.neonCarroLigado) << " " << colour(c.neonCarro.corNeon) << ", flags left "
        << onOff(c.portas.bandeiraFlInstalada) << " right " << onOff(c.portas.bandeiraFrInstalada) << " design "
        << c.portas.numBandeira << ", tow hook " << onOff(cfg.engate) << "\n";
    out << "  traction " << cfg.numTracao;
    // Without a controller this part is left out, but the mass still follows and ends the line.
    if (controller)
        out << " (" << drive(controller->driveType) << " wheels), suspension " << controller->frontSuspensionDistance()
            << "/" << controller->rearSuspensionDistance() << ", camber " << controller->frontCamber() << "/"
            << controller->rearCamber();
    out << ", mass " << cfg.massRigid << "\n";
    return out.str();
}

}  // namespace app
