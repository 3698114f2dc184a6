/*
 * Turns a phone's object tree into JSON updates. encode() walks the world depth first, has
 * DescribeObject() build a record for each object it reaches, and compares the records with those
 * of the previous update to write either a snapshot or a difference. The group of fields is the
 * unit of comparison: one changed value sends its whole group again. Records, parents and the
 * camera refer to objects by the numbers of the shared ObjectIds.
 */
#include "bridge/ViewEncoder.h"

#include <cmath>
#include <unordered_set>
#include <vector>

#include "bridge/ViewNames.h"
#include "engine/Camera.h"
#include "engine/Renderer.h"
#include "engine/TouchControls.h"
#include "engine/UI.h"
#include "game/Character/MirtaSpringArm.h"
#include "game/Game/GameController.h"

namespace bridge {

namespace {

using nlohmann::json;

// Rounded so that a float's last bits do not show as a change.
double Round(float v) { return std::isfinite(v) ? std::round(static_cast<double>(v) * 10000.0) / 10000.0 : 0.0; }

json Colour(engine::Color c) { return json::array({Round(c.r), Round(c.g), Round(c.b), Round(c.a)}); }

// The material slots the game's shaders use; a material keeps no list of its own.
constexpr const char* kColourSlots[] = {"_Color", "_CorVeiculo", "_CorRoda", "_CorDecalque01", "_EmissionColor"};
constexpr const char* kFloatSlots[] = {"_Brilho", "_Metalico", "_Metallic", "_Glossiness", "_Sujar", "_Dano"};
constexpr const char* kTextureSlots[] = {"_MainTex", "_Skin", "_Textura", "_Decalque"};

// Writes just the slots the material has, and leaves out an empty group, so a material with none
// of these slots is its name alone.
json DescribeMaterial(const engine::Material& m) {
    json out = {{"name", m.name()}};
    json colours = json::object(), floats = json::object(), textures = json::object();
    for (const char* slot : kColourSlots)
        if (m.hasColor(slot)) colours[slot] = Colour(m.getColor(slot));
    for (const char* slot : kFloatSlots)
        if (m.hasFloat(slot)) floats[slot] = Round(m.getFloat(slot));
    for (const char* slot : kTextureSlots)
        if (m.hasTexture(slot)) {
            const engine::TexturePtr t = m.getTexture(slot);
            // A slot that is there but holds no texture is written as null, which differs from a
            // slot left out.
            textures[slot] = t ? json(t->reference) : json(nullptr);
        }
    if (!colours.empty()) out["colors"] = std::move(colours);
    if (!floats.empty()) out["floats"] = std::move(floats);
    if (!textures.empty()) out["textures"] = std::move(textures);
    return out;
}

bool IsWidget(const engine::GameObject& o) {
    return o.getComponent<engine::Button>() || o.getComponent<engine::Text>() || o.getComponent<engine::Image>() ||
           o.getComponent<engine::Slider>() || o.getComponent<engine::Toggle>() ||
           o.getComponent<engine::InputField>() || o.getComponent<engine::ScrollView>();
}

// A linear search among the parent's children. A root gets 0, and so does an object its parent
// does not list.
std::size_t SiblingIndex(const engine::GameObject& o) {
    const engine::Transform* parent = o.transform().parent();
    if (!parent) return 0;
    const auto& children = parent->children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i] == &o.transform()) return i;
    return 0;
}

// Roots of every object that has a component on screen, in the order they were found.
std::vector<engine::GameObject*> Roots(engine::World& world) {
    std::vector<engine::GameObject*> roots;
    std::unordered_set<const engine::GameObject*> seen;
    for (engine::Component* c : world.scenes().findObjectsOfType<engine::Component>()) {
        engine::GameObject& root = c->gameObject().transform().root().gameObject();
        // Many components lead to the same root; the set drops the repeats while the vector keeps
        // the order.
        if (seen.insert(&root).second) roots.push_back(&root);
    }
    return roots;
}

}  // namespace

