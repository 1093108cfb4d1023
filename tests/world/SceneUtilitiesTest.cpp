/*
 * Exercises two small scene components: one that blinks a target object on and off, and one that
 * switches a run of another object's children along with its own host. Both tests create the host
 * inactive, set the component's fields and then activate it, so that the component starts with its
 * fields in place.
 */
#include "world/ObjectsVirtualParent.h"
#include "world/SatActiveObjectFromTime.h"

#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

TEST(SceneUtilitiesTest, ABlinkerIsOnOneSecondAndOffFiveAlsoWhilePaused) {
    engine::testing::Harness h;
    engine::GameObject* lamp = h->createObject("Lamp");
    engine::GameObject* host = h->createObject("Blinker");
    host->setActive(false);
    auto* blink = host->addComponent<SatActiveObjectFromTime>();
    blink->target = lamp;
    // With the time scale at 0 game time stands still, so any blinking seen below must run on real
    // time.
    h->time().setTimeScale(0);
    host->setActive(true);
    EXPECT_TRUE(lamp->activeSelf());
    // The checks fall just beside the expected switches: on at 0.9 s, off at 1.1 s, still off at
    // 5.9 s and on again at 6.1 s.
    h.runRealSeconds(0.9);
    EXPECT_TRUE(lamp->activeSelf());
    h.runRealSeconds(0.2);
    EXPECT_FALSE(lamp->activeSelf());
    h.runRealSeconds(4.8);
    EXPECT_FALSE(lamp->activeSelf());
    h.runRealSeconds(0.2);
    EXPECT_TRUE(lamp->activeSelf());

    // Switched off while the target is on: it stays on, and the rhythm stops.
    host->setActive(false);
    // Left running, the blinker would have switched the target off at about 7 s, well within this
    // wait.
    h.runRealSeconds(3);
    EXPECT_TRUE(lamp->activeSelf());
}

TEST(SceneUtilitiesTest, BorrowedChildrenFollowTheirVirtualParentAndAreTakenOnce) {
    engine::testing::Harness h;
    engine::GameObject* real = h->createObject("Real");
    std::vector<engine::GameObject*> kids;
    for (int i = 0; i < 5; ++i) {
        kids.push_back(h->createObject("kid" + std::to_string(i), &real->transform()));
        // The children start inactive, so an active one must have been switched on by the
        // component.
        kids.back()->setActive(false);
    }
    engine::GameObject* host = h->createObject("Virtual");
    host->setActive(false);
    auto* v = host->addComponent<ObjectsVirtualParent>();
    v->realParent = real;
    v->startIndex = 1;
    v->count = 2;
    host->setActive(true);
    EXPECT_EQ((std::vector<bool>{kids[0]->activeSelf(), kids[1]->activeSelf(), kids[2]->activeSelf(),
                                 kids[3]->activeSelf()}),
              (std::vector<bool>{false, true, true, false}));
    host->setActive(false);
    EXPECT_FALSE(kids[1]->activeSelf() || kids[2]->activeSelf());

    // The run was taken once: a new first child does not shift it.
    engine::GameObject* late = h->createObject("late", &real->transform());
    // The newcomer moves kids[0] to index 1 and kids[1] to index 2. Taking the run afresh from
    // index 1 would now switch on kids[0] and leave out kids[2].
    late->transform().setAsFirstSibling();
    late->setActive(false);
    host->setActive(true);
    EXPECT_TRUE(kids[1]->activeSelf() && kids[2]->activeSelf());
    EXPECT_FALSE(late->activeSelf() || kids[0]->activeSelf());

    // A list filled in the scene is used as it is; a run past the children takes what exists.
    engine::GameObject* other = h->createObject("Other");
    other->setActive(false);
    auto* filled = other->addComponent<ObjectsVirtualParent>();
    filled->realParent = real;
    // With "late" in front, index 4 is now kids[3]. It stays off, which shows that the filled list
    // is used and not a run counted from startIndex.
    filled->startIndex = 4;
    filled->count = 10;
    filled->virtualChildren = {kids[4]};
    other->setActive(true);
    EXPECT_TRUE(kids[4]->activeSelf());
    EXPECT_FALSE(kids[3]->activeSelf());
}
