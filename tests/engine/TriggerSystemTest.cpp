// Trigger contacts found each physics step: who touches, who is told, and
// colliders that go away while touching.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Physics.h"
#include "engine/World.h"

#include "Probe.h"

namespace {

using engine::Collider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Transform;
using engine::Vector3;
using engine::World;
using engine_test::Count;
using engine_test::Journal;
using engine_test::Probe;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Runs worlds with overlapping boxes and compares the trigger callbacks with what each object
// should have heard. Scene builds named objects whose probes write their callbacks into one shared
// journal, and contacts() picks out the enters and exits between two names. Most tests tick once
// to form a contact, change something, run more frames and then read the journal and the contact
// count. The last test needs no journal: it keeps a tracker on each piece and compares it with a
// brute-force search after every step. The journal is declared before the world because probes
// still write to it while the world is being destroyed.
struct Scene {
    Journal journal;
    World world;
    // Looks objects up by name for the table rows. A repeated name replaces the earlier entry, and
    // destroying an object does not remove its pointer.
    std::map<std::string, GameObject*> named;

    // A unit box with a probe named after it.
    Collider& box(const std::string& name, Vector3 position, bool trigger, GameObject* parent = nullptr) {
        GameObject& object = create(name, parent);
        // This is a world position set after parenting, so a box lands at the same place whatever
        // its parent's pose is.
        object.transform().setPosition(position);
        Collider& collider = object.addComponent<Collider>();
        collider.isTrigger = trigger;
        object.addComponent<Probe>(journal, name);
        return collider;
    }
    // Has a Rigidbody and a probe but no collider, so what it hears comes from colliders added to
    // it or below it.
    GameObject& body(const std::string& name) {
        GameObject& object = create(name);
        object.addComponent<Rigidbody>();
        object.addComponent<Probe>(journal, name);
        return object;
    }
    GameObject& create(const std::string& name, GameObject* parent = nullptr) {
        GameObject& object = world.scenes().create(name, parent);
        named[name] = &object;
        return object;
    }
    // at() throws for an unknown name, so a typo in a test row fails instead of adding a null
    // entry.
    GameObject& object(const std::string& name) { return *named.at(name); }
    // What `label` heard about `other`, enters and exits only: "enter exit ...".
    std::string contacts(const std::string& label, const std::string& other) const {
        // Entries read "label.hook other": "posto.enter car" adds "enter" when label is posto and
        // other is car. Stays are skipped because their number depends on how many steps ran.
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
    // Drops what the probes wrote while being created and started, so that the exact comparisons
    // below see contacts only.
    s.journal.clear();

    car.transform().setPosition({0.5f, 0, 0});
    s.world.runFrames(6);  // five physics steps
    std::vector<std::string> expected = {"posto.enter car", "car.enter posto"};
    // The first of the five steps sends the enters, which leaves four with stays.
    for (int step = 0; step < 4; ++step) expected.insert(expected.end(), {"posto.stay car", "car.stay posto"});
    EXPECT_THAT(s.journal, ElementsAreArray(expected));

    s.journal.clear();
    car.transform().setPosition({5, 0, 0});
    s.world.runFrames(6);
    // Only the first step after the move sends exits; the later ones find nothing to report.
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

        // The trigger is told of the collider that touched it, so it hears "bumper" and not the
        // body above it.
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
        // A pair counts as one contact, although both of its sides hear an enter.
        std::size_t contacts;
    };
    // The boxes are 1 wide, so centres 0.5 apart overlap by half, and centres 1.5 apart leave a
    // gap of 0.5. Two triggers touch each other, but two plain colliders do not. Colliders under
    // one body, or on one object without a body, count as the same thing and make no contact.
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
        // The first tick already holds a physics step, so one is enough for the enters.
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
        // Receives both objects, because some rows switch off or destroy the parent and others the
        // bumper or only its collider.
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
        // A plain parent without a Rigidbody, so the bumper touches as a thing of its own and the
        // parent rows test the hierarchy alone.
        GameObject& car = s.world.scenes().create("car");
        Collider& bumper = s.box("bumper", {0.5f, 0, 0}, false, &car);
        s.world.runFrames(3);
        // Forgets the stays heard so far but keeps the enter, so that a stay found at the end must
        // have been sent after the collider left.
        s.journal.erase(std::remove_if(s.journal.begin(), s.journal.end(),
                                       [](const std::string& e) { return e.find(".stay ") != std::string::npos; }),
                        s.journal.end());

