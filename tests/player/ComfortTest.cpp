/*
 * Checks how placed building pieces add up to a comfort total, how that total becomes a level with
 * its sleep buff, and how the comfort bar shows it. Pieces are spawned in a real building
 * registry; the comfort manager picks the change up on the next frame and the bar one frame after
 * that. Tests therefore step the world between placing a piece and reading a result. Waking then
 * turns the level reached into a buff.
 */
#include "PlayerFixture.h"

#include "player/ComfortManager.h"
#include "player/ComfortPanel.h"
#include "player/StatEffect.h"
#include "world/BuildingManager.h"

#include "core/ParseObjects.h"
#include "base/ItemCollection.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Builds one item row. A bonus of -1 makes a piece take the bonus of its set, as the Hut walls do
// with 4, while 0 is a real value that adds nothing. The Peg has no set and counts by its own
// bonus of 1.
std::string piece(int id, const char* name, const char* set, int bonus) {
    return "<item_template item_id=\"" + std::to_string(id) + "\" name=\"" + name +
           "\" type=\"BuildingsOther\" max_stack=\"20\" buildSet=\"" + set + "\" buildBonus=\"" +
           std::to_string(bonus) +
           "\"><properties is_for_building=\"true\" build_floor=\"onTerrain\"/></item_template>";
}

// Gives two sets and the buffs sleep1 to sleep5. Hut counts at most 3 pieces of 4 each; Camp has a
// cap of 0, which means no cap, with 3 for each piece.
std::string sleepBuffs() {
    std::string out =
        "<build_set id=\"1\" name=\"Hut\" buildBonus=\"4\" cap=\"3\" unlockItemName=\"HutWall\"/>"
        "<build_set id=\"2\" name=\"Camp\" buildBonus=\"3\" cap=\"0\" unlockItemName=\"Fire\"/>";
    for (int level = 1; level <= 5; ++level)
        out += "<effect_template name=\"sleep" + std::to_string(level) + "\" maxTime=\"" +
               std::to_string(100 * level) + "\"><stat value=\"" + std::to_string(level) +
               "\" stat=\"DEFENSE\" isMult=\"false\"/></effect_template>";
    return out;
}

