/*
 * Drives the item feed layout through simulated frames and clicks, and reads back its rows and
 * banners. Changes to the player's items and wallet and claimed quests become rows in a list,
 * while first obtains, unlocked recipes and level-ups open banners. Two clocks matter: a row waits
 * for its turn on real time but is then shown for game time, and the banners run on real time
 * alone, so tests set the time scale to 0 to tell them apart. The layout has to be loaded before
 * an event is raised, since it reacts only while it exists and is enabled. Player, unlock tracker
 * and hooks are shared by the process and are reset around each test.
 */
#include "ItemsFixture.h"

#include "core/Localization.h"
#include "core/WorldEvents.h"
#include "game/GameComponents.h"
#include "items/Balance.h"
#include "base/ItemCollection.h"
#include "items/ItemScreenActions.h"
#include "base/ItemTemplate.h"
#include "items/ItemUnlockManager.h"
#include "hud/PanelCraft.h"
#include "hud/PanelCraftIngredients.h"
#include "hud/PanelNewItem.h"
#include "hud/PanelNewItemSlotTemplate.h"
#include "items/RecipeCollection.h"
#include "items/RecipeTemplate.h"
#include "player/MyPlayer.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "support/LanguageRestore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

/// A claimed incident as the quest engine will describe it; the record itself stays opaque.
struct FakeIncident {
    std::string Name;
    bool isQuest = true;
};
// The result is only a handle: it may be passed along and compared, but not read as an Incendent.
// The test's questName hook casts it back to FakeIncident before touching a field.
Incendent* asIncident(FakeIncident& f) {
    return reinterpret_cast<Incendent*>(&f);
}

constexpr const char* kCraft = "Craft/Panel";

/// What a feed row shows.
struct Row {
    std::string text, icon, badge;
    bool removal = false;
    // appear is the row's waiting time in seconds, and opacity stays 0 until that time has passed.
    float appear = 0, opacity = 0;
};

class ItemFeed : public ::testing::Test {
protected:
    LanguageRestore language; // first, so it is put back after everything else
    void SetUp() override {
        // Component types are registered before a layout is loaded, so that the layout can create
        // them.
        RegisterGameComponents();
        engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
        MyPlayer::NewGame();
        ItemScreenActions::Install(&menu);
    }
    void TearDown() override {
        // The menu is a member of the fixture, so the global pointer to it is withdrawn before the
        // fixture is destroyed. The hook and the version are static and would otherwise carry over
        // into the next test.
        ItemScreenActions::Install(nullptr);
        PanelNewItem::questName = nullptr;
        ItemUnlockManager::lastVersion = m_version;
        MyPlayer::NewGame();
    }
    // The step gives the new components a first frame before events arrive. A failed ASSERT
    // returns from this helper only, not from the test that called it.
    void open() {
        ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/item_feed"), nullptr);
        env.h.step();
    }
    /// The live rows under the feed, oldest first (the templates left out).
    std::vector<PanelNewItemSlotTemplate*> liveRows() {
        std::vector<PanelNewItemSlotTemplate*> rows;
        engine::Transform& list = ui.find("ItemFeed/Feed/List")->transform();
        // Children are in creation order, and the row templates are left out because they are
        // inactive. The pointers are borrowed and go stale once a row has faded and been removed.
        for (int i = 0; i < list.childCount(); ++i) {
            engine::GameObject& o = list.child(i)->gameObject();
            if (o.activeSelf())
                if (auto* r = o.getComponent<PanelNewItemSlotTemplate>()) rows.push_back(r);
        }
        return rows;
    }
    // Copies what is visible now, so a test can compare an earlier state after rows have changed.
    // The badge is read only while its image is active, which keeps leftover text of a hidden
    // badge out of the result.
    std::vector<Row> rows() {
        std::vector<Row> out;
        for (PanelNewItemSlotTemplate* r : liveRows()) {
            Row row;
            row.text = r->text ? r->text->text() : "";
            if (r->imgIcon && r->imgIcon->sprite()) row.icon = r->imgIcon->sprite()->name;
            if (r->imgCount && r->imgCount->gameObject().activeSelf() && r->textCount)
                row.badge = r->textCount->text();
            row.removal = r->imgDelete && r->imgDelete->activeSelf();
            row.appear = r->appeartime;
            row.opacity = r->opacity();
            out.push_back(row);
        }
        return out;
    }
    // Expected texts go through the localization as well, so they do not depend on the language in
    // use.
    static std::string name(const char* item) {
        return ParseObjects::instance().items()->GetTemplate(item)->GetNameLocalization();
    }

