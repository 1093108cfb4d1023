/*
 * Kills a player on a small made-up island and checks what death costs, where the player comes
 * back and which neighbours are told. A test builds a DeathIsland, calls die() and then
 * TeleportOnDeath(), and reads the outcome from MyPlayer, from the events the island recorded and
 * from the journal of its fakes. Much of the state lives in global singletons, so the island
 * clears them on the way in and out, and two islands must not be alive together. The last tests
 * use the same island to run SaveManager's screenshot routine frame by frame.
 */
#include "IslandFakes.h"

#include "flow/SaveController.h"
#include "flow/SaveManager.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"
#include "environment/ScreenCapture.h"
#include "hud/PanelFastInventorySlot.h"
#include "hud/PanelInventoryFast.h"
#include "player/MyPlayer.h"
#include "player/StatEffect.h"
#include "player/StatsCounter.h"
#include "services/AdsFrontEnd.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The tests count on these numbers. Sticks stack to 10, so 10 and then 3 make two stacks, and Mend
// adds 2 to REGEN for up to 60 seconds.
const char* kItems = R"(<item_templates><properties>
  <type_list id="armor" type="Helmet,Armor,Pants,Boots,Hand" k="1" />
  <type_list id="weapon" type="Axe,Pick,Bow,Sword,Special" k="1" />
  <effect_template name="Mend" maxTime="60"><stat value="2" stat="REGEN" isMult="false" /></effect_template></properties>
  <item_template item_id="1" name="Stick" type="Resource" max_stack="10" />
  <item_template item_id="2" name="Axe" slot="RightArm" type="Axe" max_stack="1" durability="40" />
</item_templates>)";

/// An island with a player who has an equipped axe, a stick stack on the first quick slot and
/// one loose stick stack, the HUD's quick-slot bar and fakes for the other neighbours.
struct DeathIsland {
    // Declared first and so destroyed last. The raw pointers to the manager and the quick cell
    // below refer to components on objects created through it.
    engine::testing::Harness h;
    IslandFakes fakes;
    SaveManager* manager = nullptr;
    PanelFastInventorySlot* quickCell = nullptr;
    std::vector<std::pair<DropBoxDropType, std::size_t>> drops;
    std::vector<std::string> big;
    int teleports = 0;