// Builds the record afresh from the object's present state. A component the object lacks leaves
// its group out, which encode() later reads as a removed group.
json DescribeObject(ObjectIds& ids, const engine::GameObject& o) {
    json out;
    const engine::Transform* parent = o.transform().parent();
    // ObjectIds starts counting at 1, which leaves 0 to mean "no parent".
    out[kParent] = parent ? ids.idOf(parent->gameObject()) : 0;
    out[kIndex] = SiblingIndex(o);
    out[kName] = o.name();
    out[kActive] = o.activeSelf();
    const auto& t = o.transform();
    const engine::Vector3 p = t.localPosition(), s = t.localScale();
    const engine::Quaternion q = t.localRotation();
    // Ten numbers in a fixed order: position, rotation as x y z w, scale, relative to the parent.
    // Round() keeps four decimals, so a move from 1.00001 to 1.00002 gives the same pose and
    // counts as no change.
    out[kPose] = json::array({Round(p.x), Round(p.y), Round(p.z), Round(q.x), Round(q.y), Round(q.z), Round(q.w),
                              Round(s.x), Round(s.y), Round(s.z)});
    if (const auto* b = o.getComponent<engine::Button>())
        out[kButton] = {{"interactable", b->interactable}, {"enabled", b->enabled()}, {"pressed", b->pressed()}};
    if (const auto* x = o.getComponent<engine::Text>())
        out[kText] = {{"text", x->text}, {"color", Colour(x->color)}, {"enabled", x->enabled()}};
    if (const auto* i = o.getComponent<engine::Image>())
        out[kImage] = {{"sprite", i->sprite ? json(i->sprite->name) : json(nullptr)},
                       {"color", Colour(i->color)},
                       {"fill", Round(i->fillAmount)},
                       {"enabled", i->enabled()}};
    if (const auto* s = o.getComponent<engine::Slider>())
        out[kSlider] = {{"min", Round(s->minValue)}, {"max", Round(s->maxValue)}, {"value", Round(s->value())},
                        {"enabled", s->enabled()}};
    if (const auto* g = o.getComponent<engine::Toggle>()) out[kToggle] = {{"on", g->isOn()}, {"enabled", g->enabled()}};
    if (const auto* f = o.getComponent<engine::InputField>())
        out[kInput] = {{"text", f->text}, {"focused", f->focused}, {"enabled", f->enabled()}};
    if (const auto* v = o.getComponent<engine::ScrollView>())
        out[kScroll] = {{"horizontal", v->horizontal},
                        {"vertical", v->vertical},
                        {"x", Round(v->horizontalPosition)},
                        {"y", Round(v->verticalPosition)}};
    // Two plain numbers in braces become a JSON array, [x, y]; the braces above hold pairs that
    // start with a string and become objects.
    if (const auto* j = o.getComponent<engine::Joystick>())
        out[kJoystick] = {Round(j->direction.x), Round(j->direction.y)};
    if (const auto* r = o.getComponent<engine::Renderer>()) {
        json materials = json::array();
        for (const engine::Material& m : r->materials) materials.push_back(DescribeMaterial(m));
        out[kRenderer] = {{"mesh", r->sharedMesh ? json(r->sharedMesh->reference) : json(nullptr)},
                          {"materials", std::move(materials)},
                          {"enabled", r->enabled()}};
    }
    if (const auto* c = o.getComponent<engine::Camera>())
        out[kCamera] = {{"fov", Round(c->fieldOfView)}, {"near", Round(c->nearClipPlane)}, {"far", Round(c->farClipPlane)}};
    // Covers the object's own widgets; encode() overwrites it once the children have been visited.
    out[kUi] = IsWidget(o);
    return out;
}

// The old records and camera go too: they describe a view that the tab about to be served may not
// have.
void ViewEncoder::reset() {
    full_ = true;
    sent_.clear();
    camera_ = 0;
}

// The camera the phone draws through: in the map the driving camera at the wheel and
// the character's on foot; elsewhere (the menu, the workshop) the first one on screen.
const engine::Camera* ActiveCamera(engine::World& world) {
    // A null, disabled or inactive camera is passed over, so the search goes on to the next
    // choice.
    const auto shown = [](const engine::Camera* c) { return c && c->isActiveAndEnabled(); };
    if (const game::GameController* hud = game::GameController::instance()) {
        if (hud->dentroCarro && shown(hud->camCarro.get())) return hud->camCarro.get();
        if (const auto* arm = world.scenes().findObjectOfType<game::MirtaCharacter::SpringArm>())
            if (shown(arm->Camera.get())) return arm->Camera.get();
    }
    for (const engine::Camera* c : world.scenes().findObjectsOfType<engine::Camera>())
        if (shown(c)) return c;
    return nullptr;
}

