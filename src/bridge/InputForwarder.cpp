/*
 * Carries out a decoded input on the phone's own widgets and on-screen controls. apply picks the
 * handler by the input's type; each handler looks its target up afresh, and either acts or leaves
 * a reason in a shared string that becomes the result. Along the way it records pressed buttons,
 * held controls and axes that were set. idle works through those records to undo what is still
 * held, then empties them, so a second call in a row has nothing left to undo.
 */
#include "bridge/InputForwarder.h"

#include "bridge/InputDecoder.h"
#include "engine/GameObject.h"
#include "engine/Keyboard.h"
#include "engine/Overloaded.h"
#include "engine/TouchControls.h"
#include "engine/UI.h"

namespace bridge {

namespace {

// The widget of that kind on the object of that number, when a player could use it now.
template <class W>
W* OnScreen(ObjectIds& ids, ObjectId id, std::string& why) {
    // Three checks in order, each with its own reason: the number still has a live object, the
    // object has a widget of kind W, and the widget is active and enabled.
    engine::GameObject* o = ids.find(id);
    if (!o) {
        why = "no object " + std::to_string(id);
        return nullptr;
    }
    W* w = o->getComponent<W>();
    if (!w) {
        why = "object " + std::to_string(id) + " (" + o->name() + ") has no such widget";
        return nullptr;
    }
    if (!w->isActiveAndEnabled()) {
        why = "object " + std::to_string(id) + " (" + o->name() + ") is not on screen";
        return nullptr;
    }
    return w;
}

}  // namespace

std::optional<std::string> InputForwarder::apply(const InputMessage& input) {
    // Makes this phone's world the current one while widgets run their handlers, since one process
    // holds several phones.
    engine::World::Scope scope(phone_);
    std::string why;
    // Adds the interactable check for Tap and Press. Release does not go through here, so a button
    // that was disabled while held can still be let go.
    auto button = [&](ObjectId id) -> engine::Button* {
        engine::Button* b = OnScreen<engine::Button>(ids_, id, why);
        if (b && !b->interactable) {
            why = "button " + std::to_string(id) + " (" + b->gameObject().name() + ") is not interactable";
            return nullptr;
        }
        return b;
    };
    auto* controls = phone_.service<engine::TouchControls>();
    const bool done = std::visit(
        engine::Overloaded{
            [&](const Tap& t) {
                engine::Button* b = button(t.id);
                if (b) b->click();
                return b != nullptr;
            },
            [&](const Press& p) {
                engine::Button* b = button(p.id);
                if (!b) return false;
                b->press();
                // Remembered after the press went through, so refused presses leave nothing for
                // idle to cancel.
                pressed_.insert(p.id);
                return true;
            },
            [&](const Release& r) {
                // A finger lifts from a button even when the button left the screen meanwhile.
                engine::GameObject* o = ids_.find(r.id);
                engine::Button* b = o ? o->getComponent<engine::Button>() : nullptr;
                // Forgotten before the button is checked, so the number goes even when its object
                // is gone and the input is refused.
                pressed_.erase(r.id);
                if (!b) why = "no button " + std::to_string(r.id);
                if (b) b->release();
                return b != nullptr;
            },
            [&](const Slide& s) {
                engine::Slider* w = OnScreen<engine::Slider>(ids_, s.id, why);
                if (!w) return false;
                // Out-of-range values are refused, not clamped: on a slider from 0 to 1, 1.5
                // changes nothing. NaN fails the test as well.
                if (!(s.value >= w->minValue && s.value <= w->maxValue)) {
                    why = "slider " + std::to_string(s.id) + " (" + w->gameObject().name() + ") takes " +
                          std::to_string(w->minValue) + " to " + std::to_string(w->maxValue);
                    return false;
                }
                w->setValue(static_cast<float>(s.value));
                return true;
            },
            [&](const SetToggle& t) {
                engine::Toggle* w = OnScreen<engine::Toggle>(ids_, t.id, why);
                if (w) w->setIsOn(t.on);
                return w != nullptr;
            },
            [&](const TypeText& t) {
                engine::InputField* f = OnScreen<engine::InputField>(ids_, t.id, why);
                if (!f) return false;
                f->select();
                f->text = t.text;
                // Stays null without enter, or when the phone has no keyboard service; the editing
                // then ends with no key pressed.
                auto* keyboard = t.enter ? phone_.service<engine::Keyboard>() : nullptr;
                if (keyboard) keyboard->press(engine::Key::Return);
                // Must run between the press and the release of Return, so that code called at the
                // end of editing finds the key down.
                f->endEdit();
                if (keyboard) keyboard->release(engine::Key::Return);
                return true;
            },
            [&](const Axis& a) {
                if (!controls) {
                    why = "the phone has no on-screen controls";
                    return false;
                }
                controls->setAxis(a.name, static_cast<float>(a.value));
                // An axis stays in the set even after a value of 0; idle then just sets it to 0
                // again.
                axes_.insert(a.name);
                return true;
            },
            [&](const ControlButton& b) {
                if (!controls) {
                    why = "the phone has no on-screen controls";
                    return false;
                }
                if (b.down) {
                    controls->press(b.name);
                    held_.insert(b.name);
                } else {
                    controls->release(b.name);
                    held_.erase(b.name);
                }
                return true;
            },
        },
        input);
    if (done) return std::nullopt;
    return why;
}

void InputForwarder::idle() {
    engine::World::Scope scope(phone_);
    // Uses cancel, not release, so that a button held when the tab left does not count as tapped.
    // Objects that died since the press are skipped.
    for (ObjectId id : pressed_)
        if (engine::GameObject* o = ids_.find(id))
            if (auto* b = o->getComponent<engine::Button>()) b->cancel();
    pressed_.clear();
    if (auto* controls = phone_.service<engine::TouchControls>()) {
        for (const std::string& name : held_) controls->release(name);
        for (const std::string& name : axes_) controls->setAxis(name, 0);
    }
    held_.clear();
    axes_.clear();
}

}  // namespace bridge