    DeathIsland() {
        engine::Log::setStderr(false);
        // Global state left by an earlier test goes first. Clearing the listeners after the
        // AddListener calls below would remove the island's own.
        Events::instance().ClearAllListeners();
        Localization::instance().Unload();
        ParseObjects::instance().clearAll();
        // The item, recipe and default texts have to be in place before NewGame and AddItem, which
        // depend on them.
        h->assets().provideText("data/items", kItems);
        h->assets().provideText("data/recipes", "<recipe_templates />");
        h->assets().provideText("data/default_value", R"(<default>
            <ArmorK>1</ArmorK><WeaponK>1</WeaponK><DEFAULT_HP>100</DEFAULT_HP><DEFAULT_FOOD>80</DEFAULT_FOOD>
            <DEFAULT_OXYGEN>100</DEFAULT_OXYGEN><DEFAULT_ATTACK>5</DEFAULT_ATTACK></default>)");
        auto& bus = Events::instance();
        bus.AddListener<EventPlayerDropItem>(this, &DeathIsland::onDrop);
        bus.AddListener<EventPlayerTeleport>(this, &DeathIsland::onTeleport);
        bus.AddListener<EventBigSystemMsg>(this, &DeathIsland::onBig);
        SaveController::ResetCache();
        SaveController::SetCurrentSlot(1);
        MyPlayer::NewGame();
        manager = h->createObject("island root")->addComponent<SaveManager>();
        auto* bar = h->createObject("quick slots");
        bar->addComponent<PanelInventoryFast>();
        auto* cell = h->createObject("cell 0");
        cell->transform().setParent(&bar->transform());
        quickCell = cell->addComponent<PanelFastInventorySlot>();
        // Matches the index in fastItems that is filled below, so this cell shows the quick stick
        // stack.
        quickCell->slotId = 0;

        MyPlayer& p = MyPlayer::instance();
        p.AddItem("Axe", 1, true);
        // back() is the item just added, so the equip has to follow its AddItem directly. The same
        // holds for the quick slot below, which keeps the stack's object id and not a pointer.
        p.EquipItem(p.items.Items.back().get(), true);
        p.AddItem("Stick", 10, true);
        p.fastItems[0] = p.items.Items.back()->itemObjectId;
        // The first stack is full at 10, so these three open a second one. With the axe that makes
        // three entries, the count the tests start from.
        p.AddItem("Stick", 3, true);
    }
    ~DeathIsland() {
        // Pending writes are finished before the save cache is reset underneath them. The
        // listeners go next, as they were registered with this object and would outlive it.
        SaveController::WaitForWrites();
        Events::instance().ClearAllListeners();
        ParseObjects::instance().clearAll();
        SaveController::ResetCache();
        MyPlayer::NewGame();
        engine::Log::setStderr(true);
    }
    void onDrop(const EventPlayerDropItem& e) {
        // An event without an item list is recorded as zero stacks, so the drop itself is still
        // counted.
        drops.emplace_back(e.dropType, e.items ? e.items->size() : 0);
    }
    void onTeleport(const EventPlayerTeleport&) { ++teleports; }
    void onBig(const EventBigSystemMsg& e) { big.push_back(e.msg); }
    /// Dies with that many deaths on record afterwards.
    void die(int deaths) {
        MyPlayer& p = MyPlayer::instance();
        // One less, because the death itself adds one: die(4) sets 3 and the fatal hit makes it 4,
        // which the last check confirms.
        p.statistic.Deads = deaths - 1;
        p.AddHP(-1000, PlayerDeathReason::no);
        ASSERT_TRUE(p.isDead);
        ASSERT_EQ(p.statistic.Deads, deaths);
    }
    bool happened(const std::string& what) const {
        // Tells only that the step was recorded at least once. Order and repetition have to be
        // checked on the journal itself.
        return std::find(fakes.journal.begin(), fakes.journal.end(), what) != fakes.journal.end();
    }
};

} // namespace

TEST(Respawn, fromTheFourthDeathTheLooseItemsStayBehindInADeathBag) {
    struct Case {
        int deaths;
        std::size_t stacksAfter;
        std::size_t dropped; ///< stacks in the death bag; 0 for no bag
    };
    // Three and four deaths sit on either side of the limit. From the fourth on, the equipped axe
    // and the quick-slot stack stay, which leaves 2, and the loose stack of three sticks is the 1
    // that drops.
    for (const Case c : {Case{1, 3, 0}, Case{3, 3, 0}, Case{4, 2, 1}, Case{9, 2, 1}}) {
        DeathIsland i;
        MyPlayer& p = MyPlayer::instance();
        const int quickStack = p.fastItems[0];
        // Set before the death, since the respawn moves the player away and diePosition must still
        // hold this spot afterwards.
        i.fakes.scene.at = {40, 3, -12};
        i.die(c.deaths);
        // Emptied by hand, so that finding the stack in the cell later proves the respawn
        // refreshed the bar and that it is not left over from the setup.
        i.quickCell->itemTemplate = nullptr;
        i.manager->TeleportOnDeath();

        EXPECT_FALSE(p.isDead) << c.deaths;
        EXPECT_EQ(p.items.Items.size(), c.stacksAfter) << c.deaths;
        if (c.dropped) {
            ASSERT_EQ(i.drops.size(), 1u) << c.deaths;
            EXPECT_EQ(i.drops[0].first, DropBoxDropType::death);
            EXPECT_EQ(i.drops[0].second, c.dropped);
            ASSERT_NE(i.quickCell->itemTemplate, nullptr) << "the quick-slot bar shows what is left";
            EXPECT_EQ(i.quickCell->itemTemplate->itemObjectId, quickStack);
        } else {
            EXPECT_TRUE(i.drops.empty()) << c.deaths;
        }
        EXPECT_EQ(p.diePosition, glm::vec3(40, 3, -12)) << "where the player fell";
        // Health and food come back at half of their maximum, oxygen in full. The bounds are read
        // from the stats, so they follow the default values.
        EXPECT_FLOAT_EQ(p.stats.GetStatValue(StatEnum::HP), 0.5f * p.stats.GetStatValue(StatEnum::MAX_HP));
        EXPECT_FLOAT_EQ(p.stats.GetStatValue(StatEnum::FOOD),
                        0.5f * p.stats.GetStatValue(StatEnum::MAX_FOOD));
        EXPECT_FLOAT_EQ(p.stats.GetStatValue(StatEnum::OXYGEN), p.stats.GetStatValue(StatEnum::MAX_OXYGEN));
        for (const char* step :
             {"pet die", "pet panel die", "teleport", "death panel off", "cells", "quest menu", "stun 5"})
            EXPECT_TRUE(i.happened(step)) << c.deaths << ": " << step;
        EXPECT_EQ(i.teleports, 1);
    }
}

