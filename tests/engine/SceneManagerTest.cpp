// Building object trees, templates by path, lookup and deferred destruction.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Ref.h"
#include "engine/World.h"

#include "Probe.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;
using engine::World;
using engine_test::Count;
using engine_test::Journal;
using engine_test::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds object trees, wakes them and takes them down, judging the engine by a journal that the
// Probes and the tests' own lambdas both write to, so hook calls and test steps share one order.
// Waking happens inside build and instantiate, but a destroyed object lasts until the end of a
// frame, which is why many tests tick, clear the journal, act and tick again. Refs tell whether an
// object still exists, apart from whether lookups still return it. A test's journal is declared
// ahead of its world so that it outlives the Probes holding a reference to it.
TEST(SceneManagerTest, BuildWakesTheWholeTreeAfterPrepareAndBeforeItReturns) {
    Journal journal;
    World world;
    world.scenes().build(
        "car",
        [&](GameObject& root) {
            // The action runs right after "root.awake" is written, so its own line lands directly
            // behind it. By then the wheel and its Probe must be in place, even though the wheel
            // has not been woken yet.
            root.addComponent<Probe>(journal, "root", Probe::Actions{{"awake", [&](Probe& p) {
                engine::Transform* wheel = p.transform().find("wheel");
                bool complete = wheel && wheel->gameObject().getComponent<Probe>();
                journal.push_back(complete ? "root sees the wheel" : "root alone");
            }}});
            world.scenes().create("wheel", &root).addComponent<Probe>(journal, "wheel");
            journal.push_back("filled");
        },
        [&](GameObject&) { journal.push_back("prepare"); });
    journal.push_back("returned");

    EXPECT_THAT(journal, ElementsAre("filled", "prepare", "root.awake", "root sees the wheel", "root.onEnable",
                                     "wheel.awake", "wheel.onEnable", "returned"));
    // The exact list above holds no start, so build leaves that hook for the first tick, which
    // must give it to root and wheel once each.
    world.tick();
    EXPECT_EQ(Count(journal, "root.start") + Count(journal, "wheel.start"), 2);
}

TEST(SceneManagerTest, InstantiatePlacesTheTemplateByPathAndPreparesItBeforeAwake) {
    Journal journal;
    World world;
    world.scenes().registerTemplate("Carros/sedan", [&](GameObject& root) {
        root.addComponent<Probe>(journal, "sedan", Probe::Actions{{"awake", [&](Probe& p) {
            // Read inside awake, so this fails if the position is set only after the object has
            // woken.
            journal.push_back(p.transform().position() == Vector3{1, 2, 3} ? "at its place" : "elsewhere");
        }}});
    });

    GameObject* car = world.scenes().instantiate("Carros/sedan", {1, 2, 3}, Quaternion::euler(0, 90, 0),
                                                 [&](GameObject&) { journal.push_back("prepare"); });

    ASSERT_NE(car, nullptr);
    // The new object is named after the last part of the template's path, "sedan" from
    // "Carros/sedan".
    EXPECT_EQ(car->name(), "sedan");
    EXPECT_THAT(journal, ElementsAre("prepare", "sedan.awake", "at its place", "sedan.onEnable"));
}

TEST(SceneManagerTest, UnknownTemplateGivesNullAndAnError) {
    World world;
    EXPECT_EQ(world.scenes().instantiate("Carros/nenhum"), nullptr);
    // A failed lookup must leave no half-made object behind, and must log exactly one line, an
    // error that names the path.
    EXPECT_EQ(world.scenes().objectCount(), 0u);
    ASSERT_EQ(world.log().lines().size(), 1u);
    EXPECT_EQ(world.log().lines().front().level, engine::LogLevel::Error);
    EXPECT_TRUE(world.log().contains("Carros/nenhum"));
}

TEST(SceneManagerTest, InactivePartOfABuiltTreeSleepsUntilActivated) {
    Journal journal;
    World world;
    GameObject* lights = nullptr;
    world.scenes().build("car", [&](GameObject& root) {
        lights = &world.scenes().create("lights", &root);
        lights->addComponent<Probe>(journal, "lights");
        // Switched off while the tree is still being filled, so the waking that follows the fill
        // has to pass this branch over.
        lights->setActive(false);
    });
    world.tick();
    EXPECT_THAT(journal, IsEmpty());

    // Waking follows at once, without a tick, and start is again absent because no frame has run
    // since.
    lights->setActive(true);
    EXPECT_THAT(journal, ElementsAre("lights.awake", "lights.onEnable"));
}