        // In the destroying rows car and bumper are not to be used after this call, so the checks
        // below go by name through the journal.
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
    // Runs in the middle of sending enters: both sides of the car overlap the turbo in the same
    // step, and the first enter the turbo hears switches it off before the step is done.
    turbo.gameObject().getComponent<Probe>()->on("enter", [](Probe& p) { p.gameObject().setActive(false); });

    s.world.runFrames(6);

    // The body has two colliders at the turbo, yet hears one enter and one exit.
    EXPECT_EQ(s.contacts("car", "turbo"), "enter exit");
    for (const char* side : {"left", "right"}) {
        SCOPED_TRACE(side);
        std::string heard = s.contacts(side, "turbo");
        // Which side is told first is left open. The other one may hear nothing at all, but a side
        // that got an enter must also get its exit.
        EXPECT_TRUE(heard.empty() || heard == "enter exit") << heard;
    }
    EXPECT_EQ(s.world.triggers().contactCount(), 0u);
}

TEST(TriggerSystemTest, ColliderThatChangesBodyWhileTouchingEndsItsContactsWithTheBodyThatHeardThem) {
    struct Case {
        std::string name;
        std::function<void(Scene&)> change;
        // What each heard about the pump's trigger, and whether they touch at the end.
        std::string carA, carB, bumper;
        // Contacts still open after the change, which is 0 where the bumper joins the trigger's
        // own body or ends up far away.
        std::size_t contacts;
    };
    // Re-parenting keeps the world pose by default, so in most rows the boxes still overlap and
    // only the body changes. The old body then hears an exit, and the contact starts again for the
    // new owner. Moving to the frame keeps the same body, so nobody hears anything. The tail
    // stands at x 10 and that row keeps the local pose, so the bumper goes to 10.5 and really
    // leaves.
    const std::vector<Case> cases = {
        {"re-parented under another body",
         [](Scene& s) { s.object("bumper").transform().setParent(&s.object("carB").transform()); }, "enter exit",
         "enter", "enter exit enter", 1},
        {"re-parented under the trigger's body",
         [](Scene& s) { s.object("bumper").transform().setParent(&s.object("pump").transform()); }, "enter exit", "",
         "enter exit", 0},
        {"re-parented under a child of the same body",
         [](Scene& s) { s.object("bumper").transform().setParent(&s.object("frame").transform()); }, "enter", "",
         "enter", 1},
        {"re-parented with its local pose under a far part of the same body",
         [](Scene& s) { s.object("bumper").transform().setParent(&s.object("tail").transform(), false); },
         "enter exit", "", "enter exit", 0},
        {"unparented", [](Scene& s) { s.object("bumper").transform().setParent(nullptr); }, "enter exit", "",
         "enter exit enter", 1},
        {"given a body of its own", [](Scene& s) { s.object("bumper").addComponent<Rigidbody>(); }, "enter exit", "",
         "enter exit enter", 1},
        {"its body destroyed",
         [](Scene& s) { s.world.destroy(*s.object("carA").getComponent<Rigidbody>()); }, "enter exit", "",
         "enter exit enter", 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Scene s;
        // The trigger has a body as well, so that a row can move the bumper under it and make both
        // sides one thing.
        s.box("posto", {0, 0, 0}, true, &s.body("pump"));
        GameObject& carA = s.body("carA");
        s.body("carB");
        s.create("frame", &carA);
        s.create("tail", &carA).transform().setLocalPosition({10, 0, 0});
        s.box("bumper", {0.5f, 0, 0}, false, &carA);
        // Forms the contact with carA first, so that each row starts from an enter already heard.
        s.world.tick();

        row.change(s);
        s.world.runFrames(3);

        EXPECT_EQ(s.contacts("carA", "posto"), row.carA);
        EXPECT_EQ(s.contacts("carB", "posto"), row.carB);
        EXPECT_EQ(s.contacts("bumper", "posto"), row.bumper);
        // The trigger's view matches the bumper's and not a body's: for it, a change of body is
        // one exit and one enter.
        EXPECT_EQ(s.contacts("posto", "bumper"), row.bumper) << "the trigger hears each enter and exit once";
        EXPECT_EQ(s.world.triggers().contactCount(), row.contacts);
    }
}

// Every row ends with the boxes overlapping as they began, so looking only at the overlaps would
// show no change. The switch itself has to end the contact and let a new one begin, with the same
// three callbacks on both sides.
TEST(TriggerSystemTest, SwitchingOffAndOnInOneStepEndsTheContactAndStartsItAgain) {
    struct Case {
        std::string name;
        std::function<void(Scene&, Collider& bumper)> arrange;
    };
    const std::vector<Case> cases = {
        {"deactivated and reactivated between steps",
         [](Scene&, Collider& b) {
             b.gameObject().getComponent<Probe>()->on("update", [](Probe& p) {
                 // Acts at one update only, after the contact has formed; switching in each frame
                 // would add further exits and enters.
                 if (p.updates != 2) return;
                 p.gameObject().setActive(false);
                 p.gameObject().setActive(true);
             });
         }},
        {"moved into an inactive parent and out again",
         [](Scene& s, Collider& b) {
             GameObject& shelf = s.world.scenes().create("shelf");
             shelf.setActive(false);
             // shelf is a reference to an object the world owns, so the capture stays good after
             // this arranging function has returned.
             b.gameObject().getComponent<Probe>()->on("update", [&shelf](Probe& p) {
                 if (p.updates != 2) return;
                 // Under the inactive shelf the bumper becomes inactive too, and it wakes again
                 // when it is taken out, without setActive being called on it.
                 p.transform().setParent(&shelf.transform());
                 p.transform().setParent(nullptr);
             });
         }},
        {"switched off and on inside its own enter",
         [](Scene&, Collider& b) {
             b.gameObject().getComponent<Probe>()->on("enter", [&b](Probe&) {
                 // The new contact calls this handler again, so without the check on the frame
                 // each enter would end its own contact and start another.
                 if (b.world().clock().frameCount() != 1) return;
                 b.setEnabled(false);
                 b.setEnabled(true);
             });
         }},
        {"the trigger deactivated and reactivated inside its exit",
         [](Scene& s, Collider& b) {
             // The bumper only switches itself off here. The posto's exit handler switches it back
             // on.
             b.gameObject().getComponent<Probe>()->on("update", [](Probe& p) {
                 if (p.updates == 2) p.gameObject().setActive(false);
             });
             s.object("posto").getComponent<Probe>()->on("exit", [&b](Probe& p) {
                 // The posto goes off and on while its own exit is being delivered, which must not
                 // send a second exit for the contact already ending.
                 p.gameObject().setActive(false);
                 p.gameObject().setActive(true);
                 b.gameObject().setActive(true);
             });
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Scene s;
        s.box("posto", {0, 0, 0}, true);
        Collider& bumper = s.box("bumper", {0.5f, 0, 0}, false);
        row.arrange(s, bumper);

        s.world.runFrames(6);

        EXPECT_EQ(s.contacts("bumper", "posto"), "enter exit enter");
        EXPECT_EQ(s.contacts("posto", "bumper"), "enter exit enter");
        EXPECT_EQ(s.world.triggers().contactCount(), 1u);
    }
}

// Hears stays through a private override, on the body rather than the collider's object.
class Gauge : public engine::Component {
public:
    int stays = 0;

private:
    // Access is checked against the type a call is made through, so a call through the base class
    // still reaches this private override.
    void onTriggerStay(Collider&) override { ++stays; }
};

TEST(TriggerSystemTest, StaysReachTheBodyAndOverridesTheEngineCannotSee) {
    Journal journal;
    World world;
    GameObject& car = world.scenes().create("car");
    car.addComponent<Rigidbody>();
    Gauge& gauge = car.addComponent<Gauge>();
    GameObject& bumper = world.scenes().create("bumper", &car);
    bumper.addComponent<Collider>();
    GameObject& water = world.scenes().create("water");
    // Nothing is positioned, so the water and the bumper both sit at the origin and overlap from
    // the first step.
    water.addComponent<Collider>().isTrigger = true;
    Probe& steps = water.addComponent<Probe>(journal, "water");

    world.runFrames(12);

    // The water's probe counts the physics steps, so the test does not depend on how many of them
    // twelve frames hold. The first step brings the enter, hence one less.
    EXPECT_EQ(gauge.stays, steps.fixedUpdates - 1) << "a stay each step after the enter";
}

TEST(TriggerSystemTest, ColliderWhosePlaceOrSizeIsNotFiniteTouchesNothingAndIsLoggedOnce) {
    // NaN compares false with every number, itself included, so an overlap test or an ordering by
    // position cannot be relied on once one gets in.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        std::string name;
        std::function<void(Collider&)> spoil;
    };
    // Each row spoils a different input of the collider's bounds. The radius row switches to a
    // sphere first, so that the radius matters.
    const std::vector<Case> cases = {
        {"position", [](Collider& c) { c.transform().setPosition({kNaN, 0, 0}); }},
        {"size", [](Collider& c) { c.size = {1, kInf, 1}; }},
        {"centre", [](Collider& c) { c.center = {0, 0, -kInf}; }},
        {"radius",
         [](Collider& c) {
             c.shape = Collider::Shape::Sphere;
             c.radius = kNaN;
         }},
        {"scale", [](Collider& c) { c.transform().setLocalScale({1, kNaN, 1}); }},
        {"rotation", [](Collider& c) { c.transform().setLocalRotation({kNaN, 0, 0, 1}); }},
    };
    const std::string line = "the collider of \"bad\" has a position or size that is not finite";
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Scene s;
        s.box("posto", {0, 0, 0}, true);
        s.box("good", {-0.5f, 0, 0}, false);
        Collider& bad = s.box("bad", {0.5f, 0, 0}, false);
        // Both boxes touch the posto before one is spoiled, so the spoiled one must hear an exit
        // and not just fall silent.
        s.world.tick();

        row.spoil(bad);
        s.world.runFrames(6);

        EXPECT_EQ(s.contacts("posto", "bad"), "enter exit");
        // The good box shares the trigger with the bad one and must go on touching without an
        // extra exit or enter.
        EXPECT_EQ(s.contacts("posto", "good"), "enter");
        // Several steps meet the bad collider in these frames, but it is reported once.
        EXPECT_EQ(s.world.log().count(line), 1u);
        EXPECT_EQ(s.world.triggers().contactCount(), 1u);
    }
}

// Keeps the colliders its object is touching, as the enters and exits tell it.
class Tracker : public engine::Component {
public:
    // A multiset, so that a second enter without an exit between stays visible as a duplicate. The
    // pointers are compared and not followed.
    std::multiset<const Collider*> touching;
    void onTriggerEnter(Collider& other) override { touching.insert(&other); }
    void onTriggerExit(Collider& other) override {
        auto it = touching.find(&other);
        // On failure the assertion returns from this function, which keeps erase from being given
        // the end iterator.
        ASSERT_NE(it, touching.end()) << gameObject().name() << " heard an exit without an enter";
        touching.erase(it);
    }
};

// Moves 60 pieces about at random for 300 steps and checks after each that the contacts told
// through enters and exits are those a plain test of every pair finds. A missed, doubled or stale
// contact shows up at the step where it happens.
TEST(TriggerSystemTest, ContactsAreThePairsFoundByTestingEveryPairAsThingsMoveAndSwitch) {
    World world;
    // One physics step a frame.
    world.clock().setFrameStep(world.clock().fixedDeltaTime());
    // A fixed seed, so that a failing step comes back when the test is run again.
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 6; ++i) {
        GameObject& body = world.scenes().create("body" + std::to_string(i));
        body.addComponent<Rigidbody>();
        bodies.push_back(&body);
    }
    struct Piece {
        Collider* collider;
        Tracker* tracker;
    };
    std::vector<Piece> pieces;
    for (int i = 0; i < 60; ++i) {
        // Every third piece hangs under a body, 0, 6 and 12 under body 0 and 3, 9 and 15 under
        // body 3, so many pieces share one and must not touch each other.
        GameObject* parent = i % 3 == 0 ? bodies[std::size_t(i) % bodies.size()] : nullptr;
        GameObject& object = world.scenes().create("piece" + std::to_string(i), parent);
        Collider& c = object.addComponent<Collider>();
        // The divisors 3, 4 and 5 share no factor and multiply to 60, so each mix of parented,
        // trigger and sphere occurs: piece 0 is all three, piece 1 none.
        c.isTrigger = i % 4 == 0;
        if (i % 5 == 0) {
            c.shape = Collider::Shape::Sphere;
            c.radius = 0.7f;
        }
        pieces.push_back({&c, &object.addComponent<Tracker>()});
    }
    // Two colliders are one thing when this gives the same object: that of their body, or their
    // own if they have none.
    auto thing = [](const Collider& c) -> const GameObject* {
        const Rigidbody* body = c.attachedRigidbody();
        return body ? &body->gameObject() : &c.gameObject();
    };
    // The room's things gather in a crowd, then spread along one axis, then another; in
    // some stretches all of them move, in others a few or none.
    struct Phase {
        Vector3 spread;
        float moving;
    };
    const Phase phases[] = {{{3, 3, 3}, 1},      {{40, 2, 2}, 0.05f}, {{2, 2, 40}, 1},
                            {{2, 40, 2}, 0.02f}, {{10, 1, 10}, 0},    {{3, 3, 3}, 0.1f}};
    for (int step = 0; step < 300; ++step) {
        // Each phase lasts 50 steps, so 300 steps go through all six once; step 120 is in phase 2.
        const Phase& phase = phases[std::size_t(step / 50) % std::size(phases)];
        const Vector3 spread = phase.spread;
        // Braces evaluate their parts from left to right, so x, y and z draw from the generator in
        // a fixed order.
        auto somewhere = [&] { return Vector3{uniform(0, spread.x), uniform(0, spread.y), uniform(0, spread.z)}; };
        for (Piece& p : pieces) {
            Transform& t = p.collider->transform();
            if (uniform(0, 1) < phase.moving) {
                // One mover in ten jumps anywhere in the spread, and the rest drift by at most 0.3
                // per axis, so both sudden and gradual contacts occur.
                if (uniform(0, 1) < 0.1f)
                    t.setPosition(somewhere());
                else
                    t.setPosition(t.position() + Vector3{uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f)});
                if (uniform(0, 1) < 0.05f) t.setLocalEulerAngles({0, uniform(0, 360), uniform(0, 90)});
            }
            // This switch and the next are drawn in the still phase too, so contacts begin and end
            // there with nothing moving.
            if (uniform(0, 1) < 0.03f) p.collider->setEnabled(!p.collider->enabled());
            if (uniform(0, 1) < 0.02f) p.collider->isTrigger = !p.collider->isTrigger;
        }
        for (GameObject* body : bodies)
            if (uniform(0, 1) < phase.moving) body->transform().setPosition(somewhere());
        // All changes come before the tick and the trackers move nothing, so the bounds read below
        // are those the step worked with.
        world.tick();

        std::size_t pairs = 0;
        for (Piece& p : pieces) {
            std::multiset<const Collider*> expected;
            for (Piece& q : pieces) {
                const Collider& a = *p.collider;
                const Collider& b = *q.collider;
                if (&a == &b || !a.isActiveAndEnabled() || !b.isActiveAndEnabled()) continue;
                // Contact is judged by world bounds, so spheres and turned boxes count by the box
                // around them.
                if ((a.isTrigger || b.isTrigger) && thing(a) != thing(b) && a.worldBounds().intersects(b.worldBounds()))
                    expected.insert(&b);
            }
            pairs += expected.size();
            ASSERT_EQ(p.tracker->touching, expected) << "step " << step << ", " << p.collider->gameObject().name();
        }
        // The loops see each pair from both sides, so pairs holds twice the number of contacts.
        ASSERT_EQ(world.triggers().contactCount() * 2, pairs) << "step " << step;
    }
}

}  // namespace
