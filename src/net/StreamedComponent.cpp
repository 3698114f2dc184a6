/*
 * Ties a streamed component to its view and to the world's stream, and unrolls the owner's
 * wrapping clock. `awake` finds the view, takes a slot from its order among the view's streamed
 * components, and joins the stream.
 */
#include "net/StreamedComponent.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "net/NetworkView.h"
#include "net/StateStream.h"

namespace net {

bool StreamedComponent::following() const {
    const NetworkView* v = view();
    return v && v->networked() && !v->isMine();
}

// Call it once for each stamp, in order of arrival, as it moves the stored clock. Stamps
// 0xFFFFFFF0 and then 0x10 advance it by 32 ms, and an older stamp moves it back.
double StreamedComponent::ownerTime(std::int32_t stamp) {
    const auto raw = static_cast<std::uint32_t>(stamp);
    if (!stamped_) {
        ownerMilliseconds_ = raw;
        stamped_ = true;
    } else {
        // The difference as a signed step copes with the wrap every 49 days.
        ownerMilliseconds_ += static_cast<std::int32_t>(raw - lastStamp_);
    }
    lastStamp_ = raw;
    return static_cast<double>(ownerMilliseconds_) / 1000.0;
}

void StreamedComponent::awake() {
    view_ = gameObject().getComponentInParent<NetworkView>();
    if (!view_) return;
    const auto streamed = view_->gameObject().getComponentsInChildren<StreamedComponent>(true);
    for (std::size_t i = 0; i < streamed.size(); ++i)
        if (streamed[i] == this) slot_ = static_cast<std::uint8_t>(i);
    stream_ = &StateStream::of(world());
    stream_->add(*this);
}

void StreamedComponent::onEnable() { restart(); }

void StreamedComponent::onDestroy() {
    // Looked up afresh because `stream_` is null when `awake` found no view.
    if (auto* stream = world().service<StateStream>()) stream->remove(*this);
}

}  // namespace net
