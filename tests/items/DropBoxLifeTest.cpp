/*
 * Drops bags of items into the world and checks where they land, how their countdown runs and when
 * they leave. Drops are raised as world events; the DropItems component made by the fixture
 * answers them by putting a bag into the current player's DropBoxManager. The countdown tests then
 * tie a DropBoxObject to that bag by hand and step its clock directly, while the last test lets
 * the dropper build the objects from templates. Player and manager are reached through a global
 * instance, so the fixture starts a new game before and after its test.
 */
#include "ItemsFixture.h"

#include "world/DropBoxObject.h"
#include "world/DropItems.h"

#include "player/MyPlayer.h"

#include "engine/templates/Templates.h"

#include <gtest/gtest.h>

namespace {

DropItems::Pose g_pose;

class DropBoxLifeTest : public ::testing::Test {
protected:
    DropBoxLifeTest() {
        env.provide(
            "data/items",
            itemTable(R"(<item_template item_id="1" name="Grain" type="Resource" max_stack="20" />)"));
        MyPlayer::NewGame();
        g_pose = {{10, 0, 10}, {1, 0, 0}, {0, 1, 0}};
    }
    ~DropBoxLifeTest() override { MyPlayer::NewGame(); }
    DropBoxManager& bags() { return MyPlayer::instance().dropBox; }
    // Raises the drop through the event, as the game does, and returns the bag with the highest
    // id, or null when none was made. A drop that merges gives back the existing bag, not a new
    // one.
    DropBox* dropOne(DropBox::DropType kind, int count = 3) {
        std::vector<SavePlayerItems> items{{1, 0, count, 0}};
        WorldEvents::PlayerDropItem(&items, kind);
        return bags().boxes.empty() ? nullptr : &bags().boxes.rbegin()->second;
    }
    static void seconds(DropBoxObject& o, int n) {
        for (int i = 0; i < n; ++i)
            o.Advance(1.0f);
    }
    /// A bag object of a template with that life time, not stepped by the frame.
    DropBoxObject& shownBag(int lifeTimeSeconds, bool death) {
        auto* o = env.h->createObject("Bag")->addComponent<DropBoxObject>();
        o->lifeTimeSeconds = lifeTimeSeconds;
        o->death = death;
        return *o;
    }
    DropItems* makeDropper() {
        auto* d = env.h->createObject("DropItems")->addComponent<DropItems>();
        // Reads g_pose at each call, which matters because the dropper is built before the
        // constructor body fills the pose in.
        d->pose = [] { return g_pose; };
        return d;
    }

