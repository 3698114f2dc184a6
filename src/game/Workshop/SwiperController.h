#pragma once
// A snapping carousel on the content of a scroll view: its children are the items,
// spread evenly from 0 to 1 along the scroll bar. Once the finger lets go, the bar
// glides to the item whose band it was left in; the arrows step one item.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Scrollbar.h"

namespace game {

class SwiperController : public engine::Component {
public:
    // The share of the way to the item the bar covers each frame.
    static constexpr float kDeslizar = 0.15f;

    engine::Ref<engine::Scrollbar> scrollBar;
    // Where each item sits on the bar, rebuilt every frame from the children.
    std::vector<float> pos;
    // Where the bar was left, or where an arrow sent it.
    float scrollPos = 0;
    // The item the bar is gliding to.
    std::int32_t posisi = 0;

    void Next();
    void Prev();

    void update() override;

private:
    // Fewer than two items leave nothing to snap between: the carousel stands still.
    bool Posicoes();
};

}  // namespace game