// Back at the bed the player has half the health and keeps it: the needs tick heals only while
// a regeneration buff runs, at the buff's rate, and never above the maximum.
TEST(Respawn, theRespawnedPlayerHealsOnlyWhileARegenerationBuffRuns) {
    DeathIsland i;
    MyPlayer& p = MyPlayer::instance();
    p.tutorial.tutorialQuest = true;
    p.tutorial.EnergyQuestTutorialStep = 5;
    // The buff manager is shared between tests, and a buff left running would heal the player in
    // the first half of this one.
    BuffManager::Instance().Reset();
    const StatsCounter needs;
    i.die(1);
    i.manager->TeleportOnDeath();
    const float maxHp = p.stats.GetStatValue(StatEnum::MAX_HP);
    ASSERT_FLOAT_EQ(p.stats.GetStatValue(StatEnum::HP), 0.5f * maxHp);
    // Each call stands for one second of the needs tick, so this is two minutes without a buff.
    for (int second = 0; second < 120; ++second)
        needs.Tick(false, false);
    EXPECT_FLOAT_EQ(p.stats.GetStatValue(StatEnum::HP), 0.5f * maxHp) << "no healing without a buff";
    EXPECT_GT(p.stats.GetStatValue(StatEnum::FOOD), 0) << "and no hunger either";

    BuffManager::Instance().AddBuff("Mend");
    for (int second = 0; second < 10; ++second)
        needs.Tick(false, false);
    // Ten ticks at Mend's rate of 2 make 20. With a maximum of 100 the player goes from 50 to 70.
    EXPECT_FLOAT_EQ(p.stats.GetStatValue(StatEnum::HP), 0.5f * maxHp + 20);
    for (int second = 0; second < 30; ++second)
        needs.Tick(false, false);
    // Thirty more ticks would add 60 and bring 70 to 130, so the health has to stop at the
    // maximum. Only 40 of the buff's 60 seconds have passed, so it is the cap and not the buff's
    // end that stops it.
    EXPECT_FLOAT_EQ(p.stats.GetStatValue(StatEnum::HP), maxHp);
}