    // Stands in for the game menu: it counts the requests and, when a craft screen has been
    // assigned, activates it within the call.
    struct Menu : ItemScreenActions {
        engine::GameObject* craftRoot = nullptr;
        int craftTabs = 0;
        void ShowCraftTab() override {
            ++craftTabs;
            if (craftRoot) craftRoot->setActive(true);
        }
    } menu;

    ItemsHarness env;
    engine::UiDriver ui{env.h.engine()};

private:
    // Read when the fixture is constructed, before a test body assigns its own value, so TearDown
    // can put the earlier one back.
    int m_version = ItemUnlockManager::lastVersion;
};

} // namespace

TEST_F(ItemFeed, CraftingThreeRopesMakesALossAndAGainRowThatAppearInTurnAndFadeAway) {
    ItemUnlockManager::lastVersion = 0;
    open();
    MyPlayer::instance().AddItem("Leaf", 16, true);
    ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/craft"), nullptr);
    env.h.step();
    // Two presses raise the multiplier from 1 to 3. A rope takes 5 leaves, so 15 of the 16 are
    // spent and one is left.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(ui.click(std::string(kCraft) + "/View/Ingredients/Multiply/Add")) << ui.lastError();
    ASSERT_TRUE(ui.click(std::string(kCraft) + "/View/Ingredients/Craft")) << ui.lastError();
    EXPECT_EQ(MyPlayer::instance().items.GetItemCountByTemplateId("Rope"), 3);
    EXPECT_EQ(MyPlayer::instance().items.GetItemCountByTemplateId("Leaf"), 1);

    // Giving the leaves made the first row. Crafting then adds the ingredient loss before the
    // product gain.
    const std::vector<Row> feed = rows();
    ASSERT_EQ(feed.size(), 3u);
    EXPECT_EQ(feed[0].text, name("Leaf") + " x 16");
    EXPECT_FALSE(feed[0].removal);
    EXPECT_EQ(feed[1].text, name("Leaf") + " x 15");
    EXPECT_TRUE(feed[1].removal) << "an ingredient spent";
    EXPECT_EQ(feed[1].icon, "Leaf");
    EXPECT_EQ(feed[2].text, name("Rope") + " x 3");
    EXPECT_FALSE(feed[2].removal);
    EXPECT_EQ(feed[2].icon, "Rope");
    // Both templates count as children too, so the rows wait 0.3, 0.4 and 0.5 s.
    EXPECT_NEAR(feed[0].appear, 0.3f, 1e-6f);
    // The wait is 0.1 s for each child of the list, the new row included: two templates, the first
    // row and this one make 0.4 s.
    EXPECT_NEAR(feed[1].appear, 0.4f, 1e-6f);
    EXPECT_NEAR(feed[2].appear, 0.5f, 1e-6f);
    EXPECT_EQ(feed[2].opacity, 0.0f) << "not yet its turn";

    // The wait runs on real time: a paused game still brings the rows in, but holds them.
    env.h->time().setTimeScale(0);
    // 0.45 s lies between the waits of the second and third rows, so just the last is still
    // hidden. The next 0.1 s passes its 0.5 s mark, and its flash starts at the same time.
    env.h.runRealSeconds(0.45);
    EXPECT_EQ(rows()[1].opacity, 1.0f);
    EXPECT_EQ(rows()[2].opacity, 0.0f);
    EXPECT_FALSE(liveRows()[2]->flashGO->activeSelf());
    env.h.runRealSeconds(0.1);
    EXPECT_EQ(rows()[2].opacity, 1.0f);
    EXPECT_TRUE(liveRows()[2]->flashGO->activeSelf());
    env.h.runRealSeconds(20);
    EXPECT_EQ(rows().size(), 3u) << "the 7 s of showing are game time";

    env.h->time().setTimeScale(1);
    // No game time has been used so far, so 6.8 s is still inside the 7 s of showing. With 0.7 s
    // more the total of 7.5 s also covers the fade.
    env.h.runRealSeconds(6.8);
    EXPECT_EQ(rows().size(), 3u);
    env.h.runRealSeconds(0.7);
    EXPECT_EQ(rows().size(), 0u) << "each row fades in about a third of a second and is gone";
}