TEST(SceneManagerTest, TemplateInstantiatedFromAwakeIsAwakeWhenItReturns) {
    Journal journal;
    World world;
    world.scenes().registerTemplate("Roncos/v8", [&](GameObject& root) { root.addComponent<Probe>(journal, "v8"); });
    world.scenes().build("car", [&](GameObject& root) {
        root.addComponent<Probe>(journal, "car", Probe::Actions{{"awake", [&](Probe& p) {
            // Called while the car is in the middle of its own awake. The nested tree has to be
            // fully awake and enabled when this returns, not queued behind the car's, and
            // car.onEnable comes only once this action has finished.
            GameObject* note = p.world().scenes().instantiate("Roncos/v8");
            note->transform().setParent(&p.transform(), false);
            journal.push_back("instantiated");
        }}});
    });

    EXPECT_THAT(journal, ElementsAre("car.awake", "v8.awake", "v8.onEnable", "instantiated", "car.onEnable"));
}

TEST(SceneManagerTest, DestroyTakesTheObjectAndItsChildrenAtTheEndOfTheFrame) {
    Journal journal;
    World world;
    bool destroyNow = false;
    // The killer is created before the car and so updates first. In the second tick the car is
    // therefore already marked when its own update would come. The flag keeps the first tick
    // harmless and makes the destruction happen once.
    world.scenes().create("killer").addComponent<Probe>(journal, "killer").on("update", [&](Probe& p) {
        if (!destroyNow) return;
        destroyNow = false;
        GameObject& car = *p.world().scenes().findWithTag("MeuCarro");
        p.world().destroy(car);
        journal.push_back("destroyed");
        // Lookups must drop the car and its child at once, which leaves the killer as the one
        // Probe to be found, while a Ref to the car still holds until the frame ends.
        if (!p.world().scenes().findWithTag("MeuCarro") && !p.world().scenes().findWithTag("Porta") &&
            p.world().scenes().findObjectsOfType<Probe>().size() == 1)
            journal.push_back("not found");
        if (Ref<GameObject>(car)) journal.push_back("still there");
    });
    GameObject& car = world.scenes().create("car");
    car.setTag("MeuCarro");
    int carFrames = 0;
    car.addComponent<Probe>(journal, "car", Probe::Actions{{"update", [&](Probe&) { ++carFrames; }},
                                                          {"lateUpdate", [&](Probe&) { ++carFrames; }}});
    GameObject& door = world.scenes().create("door", &car);
    door.setTag("Porta");
    door.addComponent<Probe>(journal, "door");
    Ref<GameObject> carRef(car);
    Ref<GameObject> doorRef(door);
    Ref<Probe> doorProbe(door.getComponent<Probe>());
    world.tick();
    journal.clear();

    destroyNow = true;
    world.tick();

    // The child goes before its parent, each with its onDisable followed by its onDestroy.
    EXPECT_THAT(journal, ElementsAre("destroyed", "not found", "still there", "door.onDisable", "door.onDestroy",
                                     "car.onDisable", "car.onDestroy"));
    // Both counts come from the first tick, one update and one lateUpdate. The second tick adds
    // none, not even the lateUpdate that would follow the destruction.
    EXPECT_EQ(carFrames, 2) << "no frame hooks after destroy";
    EXPECT_FALSE(carRef);
    EXPECT_FALSE(doorRef);
    EXPECT_FALSE(doorProbe);
    EXPECT_EQ(world.scenes().objectCount(), 1u);
}

TEST(SceneManagerTest, DestroyedComponentGoesAtTheEndOfTheFrameAndItsObjectStays) {
    Journal journal;
    World world;
    GameObject& object = world.scenes().create("object");
    Probe& doomed = object.addComponent<Probe>(journal, "doomed");
    object.addComponent<Probe>(journal, "kept");
    Ref<Probe> doomedRef(doomed);
    world.tick();
    journal.clear();

    // Called between frames, this only marks the component, so the Ref stays true until the next
    // tick has finished.
    world.destroy(doomed);
    EXPECT_TRUE(doomedRef);
    world.tick();

    EXPECT_THAT(journal, ElementsAre("doomed.onDisable", "doomed.onDestroy"));
    EXPECT_FALSE(doomedRef);
    ASSERT_EQ(object.getComponents<Probe>().size(), 1u);
    EXPECT_EQ(object.getComponent<Probe>()->label(), "kept");
}

