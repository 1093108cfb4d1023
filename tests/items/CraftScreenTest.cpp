/*
 * Runs the crafting screen from its real layout: tabs and pages, station recipes, crafting,
 * jumping to a recipe, locked recipes and the buy dialog. The fixture starts a new game with every
 * recipe open, and open() loads the screen and steps once. Tests press controls by path, then
 * compare the controls with the screen's own state and with the player's items. Since the player's
 * stacks are read when the screen is shown, items are added before open() where the first view
 * matters. Two plain tests at the side check static helpers without a screen.
 */
#include "ItemsFixture.h"

#include "core/Localization.h"
#include "game/GameComponents.h"
#include "items/Balance.h"
#include "base/ItemCollection.h"
#include "items/ItemScreenActions.h"
#include "base/ItemTemplate.h"
#include "items/ItemUnlockManager.h"
#include "hud/PanelCraft.h"
#include "hud/PanelCraftBuyItem.h"
#include "hud/PanelCraftIngredients.h"
#include "hud/PanelCraftPage.h"
#include "hud/PanelCraftRecipe.h"
#include "items/RecipeCollection.h"
#include "items/RecipeTemplate.h"
#include "player/MyPlayer.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "support/LanguageRestore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kPanel = "Craft/Panel";

class CraftScreen : public ::testing::Test {
protected:
    LanguageRestore language; // first, so it is put back after everything else
    void SetUp() override {
        RegisterGameComponents();
        engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
        MyPlayer::NewGame();
        // With all recipes open the listed counts depend on the recipe data alone. The test of
        // locked recipes sets 1 instead before it opens the screen.
        ItemUnlockManager::lastVersion = 0; // a save of version 0: every recipe open
    }
    void TearDown() override {
        ItemUnlockManager::lastVersion = m_version;
        MyPlayer::NewGame();
    }
    // May be called more than once in a test; each call loads a new layout and points screen at
    // it, so an earlier screen has to be destroyed first.
    void open() {
        ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/craft"), nullptr);
        screen = ui.find(kPanel)->getComponent<PanelCraft>();
        ASSERT_NE(screen, nullptr);
        env.h.step();
    }
    static std::string path(const std::string& rest) { return std::string(kPanel) + "/" + rest; }
    // The page on view right now. It changes with tabs and paging, so the result should not be
    // kept across a click.
    PanelCraftPage* shown() { return screen->craftRecipe->currentPage; }
    std::vector<std::string> listed() {
        std::vector<std::string> names;
        for (const RecipeTemplate* r : shown()->selectItems)
            names.push_back(r->recipe_name);
        return names;
    }
    bool lists(const char* name) {
        const auto names = listed();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    int held(const char* name) { return MyPlayer::instance().items.GetItemCountByTemplateId(name); }

    ItemsHarness env;
    engine::UiDriver ui{env.h.engine()};
    PanelCraft* screen = nullptr;

private:
    // Taken before SetUp changes the static, so TearDown can restore it.
    int m_version = ItemUnlockManager::lastVersion;
};

} // namespace

TEST_F(CraftScreen, TabsAndPagesListTheCategoryByHandInPagesOfTwenty) {
    open();
    // The key is the category's name followed by the page index from 0, so Buildings1 is the
    // second page of Buildings.
    EXPECT_EQ(screen->craftRecipe->key, "Resources0");
    EXPECT_TRUE(lists("Rope"));

    ASSERT_TRUE(ui.toggle(path("Tabs/Tab2"))) << ui.lastError();
    EXPECT_EQ(screen->craftRecipe->key, "Buildings0");
    EXPECT_EQ(listed().size(), 20u);
    // Counts the whole category while listed() covers one page: 24 recipes give 20 here and 4 on
    // the next page.
    EXPECT_EQ(shown()->unlockedCount, 24);
    EXPECT_TRUE(ui.interactable(path("Next")));
    EXPECT_FALSE(ui.interactable(path("Prev")));
    EXPECT_TRUE(ui.active(path("Grid/Buildings0")));
    ASSERT_TRUE(ui.click(path("Next")));
    EXPECT_EQ(screen->craftRecipe->key, "Buildings1");
    EXPECT_EQ(listed().size(), 4u);
    EXPECT_FALSE(ui.interactable(path("Next")));
    EXPECT_FALSE(ui.active(path("Grid/Buildings0"))) << "one page shows at a time";
    EXPECT_FALSE(ui.active(path("Grid/Buildings1/Slot4/Hint"))) << "no hint cell without unlock rules";

    // Tools and clothes are ordered by material, then by the product's id.
    ASSERT_TRUE(ui.toggle(path("Tabs/Tab1")));
    const auto weapons = listed();
    ASSERT_GE(weapons.size(), 3u);
    // Bone has weight 2 in MaterialWeight, while CrystallSword has 0 and sorts towards the front.
    // IronAxe would weigh 3 and follow BoneHammer, but it is not listed by hand.
    EXPECT_EQ(weapons.back(), "BoneHammer");
    EXPECT_FALSE(lists("IronAxe")) << "made only at its station";
    EXPECT_TRUE(lists("CrystallSword")) << "listed by hand; selecting it names the station";
}

