/*
 * Writes the state of a car or a character as lines of text, so a test can compare two copies, or
 * one copy before and after a call, as plain strings. Both Retrato overloads print fields in a
 * fixed order and leave animators to Animador. The car's overload then walks its object tree
 * through Arvore, which passes renderers to Renderer and their materials on to Material. Many
 * missing parts get a mark such as "none" or "-", which keeps an absent part apart from one with
 * default values.
 */
#include "Retrato.h"

#include <sstream>

#include "engine/CharacterController.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rig.h"
#include "net/TransformSync.h"
#include "net/NetworkView.h"
#include "vehicle/VehicleController.h"

namespace garagem_test {

namespace {

using engine::Color;

// The stream's default precision is six significant digits, so blue prints as (0 0 1 1) and floats
// that differ beyond the sixth digit give the same text.
std::ostream& operator<<(std::ostream& o, Color c) { return o << "(" << c.r << " " << c.g << " " << c.b << " " << c.a << ")"; }
std::ostream& operator<<(std::ostream& o, engine::Vector3 v) { return o << "(" << v.x << " " << v.y << " " << v.z << ")"; }

// Assets are compared by their reference text, not by pointer, so two copies need not share the
// same texture or mesh object to match.
std::string Ref(const engine::TexturePtr& t) { return t ? t->reference : "-"; }
std::string Ref(const engine::MeshPtr& m) { return m ? m->reference : "-"; }

// Slots the material lacks are left out instead of printed as zero, so gaining or losing a slot
// changes the text. The closing ";" is written even when no slot matched: two materials without
// these slots still print ";;", which keeps the material count visible.
void Material(std::ostream& o, const engine::Material& m) {
    for (const char* slot : {"_CorVeiculo", "_CorDecalque01", "_CorRoda", "_Color"})
        if (m.hasColor(slot)) o << slot << m.getColor(slot);
    for (const char* slot : {"_Brilho", "_Metalico", "_DecalquesOn", "_Sujar", "_ControleSujoCarros", "_LigarCarro",
                             "_Bandeiras"})
        if (m.hasFloat(slot)) o << slot << "=" << m.getFloat(slot);
    for (const char* slot : {"_Skin", "_Textura", "_Decalque", "_MainTex", "_CorCaixa", "_CorCorneta", "_CorTwister",
                             "_AltoFalante", "_RetrovisorTextura"})
        if (m.hasTexture(slot)) o << slot << "=" << Ref(m.getTexture(slot));
    o << ";";
}

// A missing renderer ends the line with "none", and the early return keeps the code below from
// reading through a null pointer.
void Renderer(std::ostream& o, const char* nome, const engine::Renderer* r) {
    o << nome << ":";
    if (!r) {
        o << "none\n";
        return;
    }
    o << r->enabled() << " " << Ref(r->sharedMesh) << " ";
    for (const engine::Material& m : r->materials) Material(o, m);
    o << "\n";
}

// Every object of the tree: whether it shows, and the renderers, lights and
// animators on it.
void Arvore(std::ostream& o, const engine::GameObject& objeto, int nivel) {
    // The indent is the depth in the tree, so moving an object to another level changes the text.
    // The flag is the object's own: a child switched on under a hidden parent is not marked
    // hidden.
    o << std::string(static_cast<std::size_t>(nivel), ' ') << objeto.name() << (objeto.activeSelf() ? "" : " hidden");
    // An unlit light prints a default colour in place of its own, so two copies whose lights are
    // off match whatever colour was last set on them.
    if (const auto* luz = objeto.getComponent<engine::Light>())
        o << " light " << luz->enabled() << (luz->enabled() ? luz->color : Color{});
    if (const auto* audio = objeto.getComponent<engine::AudioSource>()) o << " playing " << audio->isPlaying();
    o << "\n";
    if (const auto* r = objeto.getComponent<engine::Renderer>()) Renderer(o, "  renderer", r);
    const engine::Transform& t = objeto.transform();
    // Children follow in sibling order, hidden ones included, so a different order gives a
    // different text.
    for (std::size_t i = 0; i < t.childCount(); ++i) Arvore(o, t.child(i).gameObject(), nivel + 1);
}

// Prints just the parameters the caller names, with their names, so a difference in any other
// parameter goes unnoticed. A null animator gives "none".
void Animador(std::ostream& o, const char* nome, const engine::Animator* a, std::initializer_list<const char*> bools,
              std::initializer_list<const char*> floats) {
    o << nome << ":";
    if (!a) {
        o << "none\n";
        return;
    }
    for (const char* b : bools) o << " " << b << "=" << a->getBool(b);
    for (const char* f : floats) o << " " << f << "=" << a->getFloat(f);
    o << "\n";
}

}  // namespace

// Climbs to the topmost ancestor and takes the view id there; a view on an object in between is
// not looked at. A parent "Banco" under a root with view id 12 gives "12/Banco", and a root
// without a view gives "-1/Banco".
std::string Onde(const engine::Transform* pai) {
    if (!pai) return "-";
    const engine::Transform* raiz = pai;
    while (raiz->parent()) raiz = raiz->parent();
    const auto* view = raiz->gameObject().getComponent<net::NetworkView>();
    return std::to_string(view ? view->viewId() : -1) + "/" + pai->gameObject().name();
}

std::string Retrato(const game::Carro& c) {
    std::ostringstream o;
    const auto& cfg = c.carro;
    o << "paint " << cfg.corCarro << " " << cfg.corCarro_Glossiness << " " << cfg.corCarro_Metallic << " skin "
      << c.carroSkin.numSkin << " police " << c.carroSkin.policiaAtiva << " ambulance " << c.carroSkin.ambulanciaAtiva
      << " siren " << c.carroSkin.valorGiroFlex << "\n";
    o << "glass " << cfg.corVidro << " headlights " << c.sinalizadores.corFarolCarro << " dirt " << cfg.valorsujeira
      << " decal " << c.texturaCarro.numDecalqueCarro << c.texturaCarro.corDecalqueCarro << " interior "
      << c.texturaCarro.numTexturaCarro << "\n";
    o << "parts hood " << cfg._abrirCapo << " sunroof " << cfg._abrirTetoSolar << " tarp " << cfg._abrirLona << " top "
      << cfg._abrirCapota << " spoiler " << cfg._abrirAerofolio << " trunk " << cfg.portaMalaFloat << " "
      << cfg.portaMalaAberto << " " << c.fazerBarulho << " hook " << cfg.engateValue << " " << cfg.engate
      << " traction " << cfg.numTracao << "\n";
    const game::Portas& p = c.portas;
    // The four door values are printed without spaces: with the front left one alone set they read
    // 1000.
    o << "doors " << p.portaFL << p.portaFR << p.portaRL << p.portaRR << " flags " << p.valueBandeiraFl << " "
      << p.valueBandeiraFr << " " << p.numBandeira << " linings " << p.forroFrenteSelecionado << " "
      << p.forroTrasSelecionado << " " << p.qtdForros << "\n";
    const game::Rodas& r = c.rodas;
    o << "wheels " << r.rodaSelecionada << " " << r.qtdRodasCarro << " " << r.corRoda << " " << r.corRoda_Glossiness
      << " " << r.corRoda_Metallic << " tyre " << r.tamanhoPneu << " " << r.tamanhoRoda << "\n";
    const game::Sons& s = c.sonsCarro;
    o << "sound " << s.somSelecionado << " " << s.numTexturaCorCaixa << s.numTexturaCorCorneta << s.numTexturaCorTwister
      << s.numTexturaAltoFalante << " pending " << s.corCaixa << s.corCorneta << s.corTwister << s.corAltoFalante
      << " leds " << s.ledSomCarroLigado << s.ledSomCarroInstalado << s.rgbLedSom << s.corLedSom << "\n";
    o << "note " << c.ronco.roncoSelecionado << " " << c.ronco.turbo << " neon " << c.neonCarro.neonCarroLigado
      << c.neonCarro.corNeon << " truck " << c.caminhao.idNetworkViewCarro << "\n";
    // A car without a vehicle controller gets no "drive" line at all, so having one is itself part
    // of the comparison. The wheel radii follow in the controller's own order.
    if (const auto* v = cfg.controladorVeiculo.get()) {
        o << "drive " << static_cast<int>(v->driveType) << " " << v->headlightColor;
        for (const auto& roda : v->wheels) o << " " << roda.radius;
        o << "\n";
    }
    if (const auto* corpo = c.gameObject().getComponent<engine::Rigidbody>()) o << "kinematic " << corpo->isKinematic << "\n";
    Animador(o, "car", cfg.animatorCarro.get(),
             {"portaFL", "portaFR", "portaRL", "portaRR", "capo", "tetoSolar", "capota", "asaTraseira", "parabrisa"},
             {"vidroFL", "vidroFR", "vidroRL", "vidroRR", "mala"});
    Animador(o, "tarp", c.extraCarro.lonaAnimator.get(), {"abrirLona"}, {});
    // A hidden bar's animator shows nothing; the skin that shows it again sets it.
    const std::pair<const game::Objeto*, const engine::Animator*> barras[] = {
        {&c.carroSkin.skin2Item, c.carroSkin.animatorSkin2Item.get()},
        {&c.carroSkin.skin3Item, c.carroSkin.animatorSkin3Item.get()},
        {&c.carroSkin.skin5Item, c.carroSkin.animatorSkin5Item.get()}};
    // Being active in the hierarchy also rules out a bar whose parent is hidden. The item is
    // tested before it is dereferenced, and a bar without an animator adds no line.
    for (const auto& [item, animador] : barras)
        if (*item && (*item)->activeInHierarchy() && animador) o << "bar giroflex " << animador->getBool("giroflex") << "\n";
    Arvore(o, c.gameObject(), 0);
    return o.str();
}

// Unlike the car's overload, this one does not walk the object tree: a change on a child object
// shows up here when one of the fields below reads it.
std::string Retrato(const game::PersonagemController& c) {
    std::ostringstream o;
    o << "appearance " << c.personagem.numMeshSkinEscolhido << " " << c.personagem.numRoupaEscolhida << " "
      << (c.personagem.personagemSkined ? Ref(c.personagem.personagemSkined->sharedMesh) : "-") << " "
      << (c.personagem.personagemSkined && !c.personagem.personagemSkined->materials.empty()
              ? Ref(c.personagem.personagemSkined->materials[0].mainTexture())
              : "-")
      << "\n";
    // A weight of -1 stands for no rig, which keeps it apart from a rig whose weight is 0.
    o << "seat " << c.valorCharacter << " " << c.result_AtiDesatiCharacter << " rig " << c.attRig << " " << c.dentroCarro
      << " " << (c.rigCarro ? c.rigCarro->weight : -1) << "\n";
    // The position is relative to the parent just named, so a seated character gives the same text
    // wherever its car stands.
    o << "hangs under " << Onde(c.transform().parent()) << " at " << c.transform().localPosition() << "\n";
    // A missing component prints 0 here, the same as a disabled one.
    o << "sync " << (c.transformView ? c.transformView->enabled() : false) << " capsule "
      << (c.personagem.playerCharacterController ? c.personagem.playerCharacterController->enabled() : false)
      << " walking " << (c.personagem.playerCharacter ? c.personagem.playerCharacter->enabled() : false) << " box "
      << (c.personagem.boxColliderPlayer ? c.personagem.boxColliderPlayer->enabled() : false) << " name tag "
      << (c.canvasNomePlayer ? c.canvasNomePlayer->activeSelf() : false) << "\n";
    Animador(o, "body", c.personagem.playerAnimator.get(), {"danceOnOff", "oculos"}, {"emotes"});
    // The order is fixed because the targets are printed without names. "none" means there is no
    // target, while "-" from Onde means the target exists but hangs under nothing.
    const game::ObjetoPersonagem* alvos[] = {&c.ik.HandIKL, &c.ik.HandPoleL, &c.ik.HandIKR, &c.ik.HandPoleR,
                                             &c.ik.LegIKL,  &c.ik.LegPoleL,  &c.ik.LegIKR,  &c.ik.LegPoleR};
    o << "ik";
    for (const auto* alvo : alvos) o << " " << (*alvo ? Onde((*alvo)->transform().parent()) : "none");
    o << "\n";
    return o.str();
}

}  // namespace garagem_test
