#pragma once
// Interface widgets as thin records: what a screen shows and what a tap does.
// Tests read them; a viewer could draw them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

// An image asset placed in the scene by name (a flag, a thumbnail, a button face).
struct Sprite {
    std::string name;
};
using SpritePtr = std::shared_ptr<const Sprite>;

inline SpritePtr makeSprite(std::string name) { return std::make_shared<Sprite>(Sprite{std::move(name)}); }

class Image : public Component {
public:
    SpritePtr sprite;
    Color color = Color::white();
    // 0 to 1: how much of a filled image (a progress bar) is drawn.
    float fillAmount = 1;
};

class Text : public Component {
public:
    std::string text;
    Color color = Color::black();
    // When false the text is drawn as it is: no tag in it changes how it looks.
    bool richText = true;
};

class Button : public Component {
public:
    bool interactable = true;
    // A finger that goes down on the button and, later, lifts off it: held controls
    // (jump, horn) act between the two; a tap completes when the finger lifts.
    std::vector<std::function<void()>> onPointerDown;
    std::vector<std::function<void()>> onPointerUp;
    std::vector<std::function<void()>> onClick;

    // The image that shows the button's face, on the same object.
    Image* image() const { return gameObject().getComponent<Image>(); }
    bool pressed() const { return pressed_; }
    // The finger goes down: only on a button that can be used and is on screen.
    void press() {
        if (pressed_ || !usable()) return;
        pressed_ = true;
        run(onPointerDown);
    }
    // The finger lifts: the bindings run when the button can still be used.
    void release() {
        if (!pressed_) return;
        pressed_ = false;
        run(onPointerUp);
        if (usable()) run(onClick);
    }
    // The finger goes away without lifting on the button (the screen went away): no tap.
    void cancel() {
        if (!pressed_) return;
        pressed_ = false;
        run(onPointerUp);
    }
    // A tap: down and up at once.
    void click() {
        press();
        release();
    }
    // A button that leaves the screen under the finger never hears it lift.
    void onDisable() override { cancel(); }

private:
    bool usable() const { return interactable && isActiveAndEnabled(); }
    static void run(const std::vector<std::function<void()>>& bindings) {
        auto copia = bindings;
        for (auto& binding : copia) binding();
    }
    bool pressed_ = false;
};

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range; the bindings run only when the value changes.
    void setValue(float value) {
        value = value < minValue ? minValue : (value > maxValue ? maxValue : value);
        if (value == value_) return;
        value_ = value;
        auto bindings = onValueChanged;
        for (auto& binding : bindings) binding(value_);
    }

private:
    float value_ = 0;
};

class Toggle : public Component {
public:
    std::vector<std::function<void(bool)>> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) {
        if (on == isOn_) return;
        isOn_ = on;
        auto bindings = onValueChanged;
        for (auto& binding : bindings) binding(isOn_);
    }

private:
    bool isOn_ = false;
};

class InputField : public Component {
public:
    std::string text;
    bool focused = false;
    std::vector<std::function<void()>> onSelect;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    // A tap on the field: it takes the keyboard's focus.
    void select() {
        focused = true;
        auto bindings = onSelect;
        for (auto& binding : bindings) binding();
    }
    void endEdit() {
        focused = false;
        auto bindings = onEndEdit;
        for (auto& binding : bindings) binding(text);
    }
};

class ScrollView : public Component {
public:
    bool horizontal = true;
    bool vertical = true;
    // 0 to 1 along each axis; (0, 0) is the bottom left of the content.
    float horizontalPosition = 0;
    float verticalPosition = 1;
    Vector3 velocity;
    Ref<GameObject> content;
};

}  // namespace engine