TEST_F(ItemFeed, WalletGainsMakeRowsAndSpendingMakesNone) {
    open();
    Balance::golds(0);
    env.h.step();
    // Setting the wallet to 0 may itself leave something in the feed, depending on what a new game
    // starts with, so later rows are counted from this point.
    const std::size_t before = rows().size();
    Balance::golds(150);
    // Going from 150 to 120 is a loss and adds no row. The gold row therefore shows the gain of
    // 150, not the balance of 120.
    Balance::golds(120);
    // Raised relative to the current amount, so the badge shows 5 whatever the player had before.
    Balance::crystalEgg(Balance::crystalEgg() + 5);
    const std::vector<Row> feed = rows();
    ASSERT_EQ(feed.size(), before + 2);
    const Row& gold = feed[before];
    EXPECT_EQ(gold.icon, "UI/Shop/coin");
    EXPECT_EQ(gold.badge, "150");
    EXPECT_EQ(gold.text, Localization::GetText("#CurrencyGOLD") + " x 150");
    EXPECT_FALSE(gold.removal);
    const Row& eggs = feed[before + 1];
    EXPECT_EQ(eggs.icon, "UI/Shop/egg");
    EXPECT_EQ(eggs.badge, "5");
    EXPECT_EQ(eggs.text, "") << "other currencies keep the row's own text";
}