TEST(SceneManagerTest, SleepingObjectIsDestroyedWithoutTheHooksItNeverHad) {
    for (bool wokeBefore : {false, true}) {
        SCOPED_TRACE(wokeBefore ? "woke, then deactivated" : "never active");
        Journal journal;
        World world;
        GameObject& object = world.scenes().create("object");
        // Switched off before the Probe is added, the object never wakes it. In the other case the
        // object is active and addComponent wakes the Probe straight away.
        if (!wokeBefore) object.setActive(false);
        object.addComponent<Probe>(journal, "p");
        // For the object that woke, this sends the onDisable that the clear below discards, so
        // only onDestroy is still owed. For the one that never woke, nothing is owed at all.
        object.setActive(false);
        journal.clear();

        world.destroy(object);
        world.tick();

        if (wokeBefore)
            EXPECT_THAT(journal, ElementsAre("p.onDestroy"));
        else
            EXPECT_THAT(journal, IsEmpty());
    }
}

TEST(SceneManagerTest, ComponentsAddedToAnObjectOnItsWayOutHearNothingAndGoWithIt) {
    Journal journal;
    World world;
    GameObject& object = world.scenes().create("object");
    // Adds 16 components while the object is being taken down and q has yet to have its turn. None
    // of the newcomers may write a line, not even awake, and q must still get both of its hooks.
    object.addComponent<Probe>(journal, "p").on("onDestroy", [](Probe& p) {
        for (int i = 0; i < 16; ++i) p.gameObject().addComponent<Probe>(p.journal(), "late");
    });
    object.addComponent<Probe>(journal, "q");
    world.tick();
    journal.clear();

    world.destroy(object);
    world.tick();

    EXPECT_THAT(journal, ElementsAre("p.onDisable", "p.onDestroy", "q.onDisable", "q.onDestroy"));
    EXPECT_EQ(world.scenes().objectCount(), 0u);
}

TEST(SceneManagerTest, ChildMovedOutOfADestroyedParentBeforeTheFrameEndsSurvives) {
    Journal journal;
    World world;
    GameObject& car = world.scenes().create("car");
    GameObject& driver = world.scenes().create("driver", &car);
    driver.setTag("Player");
    Probe& probe = driver.addComponent<Probe>(journal, "driver");
    Ref<GameObject> driverRef(driver);
    world.tick();
    journal.clear();

    world.destroy(car);
    // The driver is moved out after its parent was marked but before the frame that removes it, so
    // who goes with the car is settled by the tree at the end of the frame, not at the call to
    // destroy.
    driver.transform().setParent(nullptr);
    world.runFrames(2);

    ASSERT_TRUE(driverRef);
    // Not even an onDisable and onEnable pair is allowed, so the driver must pass through its
    // parent's removal unnoticed.
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(world.scenes().findWithTag("Player"), &driver);
    // One update comes from the first tick, none from the frame that removes the car, and one from
    // the frame after it.
    EXPECT_EQ(probe.updates, 2) << "back in the frame after the parent went";
}

TEST(SceneManagerTest, FindLooksOnlyAtActiveObjectsThatStay) {
    Journal journal;
    World world;
    GameObject& hidden = world.scenes().create("hidden");
    GameObject& leaving = world.scenes().create("leaving");
    GameObject& live = world.scenes().create("live");
    for (GameObject* o : {&hidden, &leaving, &live}) {
        o->setTag("Player");
        o->addComponent<Probe>(journal, o->name());
    }
    hidden.setActive(false);
    // No tick follows, so this object still exists during the lookups below and has to be skipped
    // for being marked. The object that should be found was created last, behind both that should
    // not.
    world.destroy(leaving);

    EXPECT_EQ(world.scenes().findWithTag("Player"), &live);
    EXPECT_EQ(world.scenes().findObjectOfType<Probe>(), live.getComponent<Probe>());
    EXPECT_THAT(world.scenes().findObjectsOfType<Probe>(), ElementsAre(live.getComponent<Probe>()));
}

}  // namespace
