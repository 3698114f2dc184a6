// Poses through the hierarchy and re-parenting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::World;

// Builds small hierarchies and checks that local and world poses agree, within a tolerance because
// they pass through float rotations. The tests set local values and read world ones, set world
// values under a turned and scaled parent, and move objects between parents with either pose kept.
// The last one asks for parents that would close a loop and checks that the tree stays as it was.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Same rotation when both turn every axis alike.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    // Comparing components would not do: q and -q are the same rotation but have opposite signs
    // throughout.
    for (Vector3 axis : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}})
        ExpectNear(actual.rotate(axis), expected.rotate(axis));
}

TEST(TransformTest, WorldPoseComposesThroughParents) {
    struct Case {
        std::string name;
        Vector3 parentPosition;
        Vector3 parentEuler;
        Vector3 parentScale;
        Vector3 childLocal;
        Vector3 expectedWorld;
    };
    // Scale applies first, then rotation, then position. In "all three", {1, 0, 0} doubles to {2,
    // 0, 0}, the yaw of 90 turns it to {0, 0, -2}, and the offset makes it {10, 0, -2}. The last
    // two rows fix the order of the angles: roll, then pitch, then yaw. For "pitch after roll", x
    // rolls to y and then pitches to z; the other order would end at {0, 1, 0}.
    const std::vector<Case> cases = {
        {"moved", {10, 0, 0}, {}, {1, 1, 1}, {1, 2, 3}, {11, 2, 3}},
        {"scaled", {0, 0, 0}, {}, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
        {"turned right", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
        {"all three", {10, 0, 0}, {0, 90, 0}, {2, 2, 2}, {1, 0, 0}, {10, 0, -2}},
        {"pitch after roll", {0, 0, 0}, {90, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 0, 1}},
        {"yaw after pitch", {0, 0, 0}, {90, 90, 0}, {1, 1, 1}, {0, 0, 1}, {0, -1, 0}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        World world;
        GameObject& root = world.scenes().create("root");
        GameObject& parent = world.scenes().create("parent", &root);
        GameObject& child = world.scenes().create("child", &parent);
        // The offset sits on the root and the turn and scale on the parent, so the child's pose
        // has to be gathered through two levels rather than one.
        root.transform().setLocalPosition(row.parentPosition);
        parent.transform().setLocalEulerAngles(row.parentEuler);
        parent.transform().setLocalScale(row.parentScale);
        child.transform().setLocalPosition(row.childLocal);

        ExpectNear(child.transform().position(), row.expectedWorld);
        ExpectNear(parent.transform().transformPoint(row.childLocal), row.expectedWorld);
        // The inverse has to undo the steps in reverse order, and the scales in the table are free
        // of zeros so that it exists.
        ExpectNear(parent.transform().inverseTransformPoint(row.expectedWorld), row.childLocal);
        EXPECT_EQ(&child.transform().root(), &root.transform());
    }
}

TEST(TransformTest, WorldSettersUnderATurnedScaledParentLandWhereAsked) {
    World world;
    GameObject& parent = world.scenes().create("parent");
    parent.transform().setPosition({5, 1, -2});
    parent.transform().setLocalEulerAngles({30, 45, 10});
    // The scale differs per axis, so a setter that divided by it before undoing the parent's
    // rotation would land elsewhere.
    parent.transform().setLocalScale({2, 0.5f, 3});
    GameObject& child = world.scenes().create("child", &parent);

    const Quaternion turn = Quaternion::euler(0, -60, 20);
    child.transform().setPosition({1, 2, 3});
    // Set after the position, and both are read back afterwards, so turning the child must not
    // shift it.
    child.transform().setRotation(turn);

    ExpectNear(child.transform().position(), {1, 2, 3});
    ExpectSameRotation(child.transform().rotation(), turn);
}

TEST(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    for (bool keepWorld : {true, false}) {
        SCOPED_TRACE(keepWorld ? "keep world pose" : "keep local pose");
        World world;
        GameObject& trailer = world.scenes().create("trailer");
        trailer.transform().setPosition({10, 0, 5});
        trailer.transform().setLocalEulerAngles({0, 90, 0});
        trailer.transform().setLocalScale({2, 2, 2});
        GameObject& box = world.scenes().create("box");
        box.transform().setPosition({1, 2, 3});
        box.transform().setLocalEulerAngles({0, 30, 0});
        const Quaternion boxRotation = box.transform().rotation();

        box.transform().setParent(&trailer.transform(), keepWorld);

        ASSERT_EQ(box.transform().parent(), &trailer.transform());
        if (keepWorld) {
            ExpectNear(box.transform().position(), {1, 2, 3});
            ExpectSameRotation(box.transform().rotation(), boxRotation);
            // The trailer doubles whatever is under it, so keeping a world scale of 1 means the
            // box's local scale has to become 0.5.
            ExpectNear(box.transform().lossyScale(), {1, 1, 1});
        } else {
            ExpectNear(box.transform().localPosition(), {1, 2, 3});
            // {1, 2, 3} doubles to {2, 4, 6}, turns to {6, 4, -2} and is moved to {16, 4, 3}.
            ExpectNear(box.transform().position(), trailer.transform().transformPoint({1, 2, 3}));
            ExpectNear(box.transform().lossyScale(), {2, 2, 2});
        }

        const Vector3 before = box.transform().position();
        // Without a second argument setParent keeps the world pose, whichever way the box was
        // attached.
        box.transform().setParent(nullptr);
        ExpectNear(box.transform().position(), before);
        EXPECT_EQ(trailer.transform().childCount(), 0u);
    }
}

TEST(TransformTest, SetParentRefusesToMakeACycle) {
    World world;
    GameObject& car = world.scenes().create("car");
    GameObject& seat = world.scenes().create("seat", &car);
    GameObject& driver = world.scenes().create("driver", &seat);
    seat.transform().setLocalPosition({0, 1, 0});

    // The car itself, its child and its grandchild: each of these as its parent would close a
    // loop. The refusal must leave every link alone, since the same tree is used for the next
    // target.
    for (GameObject* target : {&car, &seat, &driver}) {
        SCOPED_TRACE(target->name());
        car.transform().setParent(&target->transform());
        EXPECT_EQ(car.transform().parent(), nullptr);
        EXPECT_EQ(seat.transform().parent(), &car.transform());
        EXPECT_EQ(driver.transform().parent(), &seat.transform());
        ASSERT_EQ(car.transform().childCount(), 1u);
        ExpectNear(driver.transform().position(), {0, 1, 0});
    }
}

}  // namespace