TEST_F(CraftScreen, AStationListsOnlyItsRecipesAndTheOvenAlsoTheFireRecipes) {
    open();
    struct Case {
        const char* place;
        bool meat, bread, torch;
    };
    // Three foods or goods are enough to tell the places apart: meat needs any fire, bread needs
    // the oven, and the torch is made by hand. The last case is crafting without a station.
    for (Case c : {Case{"Oven", true, true, false}, Case{"Firecamp", true, false, false},
                   Case{"", false, false, true}}) {
        SCOPED_TRACE(c.place);
        // Changing the place goes back to the Resources tab, so each case has to press Tab4 again
        // before it reads the list.
        screen->SetCraftPlace(c.place);
        EXPECT_EQ(screen->selectType, "Resources");
        ASSERT_TRUE(ui.toggle(path("Tabs/Tab4")));
        EXPECT_EQ(lists("CookedMeat"), c.meat);
        EXPECT_EQ(lists("Bread"), c.bread);
        EXPECT_EQ(lists("Torch"), c.torch);
        EXPECT_EQ(ui.active(path("Station")), std::string(c.place) != "");
    }
}

TEST_F(CraftScreen, CraftingThreeRopesChangesTheStacksAndTheScreen) {
    // 16 leaves at 5 a rope allow three ropes and leave one over.
    MyPlayer::instance().AddItem("Leaf", 16, true);
    open();
    // Showing a page selects its first recipe.
    ASSERT_EQ(screen->craftIngredients->selectRecipe->recipe_name, "Rope");
    EXPECT_EQ(ui.text(path("View/Ingredients/List/Item_0/Count")), "16/5");
    // The amount starts at 1, so two presses make it 3.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(ui.click(path("View/Ingredients/Multiply/Add"))) << ui.lastError();
    EXPECT_FALSE(ui.interactable(path("View/Ingredients/Multiply/Add"))) << "a fourth would need 20 leaves";
    ASSERT_TRUE(ui.click(path("View/Ingredients/Craft")));
    EXPECT_EQ(held("Rope"), 3);
    EXPECT_EQ(held("Leaf"), 1);
    EXPECT_EQ(ui.text(path("Grid/Resources0/Slot0/Count")), "3");
    EXPECT_EQ(ui.text(path("View/Card/Count")), "3");
    // The amount stays at 3 after crafting, so the row still asks for 15 leaves with one left, and
    // crafting is no longer possible.
    EXPECT_EQ(ui.text(path("View/Ingredients/List/Item_0/Count")), "1/15");
    EXPECT_FALSE(ui.interactable(path("View/Ingredients/Craft")));
}