TEST(Respawn, atTheBedOfTheIslandOrElseAtItsEntryPoint) {
    struct Case {
        const char* name;
        bool bed;
        bool riding;
        glm::vec3 at;
        glm::quat turn;
    };
    const Case cases[] = {
        {"a bed on record", true, false, {5, 1, 9}, {1, 0, 0, 0}},
        {"no bed: the entry point", false, false, {7, 1, 7}, {0, 0, 1, 0}},
        {"riding, with a bed", true, true, {5, 1, 9}, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        DeathIsland i;
        MyPlayer& p = MyPlayer::instance();
        if (c.bed) p.bedPosition({5, 1, 9});
        i.fakes.pets.riding = c.riding;
        // The starting place and turn differ from the expected ones in all cases, so a player who
        // was never moved cannot pass.
        i.fakes.scene.at = {100, 0, 100};
        i.fakes.scene.turn = glm::quat(0.f, 1.f, 0.f, 0.f);
        i.die(1);
        i.manager->TeleportOnDeath();
        EXPECT_EQ(i.fakes.scene.at, c.at) << c.name;
        EXPECT_EQ(i.fakes.scene.turn, c.turn) << c.name;
        // Compared with the flag and not just tested for true: a player on foot must not be
        // unsaddled either.
        EXPECT_EQ(i.happened("unsaddle"), c.riding) << c.name;
        // The menu goes first, the ground buttons and water state follow the move.
        auto& j = i.fakes.journal;
        auto menu = std::find(j.begin(), j.end(), "menu off"), tp = std::find(j.begin(), j.end(), "teleport");
        auto water = std::find(j.begin(), j.end(), "water flags");
        // A step that was not recorded gives end(). A missing menu or teleport then breaks one of
        // the comparisons, and the last term catches missing water flags.
        EXPECT_TRUE(menu < tp && tp < water && water != j.end()) << c.name;
    }
}

TEST(Respawn, aLivingPlayerIsLeftAlone) {
    DeathIsland i;
    MyPlayer& p = MyPlayer::instance();
    // Six deaths are past the limit for the bag, so a respawn that did not first check for a dead
    // player would drop the loose stack here.
    p.statistic.Deads = 6;
    p.stats.SetStatValue(StatEnum::HP, 10);
    i.manager->TeleportOnDeath();
    EXPECT_EQ(p.items.Items.size(), 3u);
    EXPECT_FLOAT_EQ(p.stats.GetStatValue(StatEnum::HP), 10);
    EXPECT_TRUE(i.fakes.journal.empty());
    EXPECT_EQ(i.teleports, 0);

    // A second tap after a respawn is the same.
    i.die(4);
    i.manager->TeleportOnDeath();
    const auto stacks = p.items.Items.size();
    const float hp = p.stats.GetStatValue(StatEnum::HP);
    // The player is alive again after the first call, so this one must change neither items nor
    // health and must not drop a second bag.
    i.manager->TeleportOnDeath();
    EXPECT_EQ(p.items.Items.size(), stacks);
    EXPECT_EQ(p.stats.GetStatValue(StatEnum::HP), hp);
    EXPECT_EQ(i.drops.size(), 1u);
}

TEST(Respawn, revivingByVideoNeedsALoadedVideo) {
    struct Ads final : AdsFrontEnd {
        bool loaded = false;
        std::vector<std::string> shown;
        void Init() override {}
        bool IsRewardedVideoLoaded() override { return loaded; }
        void ShowRewardedVideo(std::string_view placement) override { shown.emplace_back(placement); }
        bool ShowInterstitial(std::string_view) override { return true; }
        void OnMenuClosed() override {}
    } ads;
    // The front end is installed by address and is a local of this test, so it is uninstalled
    // again at the end, before it goes out of scope.
    AdsFrontEnd::Install(&ads);
    DeathIsland i;
    i.manager->BtnResurrectClick();
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_EQ(i.big, (std::vector<std::string>{"#VideoNotLoading"}));
    ads.loaded = true;
    i.manager->BtnResurrectClick();
    EXPECT_EQ(ads.shown, (std::vector<std::string>{"Resurrect"}));
    // Still the one message from the first click: with a video loaded, the click shows it and
    // reports nothing.
    EXPECT_EQ(i.big.size(), 1u);
    AdsFrontEnd::Install(nullptr);
}

namespace {

/// A 8 x 4 screen whose pixel (x, y) has red 8x, green 16y, blue 100 and alpha 255.
struct FakeScreen final : ScreenCapture {
    int captures = 0;
    bool empty = false;
    engine::Image Capture() override {
        ++captures;
        // Counted before this return, so an empty capture still shows up in captures.
        if (empty) return {};
        engine::Image img{8, 4, std::vector<std::uint8_t>(8 * 4 * 4)};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                // Four bytes per pixel with 8 pixels to a row. The largest values are 56 for red
                // and 48 for green, so the casts to a byte lose nothing.
                std::uint8_t* px = &img.rgba[std::size_t(y * 8 + x) * 4];
                px[0] = std::uint8_t(8 * x);
                px[1] = std::uint8_t(16 * y);
                px[2] = 100;
                px[3] = 255;
            }
        return img;
    }
};

} // namespace