std::string ViewEncoder::encode(engine::World& world) {
    engine::World::Scope scope(world);
    std::unordered_map<ObjectId, json> now;
    std::vector<ObjectId> order;
    // Depth first: a parent is listed before its children, and a hidden object's
    // children are not listed at all.
    struct Walk {
        ViewEncoder& self;
        std::unordered_map<ObjectId, json>& now;
        std::vector<ObjectId>& order;
        bool visit(const engine::GameObject& o) {
            const ObjectId id = self.ids_.idOf(o);
            json record = DescribeObject(self.ids_, o);
            // The object's place in the order is taken before its children are visited, but its
            // record is stored after them, because the ui flag depends on them.
            const std::size_t at = order.size();
            order.push_back(id);
            bool ui = record[kUi].get<bool>();
            // visit() stands left of the || so that it runs even when ui is already true; the
            // other way round, the short circuit would skip that child's whole subtree.
            if (o.activeInHierarchy())
                for (const engine::Transform* child : o.transform().children())
                    if (!child->gameObject().destroying()) ui = visit(child->gameObject()) || ui;
            // Ancestors of a widget are marked too: with a Text under an active panel under an
            // active root, all three records say true.
            record[kUi] = ui;
            now[order[at]] = std::move(record);
            return ui;
        }
    } walk{*this, now, order};
    for (engine::GameObject* root : Roots(world))
        if (!root->destroying()) walk.visit(*root);

    ObjectId camera = 0;
    if (const engine::Camera* c = ActiveCamera(world)) camera = ids_.idOf(c->gameObject());

    json update = {{"t", "view"}};
    if (full_) {
        json objects = json::array();
        for (ObjectId id : order) {
            // The id goes into a copy, so the records kept in sent_ hold groups alone and the
            // comparison never meets an "id" key.
            json record = now[id];
            record["id"] = id;
            objects.push_back(std::move(record));
        }
        update["full"] = true;
        update["objects"] = std::move(objects);
        update["camera"] = camera;
        full_ = false;
    } else {
        json added = json::array(), changed = json::array(), removed = json::array();
        for (ObjectId id : order) {
            const json& record = now[id];
            auto was = sent_.find(id);
            if (was == sent_.end()) {
                json a = record;
                a["id"] = id;
                added.push_back(std::move(a));
                continue;
            }
            json change = json::object();
            // A slider moved from 0.2 to 0.5 sends its whole group, min and max included, but no
            // pose if that stayed the same.
            for (const auto& [key, value] : record.items())
                if (!was->second.contains(key) || was->second[key] != value) change[key] = value;
            // A group that is gone, such as that of a removed component, is sent as null; no group
            // in a record is itself null.
            for (const auto& [key, value] : was->second.items())
                if (!record.contains(key)) change[key] = nullptr;
            if (change.empty()) continue;
            change["id"] = id;
            changed.push_back(std::move(change));
        }
        // This covers more than destroyed objects: when a parent becomes inactive its children are
        // not walked, so they are removed here and come back later as added, in full.
        for (const auto& [id, record] : sent_)
            if (!now.count(id)) removed.push_back(id);
        // sent_ and camera_ already match the world here, so there is nothing to store.
        if (added.empty() && changed.empty() && removed.empty() && camera == camera_) return {};
        if (!added.empty()) update["add"] = std::move(added);
        if (!changed.empty()) update["change"] = std::move(changed);
        if (!removed.empty()) update["remove"] = std::move(removed);
        if (camera != camera_) update["camera"] = camera;
    }
    camera_ = camera;
    // The records become the baseline for the next call, so this must come after the comparison
    // with the old ones.
    sent_ = std::move(now);
    ids_.forgetGone();
    // Invalid UTF-8 in a name or text is replaced by U+FFFD; the library's default handling would
    // throw instead.
    return update.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace bridge