/// The hub with a few comfort pieces in the item table and the real registry behind it.
struct Comfort {
    PlayerFixture f{playerItemTable(piece(1, "Peg", "", 1) + piece(2, "HutWall", "Hut", -1) +
                                        piece(3, "HutBed", "Hut", 0) + piece(4, "Lamp", "Lost", -1) +
                                        piece(5, "Fire", "Camp", -1),
                                    sleepBuffs())};
    BuildingManager registry;
    ComfortManager* comfort = nullptr;
    Comfort() {
        // Takes the place of the fixture's own registry before the comfort manager exists, so that
        // the manager works with the one the tests fill.
        BuildingRegistry::Install(&registry);
        comfort = f.h->createObject("Comfort")->addComponent<ComfortManager>();
        f.h.step();
    }
    // The registry member is destroyed before the fixture, so the fixture's registry is put back
    // first; otherwise the installed pointer would outlive its object.
    ~Comfort() { BuildingRegistry::Install(&f.buildings); }
    void place(int itemId, int times = 1) {
        for (int i = 0; i < times; ++i)
            registry.BuildingSpawn(itemId, -1, glm::vec3(float(i), 0, 0), 0);
    }
    // Sorted, so that comparisons do not depend on the order in which buffs were added.
    std::vector<std::string> buffs() const {
        std::vector<std::string> out;
        for (const auto& b : MyPlayer::instance().stats.buffList)
            out.push_back(b->name);
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace

TEST(ComfortTest, TheTotalGivesTheLevelAboveEachThreshold) {
    // A threshold has to be passed, not just reached: 10 pegs are still level 0 and 11 are level
    // 1. After the last one, at 51, there is no next buff and the limit stays at 50.
    const struct {
        int pegs, level;
        const char* next;
        int nextLimit;
    } cases[] = {
        {0, 0, "sleep1", 10},  {10, 0, "sleep1", 10}, {11, 1, "sleep2", 20},
        {50, 4, "sleep5", 50}, {51, 5, nullptr, 50},
    };
    for (const auto& c : cases) {
        Comfort s;
        s.place(1, c.pegs);
        s.f.h.step();
        EXPECT_EQ(s.comfort->GetTotalComfort(), c.pegs);
        EXPECT_EQ(s.comfort->GetComfortLevel(), c.level) << c.pegs;
        auto current = s.comfort->GetCurrentBuff();
        EXPECT_EQ(current ? current->name : std::string(), c.level ? "sleep" + std::to_string(c.level) : "");
        auto next = s.comfort->GetNextBuff();
        EXPECT_EQ(next ? next->name : std::string(), c.next ? c.next : "");
        EXPECT_EQ(s.comfort->GetNextComfortLevelLim(), c.nextLimit);
    }
}

TEST(ComfortTest, SetsCountUpToTheirCapAndPiecesWithoutARecordAddNothing) {
    {
        Comfort s;
        s.place(2, 5); // five walls of 4 in a set capped at 3
        s.f.h.step();
        EXPECT_EQ(s.comfort->GetTotalComfort(), 12);
        // The counter gives all five walls placed, not only the three that the cap lets count.
        EXPECT_EQ(s.comfort->GetSetCounter("Hut"), 5);
        EXPECT_EQ(s.comfort->GetComfortLimit("Hut"), 3);
        EXPECT_EQ(s.comfort->GetComfortLimit("Nowhere"), -1);
        const ItemCollection& table = *ParseObjects::instance().items();
        // Asks what one more piece of this template would add to its set: nothing for a full Hut,
        // the set's 3 for Camp.
        EXPECT_EQ(s.comfort->GetAddComfort(*table.GetTemplate(2)), 0) << "the cap is reached";
        EXPECT_EQ(s.comfort->GetAddComfort(*table.GetTemplate(5)), 3) << "a set without a cap";
        EXPECT_EQ(s.comfort->GetAddComfort(*table.GetTemplate(1)), 0) << "no set";
    }
    // A lamp of a set the table does not list is a piece of its key with no bonus; a bed of
    // bonus 0 is counted, and counts toward the cap.
    Comfort t;
    t.place(4);
    t.place(3);
    t.place(2, 3);
    t.f.h.step();
    EXPECT_EQ(t.comfort->GetSortedList().at("Lost").size(), 0u);
    // The bonuses are in rising order and the cap takes the first three, 0 + 4 + 4 = 8. The
    // worthless bed uses up a place that a wall would have filled.
    EXPECT_EQ(t.comfort->GetSortedList().at("Hut"), (std::vector<int>{0, 4, 4, 4}));
    EXPECT_EQ(t.comfort->GetTotalComfort(), 8);
}

TEST(ComfortTest, ComfortFollowsPiecesPlacedAndRemovedOneFrameLater) {
    Comfort s;
    EXPECT_EQ(s.comfort->GetTotalComfort(), 0);
    s.place(5);
    EXPECT_EQ(s.comfort->comforts["Camp"], 0) << "not yet";
    s.f.h.step();
    EXPECT_EQ(s.comfort->GetTotalComfort(), 3);
    s.registry.BuildingDespawn(1);
    s.f.h.step();
    EXPECT_EQ(s.comfort->GetTotalComfort(), 0);
}

// The building mode's bar: the level, the total up to the next threshold and the bar's fill,
// following the pieces two frames after each change; past the last threshold it stays full.
TEST(ComfortTest, TheComfortBarFollowsThePiecesTwoFramesLater) {
    Comfort s;
    engine::GameObject* bar = s.f.h->createObject("Bar");
    auto* level = s.f.h->createObject("Level")->addComponent<engine::Text>();
    auto* counter = s.f.h->createObject("Counter")->addComponent<engine::Text>();
    auto* fill = s.f.h->createObject("Fill")->addComponent<engine::UiImage>();
    // The bar is switched off while the panel is added, so that its text and image fields are set
    // before it becomes active. Switching it on then fills them at once, without a frame.
    bar->setActive(false);
    auto* panel = bar->addComponent<ComfortPanel>();
    panel->levelText = level;
    panel->counterText = counter;
    panel->progressBar = fill;
    bar->setActive(true);
    EXPECT_EQ(counter->text(), "0/10");
    EXPECT_EQ(level->text(), "0");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);

    s.place(5, 4); // 12 comfort: level 1, on the way to 20
    s.f.h.step();
    EXPECT_EQ(counter->text(), "0/10") << "the comfort itself is a frame behind";
    s.f.h.step();
    EXPECT_EQ(counter->text(), "12/20");
    EXPECT_EQ(level->text(), "1");
    // The fill is the whole total over the next threshold, 12 / 20, and not the progress made
    // since the previous threshold of 10.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);

    s.place(5, 16); // 60: every threshold passed
    s.f.h.frames(2);
    // Twenty fires give 60, but the total shown stops at the last threshold.
    EXPECT_EQ(counter->text(), "50/50");
    EXPECT_EQ(level->text(), "5");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
}

TEST(ComfortTest, WakingGivesTheSleepBuffOfTheLevelAndNoOther) {
    {
        Comfort s;
        BuffManager::Instance().AddBuff("sleep1");
        BuffManager::Instance().AddBuff("sleep4");
        s.place(1, 31);
        s.f.h.step();
        ASSERT_EQ(s.comfort->GetComfortLevel(), 3);
        // 31 pegs make level 3, so waking must add sleep3 and also clear both the lower and the
        // higher sleep buff.
        s.comfort->OnSleepEnd();
        EXPECT_EQ(s.buffs(), std::vector<std::string>{"sleep3"});
    }
    // With no comfort at all, waking changes nothing.
    Comfort none;
    BuffManager::Instance().AddBuff("sleep2");
    // Level 0 has no buff to give, and the one already held is left alone instead of being
    // cleared.
    none.comfort->OnSleepEnd();
    EXPECT_EQ(none.buffs(), std::vector<std::string>{"sleep2"});
}