TEST_F(CraftScreen, FindingARecipeJumpsToItsTabAndPageOrShowsTheItem) {
    open();
    // A station recipe selected by hand names its station and offers no ingredients.
    ASSERT_TRUE(ui.toggle(path("Tabs/Tab1")));
    const auto names = listed();
    // The position in the list is also the slot number on the page, which gives the path to press.
    // It holds as long as the sword is on the first page.
    const int crystal = int(std::find(names.begin(), names.end(), "CrystallSword") - names.begin());
    ASSERT_TRUE(ui.toggle(path("Grid/Weapon0/Slot" + std::to_string(crystal))));
    // No recipe is selected although a slot is pressed; the info view takes the place of the
    // ingredients.
    EXPECT_EQ(screen->craftIngredients->selectRecipe, nullptr);
    EXPECT_TRUE(ui.active(path("View/Info")));

    auto items = ParseObjects::instance().items();
    // Called while the weapons tab is open, so the screen has to change tab, page and selection to
    // reach the roof.
    screen->FindRecipe(items->GetTemplate("WoodRoof"));
    EXPECT_EQ(screen->selectType, "Buildings");
    EXPECT_TRUE(ui.isOn(path("Tabs/Tab2")));
    ASSERT_NE(screen->craftIngredients->selectRecipe, nullptr);
    EXPECT_EQ(screen->craftIngredients->selectRecipe->recipe_name, "WoodRoof");

    screen->FindRecipe(items->GetTemplate("Leaf"));
    EXPECT_EQ(screen->craftIngredients->selectRecipe, nullptr) << "a raw material has no recipe";
    EXPECT_EQ(ui.text(path("View/Info/Text")), items->GetTemplate("Leaf")->GetInfoLocalization());

    // The ingredient row of a recipe jumps the same way.
    screen->FindRecipe(items->GetTemplate("StoneAxe"));
    // The third ingredient of StoneAxe is Rope, which belongs to another tab. Pressing the row
    // therefore changes the tab as well as the recipe.
    ASSERT_TRUE(ui.click(path("View/Ingredients/List/Item_2")));
    EXPECT_EQ(screen->craftIngredients->selectRecipe->recipe_name, "Rope");
    EXPECT_EQ(screen->selectType, "Resources");
}

TEST(CraftListing, MaterialWeightsTakeTheLastMatchingWord) {
    struct Case {
        const char* name;
        int weight;
    };
    // Stone gives 0, and so do Crystall and Cloth, so the three sort together by product id.
    // Leather shares 1 with Wood in the same way.
    for (Case c :
         {Case{"StoneAxe", 0}, Case{"LeatherBoots", 1}, Case{"WoodSword", 1}, Case{"BoneHammer", 2},
          Case{"IronSword", 3}, Case{"ChitinArmor", 4}, Case{"CrystallSword", 0}, Case{"ClothArmor", 0}})
        EXPECT_EQ(PanelCraftRecipe::MaterialWeight(c.name), c.weight) << c.name;
}

TEST_F(CraftScreen, WithUnlockRulesLockedRecipesLeaveAHintCellThatCountsThem) {
    ItemUnlockManager::lastVersion = 1;
    // Only the two texts of the hint, so that other tests still see bare keys.
    env.provide("data/system/Localization",
                "key,EN,RU\n#UnlockCraftHint,Find more,x\n#Unlocked,Open: {0},x\n");
    Localization::instance().SetLanguage("EN", false);
    open();
    // By hand, Resources has two recipes in all. How many of them are open is not fixed here; it
    // is read from the page and used below.
    EXPECT_EQ(shown()->unlockedCount + shown()->lockedCount, 2);
    // Hides the fixture's open() for the rest of this test.
    const int open = shown()->unlockedCount;
    // The hint takes the slot right after the open recipes: with one open that is Slot1, and the
    // text ends in "1/2".
    const std::string hint = path("Grid/Resources0/Slot" + std::to_string(open));
    EXPECT_TRUE(ui.active(hint + "/Hint"));
    ASSERT_TRUE(ui.toggle(hint)) << ui.lastError();
    EXPECT_EQ(screen->craftIngredients->selectRecipe, nullptr);
    EXPECT_TRUE(ui.active(path("View/Info/Hint")));
    const std::string text = ui.text(path("View/Info/Text"));
    // The two texts are joined by a line break, and the placeholder is replaced by open recipes
    // over all recipes.
    EXPECT_EQ(text, "Find more\nOpen: " + std::to_string(open) + "/2");
}

namespace {

/// A shop that sells leaves in tens and pays them straight out.
struct LeafShop : ItemScreenActions {
    // One entry per call that does something, newest last, so back() tells what the latest click
    // caused.
    std::vector<std::string> calls;
    bool ShopHasItem(std::string_view item) const override { return item == "Leaf"; }
    std::optional<ShopItemOffer> ShopOfferFor(std::string_view item) const override {
        // No offer is a normal answer: it stands for an item that the shop does not sell.
        if (item != "Leaf") return std::nullopt;
        ShopItemOffer offer;
        offer.id = "LeafPack";
        offer.count = 10;
        offer.cost = 25;
        offer.description = "Ten leaves";
        return offer;
    }
    void BuyShopItem(const ShopItemOffer& offer, std::string_view place) override {
        calls.push_back("buy " + offer.id + " at " + std::string(place));
        // Gold is taken and the leaves are added before this returns, so the result can be checked
        // right after the click. The price is not compared with the gold here; the dialog's
        // buttons decide whether a purchase can be made.
        Balance::golds(Balance::golds() - offer.cost);
        MyPlayer::instance().AddItem("Leaf", offer.count, true);
    }
    void OpenCoinShop() override { calls.push_back("coins"); }
};

} // namespace