TEST(Screenshot, theScreenAtTheEndOfTheFrameWholeOrReduced) {
    struct Case {
        int factor;
        int width, height;
        std::vector<std::uint8_t> firstPixel;
    };
    // Factors 0 and 1 keep the full size. Factor 2 averages columns 0 to 3, (0 + 8 + 16 + 24) / 4
    // = 12 red, and rows 0 to 3, (0 + 16 + 32 + 48) / 4 = 24 green. Factor 5 goes past the last
    // level of an 8 by 4 picture, so it stops at a single pixel with the mean red of 28.
    const Case cases[] = {
        {1, 8, 4, {0, 0, 100, 255}},
        {0, 8, 4, {0, 0, 100, 255}},
        {2, 2, 1, {12, 24, 100, 255}}, // mip level 2: the mean of the 4 x 4 block
        {5, 1, 1, {28, 24, 100, 255}},
    };
    for (const Case& c : cases) {
        DeathIsland i;
        FakeScreen screen;
        ScreenCapture::Install(&screen);
        std::vector<engine::Image> got;
        i.manager->startRoutine(
            i.manager->TakeScreenShot([&](const engine::Image& img) { got.push_back(img); }, c.factor));
        // The flag is up as soon as the routine has started, while the picture is handed over only
        // during the step that follows.
        EXPECT_TRUE(i.manager->isSaveScreanShot);
        i.h.step();
        ASSERT_EQ(got.size(), 1u) << c.factor;
        EXPECT_EQ(got[0].width, c.width) << c.factor;
        EXPECT_EQ(got[0].height, c.height) << c.factor;
        EXPECT_EQ(std::vector<std::uint8_t>(got[0].rgba.begin(), got[0].rgba.begin() + 4), c.firstPixel)
            << c.factor;
        EXPECT_FALSE(i.manager->isSaveScreanShot);
        // Uninstalled while the local screen still exists, so no pointer to it is left for the
        // next case.
        ScreenCapture::Install(nullptr);
    }
}

TEST(Screenshot, oneAtATimeAndNothingToHandOverWithoutAPicture) {
    DeathIsland i;
    FakeScreen screen;
    ScreenCapture::Install(&screen);
    int calls = 0;
    auto count = [&](const engine::Image&) { ++calls; };
    i.manager->startRoutine(i.manager->TakeScreenShot(count, 1));
    // Started before any frame has run, so the first request still holds the flag. The second ends
    // without a capture, which is why captures is 1 as well.
    i.manager->startRoutine(i.manager->TakeScreenShot(count, 1));
    i.h.frames(2);
    EXPECT_EQ(calls, 1) << "the second ask came while the first was in progress";
    EXPECT_EQ(screen.captures, 1);

    screen.empty = true;
    i.manager->startRoutine(i.manager->TakeScreenShot(count, 1));
    i.h.frames(2);
    EXPECT_EQ(calls, 1) << "an empty capture is not handed over";
    EXPECT_FALSE(i.manager->isSaveScreanShot);

    // A shot cut short (the island goes away under it) does not block the next one.
    screen.empty = false;
    i.manager->startRoutine(i.manager->TakeScreenShot(count, 1));
    // Stopped before a step could deliver the picture. The flag has to come down even though the
    // routine never reached its end, or later requests would be turned away.
    i.manager->stopAllRoutines();
    EXPECT_FALSE(i.manager->isSaveScreanShot);
    i.manager->startRoutine(i.manager->TakeScreenShot(count, 1));
    i.h.step();
    // One from the first request and one from the last. The empty capture and the stopped routine
    // add nothing.
    EXPECT_EQ(calls, 2);
    ScreenCapture::Install(nullptr);
}
