// Trigger contacts found each physics step: who touches, who is told, and
// colliders that go away while touching.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Physics.h"
#include "engine/World.h"

#include "Probe.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using engine::World;
using engine_test::Count;
using engine_test::Journal;
using engine_test::Probe;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct Scene {
    Journal journal;
    World world;

    // A unit box with a probe named after it.
    Collider& box(const std::string& name, Vector3 position, bool trigger, GameObject* parent = nullptr) {
        GameObject& object = world.scenes().create(name, parent);
        object.transform().setPosition(position);
        Collider& collider = object.addComponent<Collider>();
        collider.isTrigger = trigger;
        object.addComponent<Probe>(journal, name);
        return collider;
    }
    GameObject& body(const std::string& name) {
        GameObject& object = world.scenes().create(name);
        object.addComponent<Rigidbody>();
        object.addComponent<Probe>(journal, name);
        return object;
    }
    // What `label` heard about `other`, enters and exits only: "enter exit ...".
    std::string contacts(const std::string& label, const std::string& other) const {
        std::string heard;
        for (const std::string& entry : journal)
            for (const char* hook : {"enter", "exit"})
                if (entry == label + "." + hook + " " + other) {
                    if (!heard.empty()) heard += ' ';
                    heard += hook;
                }
        return heard;
    }
};

TEST(TriggerSystemTest, EnterOnceStayEachPhysicsStepExitWhenApart) {
    Scene s;
    s.box("posto", {0, 0, 0}, true);
    Collider& car = s.box("car", {5, 0, 0}, false);
    s.world.tick();
    s.journal.clear();

    car.transform().setPosition({0.5f, 0, 0});
    s.world.runFrames(6);  // five physics steps
    std::vector<std::string> expected = {"posto.enter car", "car.enter posto"};
    for (int step = 0; step < 4; ++step) expected.insert(expected.end(), {"posto.stay car", "car.stay posto"});
    EXPECT_THAT(s.journal, ElementsAreArray(expected));

    s.journal.clear();
    car.transform().setPosition({5, 0, 0});
    s.world.runFrames(6);
    EXPECT_THAT(s.journal, ElementsAre("posto.exit car", "car.exit posto"));
}

TEST(TriggerSystemTest, ContactReachesTheColliderObjectAndItsBodyObject) {
    for (bool onChild : {true, false}) {
        SCOPED_TRACE(onChild ? "collider on a child of the body" : "collider on the body itself");
        Scene s;
        s.box("posto", {0, 0, 0}, true);
        GameObject& car = s.body("car");
        if (onChild)
            s.box("bumper", {0.5f, 0, 0}, false, &car);
        else
            car.addComponent<Collider>();
        s.world.tick();

        const std::string touched = onChild ? "bumper" : "car";
        EXPECT_EQ(s.contacts("posto", touched), "enter");
        EXPECT_EQ(s.contacts(touched, "posto"), "enter");
        EXPECT_EQ(s.contacts("car", "posto"), "enter") << "the body's object, told once";
    }
}

