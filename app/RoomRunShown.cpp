/*
 * Builds one line of text from the live parts of a car or character, so that two copies can be
 * compared as strings. The order of the parts, their labels and the number format are all part of
 * that comparison. Several parts may be missing on a copy, and each is tested before it is read.
 */
#include "RoomRunShown.h"

#include <cstdio>
#include <sstream>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "game/Car/Carro.h"
#include "game/Character/PersonagemController.h"
#include "vehicle/VehicleController.h"

namespace app {

namespace {

// Three significant digits are kept, so 0.12345 prints as 0.123 and smaller differences between
// two copies do not count.
std::string Colour(engine::Color c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3g, %.3g, %.3g, %.3g)", c.r, c.g, c.b, c.a);
    return text;
}

std::string TextureName(const engine::Material& m, const char* slot) {
    auto t = m.getTexture(slot);
    return t ? t->reference : "none";
}

// A value outside the enum falls out of the switch and prints as "?".
const char* Traction(vehicle::DriveType type) {
    switch (type) {
    case vehicle::DriveType::FrontWheel: return "front";
    case vehicle::DriveType::RearWheel: return "rear";
    case vehicle::DriveType::AllWheel: return "all";
    }
    return "?";
}

// A missing flag and an inactive one give the same answer, so both print as "-".
bool Shows(const game::Objeto& item) { return item && item->activeSelf(); }

}  // namespace

std::string Shown(const game::Carro& c) {
    std::ostringstream out;
    out << "car " << c.carro.idCarro;
    const auto& bodies = c.carro.skinnedMeshRendererCarro;
    // The list may be empty, its first entry null or that renderer without materials; in each case
    // the whole paint section is left out.
    if (const engine::Renderer* body = bodies.empty() ? nullptr : bodies[0].get(); body && !body->materials.empty()) {
        const engine::Material& paint = body->materials[0];
        out << ", body " << Colour(paint.getColor("_CorVeiculo")) << " gloss " << paint.getFloat("_Brilho")
            << " metallic " << paint.getFloat("_Metalico") << ", skin " << TextureName(paint, "_Skin")
            << ", interior " << TextureName(paint, "_Textura") << ", decal " << TextureName(paint, "_Decalque") << " "
            << Colour(paint.getColor("_CorDecalque01"));
        // Glass is the second material of the body, so a body with one material prints none.
        if (body->materials.size() > 1) out << ", glass " << Colour(body->materials[1].color());
    }
    // The first wheel's renderer stands for the whole set.
    if (const engine::Renderer* wheel = c.rodas.skineedMeshRendererRodas[0].get())
        out << ", wheel " << (wheel->sharedMesh ? wheel->sharedMesh->reference : "none") << " "
            << Colour(wheel->materials.empty() ? engine::Color{} : wheel->materials[0].getColor("_CorRoda"));
    if (c.rodas.FL) out << ", tyre scale " << c.rodas.FL->transform().localScale().x;
    const auto& box = c.sonsCarro.caixaSomObj;
    out << ", sound box " << (box ? box->name() : "none");
    if (const engine::Light* neon = c.neonCarro.neon.get())
        out << ", neon " << (neon->enabled() ? Colour(neon->color) : std::string("off"));
    out << ", flags " << (Shows(c.portas.bandeiraFl) ? "left" : "-") << "/" << (Shows(c.portas.bandeiraFr) ? "right" : "-");
    if (const engine::Animator* parts = c.carro.animatorCarro.get()) {
        out << ", open";
        // These are the animator's bool parameters. With portaFL and capo set the text reads ",
        // open portaFL capo"; with all shut it is just ", open".
        for (const char* part : {"portaFL", "portaFR", "portaRL", "portaRR", "capo"})
            if (parts->getBool(part)) out << " " << part;
    }
    if (const vehicle::VehicleController* drive = c.carro.controladorVeiculo.get())
        out << ", traction " << Traction(drive->driveType) << ", tyre radius " << drive->wheels[0].radius;
    return out.str();
}

// Without a body renderer the line holds only the id, while a renderer without a mesh prints
// "none".
std::string Shown(const game::PersonagemController& p) {
    std::string shown = "character " + std::to_string(p.idPlayer);
    if (const engine::Renderer* body = p.personagem.personagemSkined.get()) {
        shown += ", mesh " + (body->sharedMesh ? body->sharedMesh->reference : std::string("none"));
        if (!body->materials.empty()) shown += ", clothes " + TextureName(body->materials[0], "_MainTex");
    }
    return shown;
}

}  // namespace app
