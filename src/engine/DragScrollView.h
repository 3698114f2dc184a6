#pragma once
// A scroll view that a finger drags: the content follows the pointer along the
// axes the view scrolls, and listeners hear when a drag begins, moves and ends.
// Positions are in interface units; the content at (0, 0) shows its start.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class DragScrollView : public Component {
public:
    using DragListener = std::function<void()>;

    bool horizontal = true;
    bool vertical = false;
    // What is scrolled; its children are laid out one viewport apart.
    Ref<GameObject> content;
    float viewportWidth = 100;
    float viewportHeight = 100;
    // The longest drag that the view still counts as a swipe.
    float maxSwipeLength = 100;
    float contentX = 0;
    float contentY = 0;
    // Units per second the content is moving; a listener that places it sets it to zero.
    Vector3 velocity;

    std::vector<DragListener> onBeginDrag, onDrag, onEndDrag;

    bool dragging() const { return dragging_; }

    void beginDrag(float pointerX, float pointerY) {
        dragging_ = true;
        lastX_ = pointerX;
        lastY_ = pointerY;
        notify(onBeginDrag);
    }
    void drag(float pointerX, float pointerY) {
        if (!dragging_) return;
        if (horizontal) contentX += pointerX - lastX_;
        if (vertical) contentY += pointerY - lastY_;
        lastX_ = pointerX;
        lastY_ = pointerY;
        notify(onDrag);
    }
    void endDrag(float pointerX, float pointerY) {
        if (!dragging_) return;
        drag(pointerX, pointerY);
        dragging_ = false;
        notify(onEndDrag);
    }

private:
    static void notify(const std::vector<DragListener>& listeners) {
        auto copy = listeners;
        for (auto& listener : copy) listener();
    }

    bool dragging_ = false;
    float lastX_ = 0;
    float lastY_ = 0;
};

}  // namespace engine
