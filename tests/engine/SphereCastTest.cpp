// Sweeping a sphere through the colliders of a world: which solid it meets first,
// and what it passes through.

#include <gtest/gtest.h>

#include <optional>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/SphereCast.h"
#include "engine/World.h"

namespace {

using engine::Collider;
using engine::Vector3;

// Casts a sphere through small worlds and checks which collider stops it and how far its centre
// travels before contact. Mundo owns the world, and solido puts one collider in it and hands back
// a reference, so that a test can still make it a trigger, disable it or compare its address with
// the hit. An empty result stands for a free path.
struct Mundo {
    engine::World world;

    Collider& solido(Vector3 position, Collider::Shape shape, int layer = 0) {
        engine::GameObject& o = world.scenes().create("Solido");
        o.setLayer(layer);
        o.transform().setPosition(position);
        Collider& c = o.addComponent<Collider>();
        c.shape = shape;
        return c;
    }
};

TEST(SphereCast, MeetsTheNearestSolidOnTheMaskAlongTheWay) {
    struct Caso {
        const char* nome;
        Vector3 onde;
        Collider::Shape forma;
        bool gatilho;
        int layer;
        std::optional<float> esperado;
    } casos[] = {
        // Unit box 4 m ahead: its face at 3.5, less the sphere's 0.25.
        {"box ahead", {0, 0, 4}, Collider::Shape::Box, false, 0, 3.25f},
        // Sphere of radius 0.5: 4 - 0.5 - 0.25.
        {"sphere ahead", {0, 0, 4}, Collider::Shape::Sphere, false, 0, 3.25f},
        {"box grazed by the sphere's side", {0.7f, 0, 4}, Collider::Shape::Box, false, 0, 3.25f},
        {"box beside the path", {0.8f, 0, 4}, Collider::Shape::Box, false, 0, std::nullopt},
        {"trigger", {0, 0, 4}, Collider::Shape::Box, true, 0, std::nullopt},
        {"off the mask", {0, 0, 4}, Collider::Shape::Box, false, 5, std::nullopt},
        {"beyond the reach", {0, 0, 7}, Collider::Shape::Box, false, 0, std::nullopt},
        {"behind the origin", {0, 0, -4}, Collider::Shape::Box, false, 0, std::nullopt},
        {"around the origin", {0, 0, 0}, Collider::Shape::Box, false, 0, std::nullopt},
    };
    for (const Caso& c : casos) {
        // A fresh world for each row, so that a collider from one case cannot stop the cast of the
        // next.
        Mundo m;
        m.solido(c.onde, c.forma, c.layer).isTrigger = c.gatilho;
        // The direction has length 2, yet distance and reach count in world units: the box at 7
        // would be met after 6.25, beyond the reach of 5. Sideways, the box at x 0.7 starts at
        // 0.2, within the radius of 0.25, while the one at 0.8 starts at 0.3, outside it.
        const auto hit = engine::sphereCast(m.world, {}, 0.25f, {0, 0, 2}, 5, engine::layerBit(0));
        // A mismatch ends the test here, so an absent expected distance is not dereferenced below.
        ASSERT_EQ(hit.has_value(), c.esperado.has_value()) << c.nome;
        if (hit) {
            EXPECT_NEAR(hit->distance, *c.esperado, 1e-4) << c.nome;
        }
    }
}

TEST(SphereCast, TheNearerOfTwoSolidsWins) {
    Mundo m;
    // The farther box is created first, so a cast that returned the first collider found would
    // fail. The nearer one gives 2 - 0.5 - 0.1 = 1.4.
    m.solido({0, 0, 4}, Collider::Shape::Box);
    Collider& perto = m.solido({0, 0, 2}, Collider::Shape::Box);
    const auto hit = engine::sphereCast(m.world, {}, 0.1f, {0, 0, 1}, 10, engine::layerBit(0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &perto);
    EXPECT_NEAR(hit->distance, 1.4f, 1e-4);
}

TEST(SphereCast, ADisabledColliderIsNotThere) {
    Mundo m;
    m.solido({0, 0, 4}, Collider::Shape::Box).setEnabled(false);
    EXPECT_FALSE(engine::sphereCast(m.world, {}, 0.25f, {0, 0, 1}, 10, engine::layerBit(0)));
}

}  // namespace