TEST_F(ItemFeed, AStackEmptiedRightAfterItsCountRowIsNotReportedTwice) {
    open();
    MyPlayer& player = MyPlayer::instance();
    PlayerItemsTemplate* stone = player.AddItem("Stone", 2, true).back();
    player.AddItem("Leaf", 1, true);
    // The feed compares a removal with the item of its latest row. That row is for Leaf, so this
    // removal is dropped, while the Stone removal that follows differs from it and gets a row.
    player.DeleteItem("Leaf", 1); // emptied right after its own count row: not reported again
    player.DeleteItem(stone);     // a removal after another item's row: reported
    const std::vector<Row> feed = rows();
    ASSERT_EQ(feed.size(), 3u);
    EXPECT_EQ(feed[1].text, name("Leaf") + " x 1");
    EXPECT_FALSE(feed[1].removal);
    // A removed stack is shown by name alone, without the " x count" part of a gain.
    EXPECT_EQ(feed[2].text, name("Stone"));
    EXPECT_TRUE(feed[2].removal);
    EXPECT_EQ(feed[2].icon, "Stone");

    // A disabled feed hears nothing.
    ui.find("ItemFeed/Feed")->setActive(false);
    player.AddItem("Leaf", 1, true);
    ui.find("ItemFeed/Feed")->setActive(true);
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(ItemFeed, AClaimedQuestIsAnnouncedByName) {
    // The table is provided before the language is set, so that the texts used below come from it.
    env.provide("data/system/Localization",
                "key,EN,RU\n#quest_complete,Done: {0},x\n#q_wood,Wood for the camp,x\n");
    Localization::instance().SetLanguage("EN", false);
    // An empty name means the incident is not a quest, and the feed then adds no row.
    PanelNewItem::questName = [](const Incendent* q) {
        const auto* f = reinterpret_cast<const FakeIncident*>(q);
        return f->isQuest ? f->Name : std::string();
    };
    open();
    FakeIncident quest{"#q_wood", true}, other{"#q_other", false};
    // The incident that is no quest goes first, so a row made from it by mistake would show up in
    // the count and at index 0.
    WorldEvents::EventClaimQuest(asIncident(other));
    WorldEvents::EventClaimQuest(asIncident(quest));
    const std::vector<Row> feed = rows();
    ASSERT_EQ(feed.size(), 1u);
    // The quest name is itself a key: it is translated first and then put in place of {0}.
    EXPECT_EQ(feed[0].text, "Done: Wood for the camp");
    EXPECT_EQ(feed[0].icon, "") << "a text-only row";
    Localization::instance().SetLanguage("EN", false);
}

namespace {

// Six recipes of the table, for a first obtain that unlocks them.
std::vector<const RecipeTemplate*> sixRecipes() {
    std::vector<const RecipeTemplate*> out;
    for (const char* n : {"Rope", "StoneAxe", "StoneKirk", "Firecamp", "WoodSword", "Torch"})
        if (const RecipeTemplate* r = ParseObjects::instance().recipes()->GetRecipe(n)) out.push_back(r);
    return out;
}

} // namespace

TEST_F(ItemFeed, AFirstObtainShowsTheItemAtOnceAndItsRecipesThreeSecondsLater) {
    open();
    const ItemTemplate* leaf = ParseObjects::instance().items()->GetTemplate("Leaf");
    const std::vector<const RecipeTemplate*> unlocked = sixRecipes();
    ASSERT_EQ(unlocked.size(), 6u);
    EXPECT_FALSE(ui.active("ItemFeed/NewItem")) << "hidden from the first frame";
    EXPECT_FALSE(ui.active("ItemFeed/NewRecipes"));

    WorldEvents::RiseEvent(EventItemUnlocked(leaf, &unlocked));
    EXPECT_TRUE(ui.active("ItemFeed/NewItem"));
    EXPECT_EQ(ui.text("ItemFeed/NewItem/Name"), leaf->GetNameLocalization());
    EXPECT_EQ(ui.spriteName("ItemFeed/NewItem/Icon"), "Leaf");
    EXPECT_FALSE(ui.active("ItemFeed/NewRecipes"));

    env.h->time().setTimeScale(0); // banners run on real time
    // Just past the 3 s delay that an event with an item puts before its recipes.
    env.h.runRealSeconds(3.05);
    ASSERT_TRUE(ui.active("ItemFeed/NewRecipes"));
    // Four cells show recipes and can be pressed. The fifth turns into a counter for the rest, 6 -
    // 4 = "+2", and does not react to presses.
    for (int i = 0; i < 4; ++i) {
        const std::string slot = "ItemFeed/NewRecipes/Items/Slot" + std::to_string(i);
        EXPECT_EQ(ui.spriteName(slot + "/Icon"), unlocked[std::size_t(i)]->recipe_name);
        EXPECT_TRUE(ui.interactable(slot));
    }
    EXPECT_TRUE(ui.active("ItemFeed/NewRecipes/Items/Slot4/Hint"));
    EXPECT_EQ(ui.text("ItemFeed/NewRecipes/Items/Slot4"), "+2");
    EXPECT_FALSE(ui.interactable("ItemFeed/NewRecipes/Items/Slot4"));

    // A second first obtain 4 s after the first keeps the item banner 6 s from then.
    env.h.runRealSeconds(1);
    const std::vector<const RecipeTemplate*> none;
    // The empty list neither hides the recipe banner nor restarts it. About 4.05 s have passed, so
    // the item banner now lasts until 10.05 s instead of 6 s.
    WorldEvents::RiseEvent(EventItemUnlocked(leaf, &none));
    // This reaches 9.95 s, well beyond the first deadline, and the next 0.2 s crosses the new one.
    // The recipes, shown from 3 s, stay until 11 s, which the 0.9 s step passes.
    env.h.runRealSeconds(5.9);
    EXPECT_TRUE(ui.active("ItemFeed/NewItem"));
    env.h.runRealSeconds(0.2);
    EXPECT_FALSE(ui.active("ItemFeed/NewItem"));
    EXPECT_TRUE(ui.active("ItemFeed/NewRecipes"));
    env.h.runRealSeconds(0.9);
    EXPECT_FALSE(ui.active("ItemFeed/NewRecipes")) << "8 s after it showed";

    // Fewer recipes leave the spare cells hidden; during the opening tutorial nothing shows.
    const std::vector<const RecipeTemplate*> two(unlocked.begin(), unlocked.begin() + 2);
    WorldEvents::RiseEvent(EventItemUnlocked(nullptr, &two));
    EXPECT_TRUE(ui.active("ItemFeed/NewRecipes")) << "no item: no wait";
    EXPECT_TRUE(ui.active("ItemFeed/NewRecipes/Items/Slot1"));
    EXPECT_FALSE(ui.active("ItemFeed/NewRecipes/Items/Slot2"));
    // Pressing the banner outside its cells closes it at once.
    ASSERT_TRUE(ui.click("ItemFeed/NewRecipes")) << ui.lastError();
    EXPECT_FALSE(ui.active("ItemFeed/NewRecipes"));
    MyPlayer::instance().tutorial.tutorialQuest = false;
    WorldEvents::RiseEvent(EventItemUnlocked(leaf, &unlocked));
    // Waiting beyond 3 s also rules out a recipe banner that was merely delayed.
    env.h.runRealSeconds(3.1);
    EXPECT_FALSE(ui.active("ItemFeed/NewItem"));
    EXPECT_FALSE(ui.active("ItemFeed/NewRecipes"));
}

TEST_F(ItemFeed, PressingARecipeOfTheBannerOpensTheCraftPageAtIt) {
    ItemUnlockManager::lastVersion = 0;
    open();
    engine::GameObject* craft = engine::UiLayout::load(env.h.engine(), "ui/craft");
    ASSERT_NE(craft, nullptr);
    env.h.step();
    // The screen has had its first frame before it is hidden, so the press has to bring back an
    // existing page, which the menu does through craftRoot.
    craft->setActive(false); // the game menu is shut
    menu.craftRoot = craft;
    const std::vector<const RecipeTemplate*> unlocked = sixRecipes();
    WorldEvents::RiseEvent(EventItemUnlocked(nullptr, &unlocked));
    // The press asks the menu for the craft tab and then selects the recipe. Its type is selected
    // too, so the page shows the category the recipe belongs to.
    ASSERT_TRUE(ui.click("ItemFeed/NewRecipes/Items/Slot1")) << ui.lastError();
    EXPECT_EQ(menu.craftTabs, 1);
    auto* screen = ui.find(kCraft)->getComponent<PanelCraft>();
    EXPECT_EQ(screen->selectType, unlocked[1]->type);
    ASSERT_NE(screen->craftIngredients->selectRecipe, nullptr);
    EXPECT_EQ(screen->craftIngredients->selectRecipe->recipe_name, unlocked[1]->recipe_name);
}

TEST_F(ItemFeed, ALevelUpShowsTheStarsUpToTheNewOneSpinningIn) {
    open();
    const ItemTemplate* stone = ParseObjects::instance().items()->GetTemplate("Stone");
    ItemUnlockManager::UnlockLevelInfo level;
    level.n = 2;
    level.desc = "#UnlockCatLevel1";
    ASSERT_TRUE(ItemUnlockManager::Instance().onLevelUp) << "the banner installs itself";
    EXPECT_FALSE(ui.active("ItemFeed/LevelUp"));
    // Calls the hook directly, so the banner is checked without depending on the tracker's
    // thresholds. The level counts from 0: n = 2 fills stars 0, 1 and 2 of the five.
    ItemUnlockManager::Instance().onLevelUp(*stone, level);
    ASSERT_TRUE(ui.active("ItemFeed/LevelUp"));
    EXPECT_EQ(ui.spriteName("ItemFeed/LevelUp/Icon"), "Stone");
    EXPECT_EQ(ui.text("ItemFeed/LevelUp/Text"), Localization::GetText("#UnlockCatLevel1"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ui.find("ItemFeed/LevelUp/Stars/Star" + std::to_string(i) + "/Filled")->activeSelf(),
                  i <= 2)
            << i;
    engine::Transform& star = ui.find("ItemFeed/LevelUp/Stars/Star2/Filled")->transform();
    env.h->time().setTimeScale(0);
    // After half a second the newest star is still more than twice its size. At 2.1 s it has
    // settled at 1, and at 8.1 s the banner is gone.
    env.h.runRealSeconds(0.5);
    EXPECT_GT(star.localScale().x, 2.0f) << "it grows back from ten times its size";
    env.h.runRealSeconds(1.6);
    EXPECT_NEAR(star.localScale().x, 1.0f, 1e-4f);
    env.h.runRealSeconds(6);
    EXPECT_FALSE(ui.active("ItemFeed/LevelUp")) << "8 s of real time";

    // Through the unlock tracker: a known item crossing a threshold.
    ItemUnlockManager::lastVersion = 1;
    ItemUnlockManager::Instance().OnNewGame();
    // Amounts are taken from the item's own base value, so the test follows the tracker if that
    // value changes.
    const int base = ItemUnlockManager::GetBaseVal(*stone);
    ItemUnlockManager::Instance().Obtain(stone->itemId, base);
    EXPECT_FALSE(ui.active("ItemFeed/LevelUp")) << "a first obtain is the new-item banner's";
    // Together with the first obtain this makes five times the base, enough for level 1 but not
    // for level 2, as the two star checks confirm.
    ItemUnlockManager::Instance().Obtain(stone->itemId, base * 4);
    EXPECT_TRUE(ui.active("ItemFeed/LevelUp"));
    EXPECT_TRUE(ui.find("ItemFeed/LevelUp/Stars/Star1/Filled")->activeSelf());
    EXPECT_FALSE(ui.find("ItemFeed/LevelUp/Stars/Star2/Filled")->activeSelf());
}

TEST_F(ItemFeed, TheRecipesOfARealFirstObtainStillShowAfterTheWait) {
    // The tracker's list of unlocked recipes lives only while its message is raised.
    ItemUnlockManager::lastVersion = 1;
    ItemUnlockManager::Instance().OnNewGame();
    open();
    const ItemTemplate* leaf = ParseObjects::instance().items()->GetTemplate("Leaf");
    ItemUnlockManager::Instance().Obtain(leaf->itemId, 5);
    EXPECT_TRUE(ui.active("ItemFeed/NewItem"));
    // By now the tracker's list is gone, so the banner must have kept the recipes itself. The
    // earlier test cannot show this, because its list lives until the end of the test.
    env.h.runRealSeconds(3.1);
    ASSERT_TRUE(ui.active("ItemFeed/NewRecipes"));
    EXPECT_EQ(ui.spriteName("ItemFeed/NewRecipes/Items/Slot0/Icon"), "Rope");
    ItemUnlockManager::Instance().OnNewGame();
}
