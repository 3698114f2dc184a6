/*
 * Sweeping a sphere is turned into casting a ray from its centre against colliders grown by its
 * radius. sphereCast filters the colliders, picks the ray test by shape and keeps the nearest
 * entry distance.
 */
#include "engine/SphereCast.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rotations.h"
#include "engine/World.h"

namespace engine {

namespace {

// Entry distance of a ray into a box, or nothing; a ray starting inside gives nothing.
std::optional<float> rayIntoBox(Vector3 o, Vector3 d, Vector3 lo, Vector3 hi) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces never crosses them, so it misses unless it already
        // lies between them; this also avoids dividing by zero.
        if (ds[i] == 0) {
            if (os[i] < los[i] || os[i] > his[i]) return std::nullopt;
            continue;
        }
        float a = (los[i] - os[i]) / ds[i];
        float b = (his[i] - os[i]) / ds[i];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        exit = std::min(exit, b);
    }
    // The ray misses when its last entry comes after its first exit. A negative entry means it
    // starts inside the box or has already passed it.
    if (enter > exit || enter < 0) return std::nullopt;
    return enter;
}

std::optional<float> rayIntoSphere(Vector3 o, Vector3 d, Vector3 c, float r) {
    const Vector3 m = o - c;
    // The formula needs d of length 1. From 0 towards a centre 5 away with radius 1, b is -5, cc
    // is 24 and disc is 1, so the entry is at 4.
    const float b = Vector3::dot(m, d);
    const float cc = Vector3::dot(m, m) - r * r;
    if (cc <= 0) return std::nullopt;
    const float disc = b * b - cc;
    if (b > 0 || disc < 0) return std::nullopt;
    return -b - std::sqrt(disc);
}

}  // namespace

std::optional<SphereCastHit> sphereCast(World& world, Vector3 origin, float radius, Vector3 direction,
                                        float maxDistance, LayerMask mask) {
    const Vector3 d = normalized(direction);
    if (d == Vector3{} || maxDistance < 0) return std::nullopt;
    std::optional<SphereCastHit> best;
    for (Collider* c : world.scenes().findObjectsOfType<Collider>()) {
        if (c->isTrigger || !c->isActiveAndEnabled() || !(mask & layerBit(c->gameObject().layer()))) continue;
        std::optional<float> t;
        if (c->shape == Collider::Shape::Sphere) {
            const Bounds b = c->worldBounds();
            t = rayIntoSphere(origin, d, (b.min + b.max) * 0.5f, (b.max.x - b.min.x) * 0.5f + radius);
        } else {
            const Bounds b = c->worldBounds();
            const Vector3 grow{radius, radius, radius};
            t = rayIntoBox(origin, d, b.min - grow, b.max + grow);
        }
        // On equal distances the collider found first stays.
        if (t && *t <= maxDistance && (!best || *t < best->distance)) best = SphereCastHit{*t, c};
    }
    return best;
}

}  // namespace engine
