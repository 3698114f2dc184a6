#pragma once
// What a phone of the run has of another phone's networked object.

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "net/NetworkClient.h"
#include "net/NetworkView.h"

namespace app {

// `phone`'s copy of the component T on the view `viewId`; none when it has no such view.
template <class T>
T* CopyOf(engine::World& phone, std::int32_t viewId) {
    net::NetworkView* view = phone.service<net::NetworkClient>()->findView(viewId);
    return view ? view->gameObject().getComponent<T>() : nullptr;
}

}  // namespace app
