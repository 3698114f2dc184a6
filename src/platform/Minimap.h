#pragma once
// The map on screen: a corner minimap or the full-screen map.

#include "engine/Component.h"

namespace platform {

class Minimap : public engine::Component {
public:
    bool fullScreen() const { return fullScreen_; }
    void showFullScreen() { fullScreen_ = true; }
    void showMinimap() { fullScreen_ = false; }

private:
    bool fullScreen_ = false;
};

}  // namespace platform