TEST_F(CraftScreen, TheBuyDialogOffersTheShopsEntryForGoldOrTheWayToMoreGold) {
    LeafShop shop;
    // Installed by address, and so uninstalled at the end of the test while shop still exists.
    ItemScreenActions::Install(&shop);
    const std::string dialog = path("BuyItem");
    const std::string box = dialog + "/Box/";
    struct Case {
        float gold;
        bool affordable;
    };
    // 25 is exactly the price and must be enough; 24.5 falls just short, so rounding it up to 25
    // would show the wrong button.
    for (Case c : {Case{25, true}, Case{24.5f, false}}) {
        SCOPED_TRACE(c.gold);
        // Clears the leaves bought in the previous case. The gold is set afterwards, since a new
        // game would replace it.
        MyPlayer::NewGame();
        Balance::golds(c.gold);
        open();
        EXPECT_FALSE(ui.active(dialog));
        ASSERT_EQ(screen->craftIngredients->selectRecipe->recipe_name, "Rope");
        ASSERT_TRUE(ui.click(path("View/Ingredients/List/Item_0/Buy"))) << ui.lastError();
        ASSERT_TRUE(ui.active(dialog));
        // The dialog shows the size of the pack, not the number of leaves that the recipe lacks.
        EXPECT_EQ(ui.text(box + "Count"), "x 10");
        EXPECT_EQ(ui.text(box + "Cost"), "25");
        EXPECT_EQ(ui.text(box + "Info"), "Ten leaves");
        EXPECT_EQ(ui.active(box + "Buy"), c.affordable);
        EXPECT_EQ(ui.active(box + "AddGold"), !c.affordable);
        EXPECT_EQ(ui.active(box + "MoreGold"), !c.affordable);
        if (c.affordable) {
            ASSERT_TRUE(ui.click(box + "Buy")) << ui.lastError();
            EXPECT_EQ(shop.calls.back(), "buy LeafPack at Craft");
            EXPECT_EQ(held("Leaf"), 10);
            // The row had no leaves before; ten arrive against the five needed, so crafting
            // becomes possible without reopening the screen.
            EXPECT_EQ(ui.text(path("View/Ingredients/List/Item_0/Count")), "10/5")
                << "the screen is refreshed";
            EXPECT_TRUE(ui.interactable(path("View/Ingredients/Craft")));
        } else {
            ASSERT_TRUE(ui.click(box + "AddGold")) << ui.lastError();
            EXPECT_EQ(shop.calls.back(), "coins");
            EXPECT_EQ(held("Leaf"), 0);
        }
        // Both buttons close the dialog, whether or not anything was bought.
        EXPECT_FALSE(ui.active(dialog));
        engine::GameObject* root = ui.find("Craft");
        // Removes this case's screen before open() loads another under the same name; with both
        // present, a path would not tell them apart.
        env.h->destroy(root);
        env.h.step();
    }
    // Items the shop does not sell offer no buy button; a rope is not sold.
    open();
    // Its third ingredient is the rope, and the card shows the axe itself; LeafShop sells neither.
    screen->FindRecipe(ParseObjects::instance().items()->GetTemplate("StoneAxe"));
    EXPECT_FALSE(ui.interactable(path("View/Ingredients/List/Item_2/Buy")));
    EXPECT_FALSE(ui.interactable(path("View/Card/Buy")));
    ItemScreenActions::Install(nullptr);
}

TEST(CraftBuyItem, TheCostIsShownInItsShortestForm) {
    struct Case {
        float cost;
        const char* text;
    };
    // Whole prices have no decimals, and 0.1f reads "0.1" rather than the longer decimal value it
    // really holds. For 1e7 the exponent form is chosen because its five characters are fewer than
    // the eight of 10000000.
    for (Case c : {Case{25, "25"}, Case{2.5f, "2.5"}, Case{0.1f, "0.1"}, Case{1e7f, "1e+07"}, Case{0, "0"}})
        EXPECT_EQ(PanelCraftBuyItem::CostText(c.cost), c.text) << c.cost;
}
