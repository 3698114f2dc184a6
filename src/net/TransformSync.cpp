#include "net/TransformSync.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "net/StateStream.h"
#include "net/StateValues.h"

namespace net {

void TransformSync::writeState(std::vector<NetValue>& values) {
    const bool hung = transform().parent() != nullptr;
    values.emplace_back(hung ? transform().localPosition() : transform().position());
    values.emplace_back(hung ? transform().localRotation() : transform().rotation());
    values.emplace_back(hung);
}

std::string TransformSync::readState(const std::vector<NetValue>& values, double ownerTime, double localTime) {
    StateValues in(values);
    StreamPose pose;
    pose.position = in.next<engine::Vector3>();
    const auto rotation = asRotation(in.next<engine::Quaternion>());
    if (!rotation) in.fail("a rotation that is not one");
    if (rotation) pose.rotation = *rotation;
    const bool hung = in.next<bool>();
    if (std::string problem = in.problem(); !problem.empty()) return problem;
    if (hung) {
        hung_ = pose;
        present(localTime);
        return {};
    }
    hung_.reset();

    // Only positions come: the motion is what the last two of them show.
    const auto* last = states_.latest();
    const float jump = last ? engine::Vector3::distance(last->pose.position, pose.position) : 0;
    const double gap = last ? ownerTime - last->time : 0;
    if (last && gap > 0) pose.velocity = (pose.position - last->pose.position) * static_cast<float>(1 / gap);
    const SnapshotPush pushed = states_.push(ownerTime, localTime, pose, {});
    if (pushed == SnapshotPush::Teleport) {
        world().log().warning(gameObject().name() + " jumped " + std::to_string(jump) + " m in " +
                              std::to_string(gap) + " s: snapped there, not moved");
        states_.clear();
        pose.velocity = {};
        states_.push(ownerTime, localTime, pose, {});
    }
    // A first state, or one after a jump, places the copy at once.
    if (pushed == SnapshotPush::Teleport || pushed == SnapshotPush::First) present(localTime);
    return {};
}

void TransformSync::present(double localTime) {
    // A copy that hangs under another object moves with it; the owner's pose there,
    // once one came, says where in it.
    if (transform().parent()) {
        if (hung_) {
            transform().setLocalPosition(hung_->position);
            transform().setLocalRotation(hung_->rotation);
        }
        return;
    }
    const auto shown = states_.at(localTime, stream().renderDelay());
    if (!shown) return;
    transform().setPosition(shown->pose.position);
    transform().setRotation(shown->pose.rotation);
}

}  // namespace net
