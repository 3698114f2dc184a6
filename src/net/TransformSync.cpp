#include "net/TransformSync.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "net/StateStream.h"
#include "net/StateValues.h"

namespace net {

void TransformSync::writeState(std::vector<NetValue>& values) {
    values.emplace_back(transform().position());
    values.emplace_back(transform().rotation());
}

std::string TransformSync::readState(const std::vector<NetValue>& values, double ownerTime, double localTime) {
    StateValues in(values);
    StreamPose pose;
    pose.position = in.next<engine::Vector3>();
    const auto rotation = asRotation(in.next<engine::Quaternion>());
    if (!rotation) in.fail("a rotation that is not one");
    if (std::string problem = in.problem(); !problem.empty()) return problem;
    pose.rotation = *rotation;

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
    // A copy hung under another object moves with it: the states only place it
    // before it is hung (a phone that joins later gets them first).
    if (transform().parent()) return;
    const auto shown = states_.at(localTime, stream().renderDelay());
    if (!shown) return;
    transform().setPosition(shown->pose.position);
    transform().setRotation(shown->pose.rotation);
}

}  // namespace net