    ItemsHarness env;
    DropItems& dropper = *makeDropper();
};

// From the pose, five units forward and five up give (10+5, 0+5, 10) = (15, 5, 10), while a death
// bag stays at the player's own position.
TEST_F(DropBoxLifeTest, BagsLandAheadAndAboveExceptDeathBags) {
    struct Case {
        DropBox::DropType kind;
        glm::vec3 at;
    };
    const std::vector<Case> cases = {{DropBox::DropType::manual, {15, 5, 10}},
                                     {DropBox::DropType::autoDrop, {15, 5, 10}},
                                     {DropBox::DropType::death, {10, 0, 10}}};
    for (const Case& c : cases) {
        bags().Clear();
        DropBox* bag = dropOne(c.kind);
        ASSERT_NE(bag, nullptr);
        EXPECT_EQ(glm::vec3(bag->position), c.at);
        EXPECT_EQ(bag->dropType, c.kind);
    }
    dropper.DropOverload(nullptr, DropBox::DropType::manual);
}

// A bag not yet counted down takes the template's 300 seconds, and the text stays empty until the
// first whole second has passed. From 299 another 179 seconds leave 120, shown as 2:00.
TEST_F(DropBoxLifeTest, TheCountdownRunsRestartsOnMergeAndResumesAfterLoad) {
    DropBox* bag = dropOne(DropBox::DropType::manual);
    DropBoxObject& shown = shownBag(300, false);
    shown.Set(bag);
    EXPECT_EQ(bag->lifeTime, 300);
    shown.Advance(0.5f);
    EXPECT_TRUE(shown.timerText().empty());
    shown.Advance(0.5f);
    EXPECT_EQ(shown.timerText(), "4:59");
    for (int i = 0; i < 10; ++i)
        shown.Advance(0); // paused: no game time passes
    EXPECT_EQ(bag->lifeTime, 299);
    seconds(shown, 179);
    EXPECT_EQ(shown.timerText(), "2:00");
    dropOne(DropBox::DropType::manual); // merged into the same bag
    // The merge only flags a restart; the next second applies it, going back to 300 and down to
    // 299 instead of to 119.
    seconds(shown, 1);
    EXPECT_EQ(shown.timerText(), "4:59");

    bag->lifeTime = 60; // as a save made at 1:00 left holds it
    DropBox restored = *bag;
    DropBoxObject& again = shownBag(300, false);
    again.Set(&restored);
    // A life time above zero is kept by Set, so a loaded bag goes on from 60 rather than starting
    // again at 300.
    EXPECT_EQ(restored.lifeTime, 60);
    seconds(again, 1);
    EXPECT_EQ(again.timerText(), "0:59");
}

TEST_F(DropBoxLifeTest, AnExpiredBagLeavesAndOnlyADeathBagClearsTheGrave) {
    struct Case {
        DropBox::DropType kind;
        bool deathTemplate;
        bool graveCleared;
    };
    const std::vector<Case> cases = {{DropBox::DropType::death, true, true},
                                     {DropBox::DropType::manual, false, false}};
    for (const Case& c : cases) {
        bags().Clear();
        MyPlayer::instance().diePosition = {3, 0, 3};
        DropBox* bag = dropOne(c.kind);
        // The id is copied first because expiry removes the record that bag points to.
        const int id = bag->id;
        DropBoxObject& shown = shownBag(5, c.deathTemplate);
        shown.Set(bag);
        seconds(shown, 4);
        EXPECT_FALSE(shown.destroyed());
        seconds(shown, 1);
        EXPECT_TRUE(shown.destroyed());
        EXPECT_EQ(bags().Get(id), nullptr);
        EXPECT_EQ(MyPlayer::instance().diePosition == glm::vec3(0, 0, 0), c.graveCleared);
        // Further time after expiry must not touch the removed record.
        seconds(shown, 3); // nothing more happens
    }
}

TEST_F(DropBoxLifeTest, AQuestBagNeverCountsDown) {
    DropBox* bag = dropOne(DropBox::DropType::no);
    DropBoxObject& shown = shownBag(300, false);
    shown.Set(bag);
    // Far longer than the 300 seconds of the template, yet the life time is never even started.
    seconds(shown, 1000);
    EXPECT_EQ(bag->lifeTime, 0);
    EXPECT_FALSE(shown.destroyed());
}

TEST_F(DropBoxLifeTest, EachShownBagGetsTheObjectOfItsKindWhichLeavesWithTheBag) {
    int snapped = 0;
    auto makeTemplate = [&](const char* path, int life) {
        // The life time is captured by value because the builder runs later, when a bag is shown.
        env.h->templates().add(path, [life](engine::GameObject& root) {
            root.addComponent<DropBoxObject>()->lifeTimeSeconds = life;
        });
    };
    makeTemplate("bags/default", 300);
    makeTemplate("bags/grave", 600);
    makeTemplate("bags/wheat", 60);
    dropper.defaultBox = "bags/default";
    dropper.kindTemplates = {{DropBox::DropType::death, "bags/grave"},
                             {DropBox::DropType::wheat, "bags/wheat"}};
    dropper.snapToGround = [&](engine::GameObject& bag) {
        ++snapped;
        bag.transform().setPosition({bag.transform().position().x, 0, bag.transform().position().z});
    };
    struct Case {
        DropBox::DropType kind;
        int lifeTime;
        float height; // the crop bag keeps its height
    };
    for (const Case& c : {Case{DropBox::DropType::manual, 300, 0}, Case{DropBox::DropType::death, 600, 0},
                          Case{DropBox::DropType::wheat, 60, 5}}) {
        // The frame after Clear lets the previous kind's object go, so that the search below finds
        // just the new one.
        bags().Clear();
        env.h.step();
        DropBox* bag = dropOne(c.kind);
        ASSERT_NE(bag, nullptr);
        auto shown = env.h->findObjectsOfType<DropBoxObject>();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->dropBoxData(), bag);
        // The three templates differ in life time, so this value tells which of them was used.
        EXPECT_EQ(bag->lifeTime, c.lifeTime);
        EXPECT_EQ(shown[0]->transform().position().y, c.kind == DropBox::DropType::death ? 0.f : c.height);
        dropOne(c.kind); // merged: no second object
        EXPECT_EQ(env.h->findObjectsOfType<DropBoxObject>().size(), 1u);
    }
    // Once each for the manual and the death bag; the wheat bag stays at height 5 and is not
    // snapped.
    EXPECT_EQ(snapped, 2);
    bags().Clear(); // the bag goes, and its object with it
    env.h.step();
    EXPECT_TRUE(env.h->findObjectsOfType<DropBoxObject>().empty());

    dropper.gameObject().setActive(false); // a disabled dropper makes no bags
    std::vector<SavePlayerItems> items{{1, 0, 2, 0}};
    WorldEvents::PlayerDropItem(&items, DropBox::DropType::manual);
    EXPECT_TRUE(bags().boxes.empty());
}

} // namespace
