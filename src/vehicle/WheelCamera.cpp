/*
 * On waking, switches its object off when the root's network view is another player's.
 */
#include "vehicle/WheelCamera.h"

#include "engine/GameObject.h"
#include "net/NetworkView.h"

namespace vehicle {

void WheelCamera::awake() {
    auto* view = transform().root().gameObject().getComponent<net::NetworkView>();
    if (view && !view->isMine()) gameObject().setActive(false);
}

}  // namespace vehicle