TEST(TriggerSystemTest, OnlyATriggerAndSomethingElseOfAnotherBodyTouch) {
    struct Case {
        std::string name;
        std::function<void(Scene&)> build;
        std::size_t contacts;
    };
    const std::vector<Case> cases = {
        {"trigger and collider",
         [](Scene& s) {
             s.box("a", {0, 0, 0}, true);
             s.box("b", {0.5f, 0, 0}, false);
         },
         1},
        {"two triggers",
         [](Scene& s) {
             s.box("a", {0, 0, 0}, true);
             s.box("b", {0.5f, 0, 0}, true);
         },
         1},
        {"two colliders",
         [](Scene& s) {
             s.box("a", {0, 0, 0}, false);
             s.box("b", {0.5f, 0, 0}, false);
         },
         0},
        {"apart",
         [](Scene& s) {
             s.box("a", {0, 0, 0}, true);
             s.box("b", {1.5f, 0, 0}, false);
         },
         0},
        {"two bodies",
         [](Scene& s) {
             s.box("a", {0, 0, 0}, true, &s.body("carA"));
             s.box("b", {0.5f, 0, 0}, false, &s.body("carB"));
         },
         1},
        {"one body",
         [](Scene& s) {
             GameObject& car = s.body("car");
             s.box("a", {0, 0, 0}, true, &car);
             s.box("b", {0.5f, 0, 0}, false, &car);
         },
         0},
        {"one object",
         [](Scene& s) {
             s.box("a", {0, 0, 0}, true).gameObject().addComponent<Collider>();
         },
         0},
        {"disabled collider",
         [](Scene& s) {
             s.box("a", {0, 0, 0}, true);
             s.box("b", {0.5f, 0, 0}, false).setEnabled(false);
         },
         0},
        {"inactive object",
         [](Scene& s) {
             s.box("a", {0, 0, 0}, true).gameObject().setActive(false);
             s.box("b", {0.5f, 0, 0}, false);
         },
         0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Scene s;
        row.build(s);
        s.world.tick();
        EXPECT_EQ(s.world.triggers().contactCount(), row.contacts);
        const std::string expected = row.contacts ? "enter" : "";
        EXPECT_EQ(s.contacts("a", "b"), expected);
        EXPECT_EQ(s.contacts("b", "a"), expected);
    }
}

TEST(TriggerSystemTest, ColliderGoingAwayWhileTouchingSendsOneExitToTheSurvivor) {
    struct Case {
        std::string name;
        std::function<void(GameObject& car, Collider& bumper)> leave;
    };
    const std::vector<Case> cases = {
        {"object deactivated", [](GameObject&, Collider& b) { b.gameObject().setActive(false); }},
        {"parent deactivated", [](GameObject& car, Collider&) { car.setActive(false); }},
        {"collider disabled", [](GameObject&, Collider& b) { b.setEnabled(false); }},
        {"object destroyed", [](GameObject&, Collider& b) { b.world().destroy(b.gameObject()); }},
        {"parent destroyed", [](GameObject& car, Collider&) { car.world().destroy(car); }},
        {"collider destroyed", [](GameObject&, Collider& b) { b.world().destroy(b); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Scene s;
        s.box("posto", {0, 0, 0}, true);
        GameObject& car = s.world.scenes().create("car");
        Collider& bumper = s.box("bumper", {0.5f, 0, 0}, false, &car);
        s.world.runFrames(3);
        s.journal.erase(std::remove_if(s.journal.begin(), s.journal.end(),
                                       [](const std::string& e) { return e.find(".stay ") != std::string::npos; }),
                        s.journal.end());

        row.leave(car, bumper);
        s.world.runFrames(6);

        EXPECT_EQ(s.contacts("posto", "bumper"), "enter exit");
        EXPECT_EQ(Count(s.journal, "posto.stay bumper"), 0);
        EXPECT_EQ(s.world.triggers().contactCount(), 0u);
    }
}

TEST(TriggerSystemTest, PickupThatSwitchesItselfOffOnEnterLeavesNobodyInside) {
    Scene s;
    GameObject& car = s.body("car");
    s.box("left", {-0.3f, 0, 0}, false, &car);
    s.box("right", {0.3f, 0, 0}, false, &car);
    Collider& turbo = s.box("turbo", {0, 0, 0}, true);
    turbo.gameObject().getComponent<Probe>()->on("enter", [](Probe& p) { p.gameObject().setActive(false); });

    s.world.runFrames(6);

    EXPECT_EQ(s.contacts("car", "turbo"), "enter exit");
    for (const char* side : {"left", "right"}) {
        SCOPED_TRACE(side);
        std::string heard = s.contacts(side, "turbo");
        EXPECT_TRUE(heard.empty() || heard == "enter exit") << heard;
    }
    EXPECT_EQ(s.world.triggers().contactCount(), 0u);
}

}  // namespace
