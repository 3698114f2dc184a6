/*
 * Streams a car's pose, motion and driving inputs from its owner and replays them on the copies.
 * On the owner, fixedUpdate measures the motion and writeState packs it; on a copy, readState
 * checks a state and queues it, and present samples the queue a render delay late and writes the
 * result to the transform, body and controller. writeState and readState have to agree on the
 * order and type of the values. A following copy has its drive model switched off, or that would
 * move the car between presented poses.
 */
#include "vehicle/VehicleNetSync.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "net/StateStream.h"
#include "net/StateValues.h"
#include "vehicle/VehicleController.h"

namespace vehicle {

// Looked up on first use and again while the reference is empty. It returns null on a car without
// a controller, so callers check.
VehicleController* VehicleNetSync::controller() {
    if (!controller_) controller_ = gameObject().getComponent<VehicleController>();
    return controller_.get();
}

void VehicleNetSync::start() {
    if (VehicleController* drive = controller()) drive->simulated = !following();
}

// Forgets both sides: the next state received has no predecessor, and the next physics step only
// records a pose, with zero motion sent until the step after it.
void VehicleNetSync::restart() {
    states_.clear();
    stepped_ = false;
}

// Only the owner's motion is ever sent; working it out on a copy costs less than asking.
void VehicleNetSync::fixedUpdate() {
    const engine::Vector3 position = transform().position();
    const engine::Quaternion rotation = transform().rotation();
    // Streams run on unscaled time; the drive model's step is scaled.
    const engine::Clock& clock = world().clock();
    // With a step of 0.02 and a time scale of 0.5, 0.04 real seconds pass, so 0.5 m moved counts
    // as 12.5 m/s. The lower bound avoids a division by zero when time is stopped.
    const float step = clock.fixedDeltaTime() / std::max(clock.timeScale(), 1e-6f);
    if (stepped_ && step > 0) {
        velocity_ = (position - lastPosition_) * (1 / step);
        angularVelocity_ = net::angularVelocity(lastRotation_, rotation, step);
        // Put somewhere rather than driven there: no motion to carry on.
        if (velocity_.magnitude() > kTeleportSpeed) velocity_ = angularVelocity_ = {};
    }
    // Stored even after a jump, so only that one step reads as motionless. At a 0.02 s step, the
    // limit of 75 m/s is a move of 1.5 m.
    lastPosition_ = position;
    lastRotation_ = rotation;
    stepped_ = true;
}

// Thirteen values: four for pose and motion, five inputs, four grounds. A change here needs the
// same change in readState.
void VehicleNetSync::writeState(std::vector<net::NetValue>& values) {
    values.emplace_back(transform().position());
    values.emplace_back(transform().rotation());
    values.emplace_back(stepped_ ? velocity_ : engine::Vector3{});
    values.emplace_back(stepped_ ? angularVelocity_ : engine::Vector3{});
    const VehicleController* drive = controller();
    // Without a controller the zeros of a default Drive are sent, which keeps the number of values
    // the same.
    const Drive d = drive ? Drive{drive->steer, drive->throttle, drive->brake, drive->handbrake, drive->speed,
                                  {drive->wheels[0].groundMaterial, drive->wheels[1].groundMaterial,
                                   drive->wheels[2].groundMaterial, drive->wheels[3].groundMaterial}}
                          : Drive{};
    for (float input : {d.steer, d.throttle, d.brake, d.handbrake, d.speed}) values.emplace_back(input);
    for (std::int32_t ground : d.ground) values.emplace_back(ground);
}

// Returns an empty string when the state is accepted, otherwise what is wrong with it.
std::string VehicleNetSync::readState(const std::vector<net::NetValue>& values, double ownerTime, double localTime) {
    net::StateValues in(values);
    net::StreamPose pose;
    pose.position = in.next<engine::Vector3>();
    const auto rotation = net::asRotation(in.next<engine::Quaternion>());
    pose.velocity = in.next<engine::Vector3>();
    pose.angularVelocity = in.next<engine::Vector3>();
    Drive drive;
    // Inputs are held to the ranges that VehicleController gives for them, whatever arrives.
    drive.steer = std::clamp(in.next<float>(), -1.0f, 1.0f);
    drive.throttle = std::clamp(in.next<float>(), -1.0f, 1.0f);
    drive.brake = std::clamp(in.next<float>(), 0.0f, 1.0f);
    drive.handbrake = std::clamp(in.next<float>(), 0.0f, 1.0f);
    drive.speed = in.next<float>();
    for (std::int32_t& ground : drive.ground) ground = in.next<std::int32_t>();
    if (!rotation) in.fail("a rotation that is not one");
    // Nothing has been stored up to here, so a rejected state leaves the queue and the car as they
    // were.
    if (std::string problem = in.problem(); !problem.empty()) return problem;
    pose.rotation = *rotation;

    // Taken before the push, which may change what the latest state is. Both numbers serve only
    // the warning.
    const auto* last = states_.latest();
    const float jump = last ? engine::Vector3::distance(last->pose.position, pose.position) : 0;
    const double gap = last ? ownerTime - last->time : 0;
    const net::SnapshotPush pushed = states_.push(ownerTime, localTime, pose, drive);
    if (pushed == net::SnapshotPush::Teleport)
        world().log().warning("car " + gameObject().name() + " jumped " + std::to_string(jump) + " m in " +
                              std::to_string(gap) + " s: snapped there, not driven");
    // A first state, or one after a jump, places the copy at once.
    if (pushed == net::SnapshotPush::Teleport || pushed == net::SnapshotPush::First) present(localTime);
    return {};
}

double VehicleNetSync::shownTime(double localTime) const {
    return states_.shownTime(localTime, stream().renderDelay());
}

void VehicleNetSync::present(double localTime) {
    // Empty while there is nothing to show; the car then stays where it is.
    const auto shown = states_.at(localTime, stream().renderDelay());
    if (!shown) return;
    transform().setPosition(shown->pose.position);
    transform().setRotation(shown->pose.rotation);
    if (!body_) body_ = gameObject().getComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = body_.get()) {
        body->velocity = shown->pose.velocity;
        body->angularVelocity = shown->pose.angularVelocity;
    }
    VehicleController* drive = controller();
    if (!drive) return;
    // Pedals, steering and grounds hold the earlier state's values until the next one is reached;
    // only speed is blended. From 10 to 14 at a blend of 0.25 it shows 11.
    const Drive& from = shown->from->extra;
    const Drive& to = shown->to->extra;
    drive->steer = from.steer;
    drive->throttle = from.throttle;
    drive->brake = from.brake;
    drive->handbrake = from.handbrake;
    drive->speed = from.speed + (to.speed - from.speed) * shown->blend;
    for (std::size_t i = 0; i < drive->wheels.size(); ++i) drive->wheels[i].groundMaterial = from.ground[i];
}

}  // namespace vehicle
