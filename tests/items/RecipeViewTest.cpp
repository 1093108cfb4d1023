/*
 * Tests the recipe card, the ingredient list with its multiplier, and the item info panel, all
 * loaded from one layout. A fake craft screen links them: it passes on redraws to the card and the
 * list, and records requests to find a recipe or buy an item. Tests give the player items, show a
 * recipe and press buttons, then compare widgets, holdings and messages. The player, the scene and
 * the data registry are shared state, set up before each test and restored after it.
 */
#include "ItemsFixture.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/WorldEvents.h"
#include "game/GameComponents.h"
#include "hud/CraftScreenLink.h"
#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "hud/PanelCraftInfo.h"
#include "hud/PanelCraftIngredientTemplate.h"
#include "hud/PanelCraftIngredients.h"
#include "hud/PanelCraftRecipeInfo.h"
#include "items/RecipeCollection.h"
#include "items/RecipeTemplate.h"
#include "player/MyPlayer.h"
#include "base/PlayerScene.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kView = "RecipeView/Panel";

// Plays the screen around the panels. Both pointers have to be set before a panel asks for a page
// update, because UpdatePage uses them unchecked.
struct FakeCraft : CraftScreenLink {
    PanelCraftIngredients* ingredients = nullptr;
    PanelCraftRecipeInfo* card = nullptr;
    std::vector<std::string> found, bought;
    // Refreshes the held count on the card and the multiplier in the list, both of which change
    // when something has been crafted.
    void UpdatePage() override {
        card->UpdateCount();
        ingredients->UpdateMultiply();
    }
    void FindRecipe(const ItemTemplate* item) override { found.push_back(item->itemName); }
    void BuyItem(const char* name, int count) override {
        bought.push_back(name + std::string(" x") + std::to_string(count));
    }
};

// A scene whose water state the test sets by hand; the crafting code asks it whether the player is
// in water.
struct Water : PlayerScene {
    bool in = false;
    bool InWater() const override { return in; }
};

class RecipeView : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
        MyPlayer::NewGame();
        // The scene object belongs to this fixture, so TearDown installs null before it is
        // destroyed.
        PlayerScene::Install(&water);
        Events::instance().AddListener(this, &RecipeView::toast);
        ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/recipe_view"), nullptr);
        ingredients = ui.find(path("Ingredients"))->getComponent<PanelCraftIngredients>();
        card = ui.find(path("Card"))->getComponent<PanelCraftRecipeInfo>();
        ASSERT_TRUE(ingredients && card);
        craft.ingredients = ingredients;
        craft.card = card;
        // The list and the card each hold their own link to the craft screen, so both must be set.
        ingredients->craft = &craft;
        card->panelBuyItem = &craft;
        env.h.step();
    }
    void TearDown() override {
        Events::instance().RemoveListener(this, &RecipeView::toast);
        PlayerScene::Install(nullptr);
        MyPlayer::NewGame();
    }
    void toast(const EventSystemMsg& e) { toasts.push_back(e.msg); }
    void show(const char* recipeName) {
        // The registry owns the recipe; this raw pointer is good only until the tables are
        // cleared, so a test that clears them has to call show again afterwards.
        recipe = ParseObjects::instance().recipes()->GetRecipe(recipeName);
        ASSERT_NE(recipe, nullptr);
        card->Show(recipe);
        ingredients->SetTemplate(recipe);
    }
    static std::string path(const std::string& rest) { return std::string(kView) + "/" + rest; }
    static std::string row(int i) { return path("Ingredients/List/Item_" + std::to_string(i)); }
    int held(const char* name) { return MyPlayer::instance().items.GetItemCountByTemplateId(name); }
    void give(const char* name, int count) { MyPlayer::instance().AddItem(name, count, true); }
    // Tells a shortage by comparing the count's colour with the panel's own constant, so a change
    // of shade won't break the tests.
    bool red(int i) {
        return ui.find(row(i) + "/Count")->getComponent<engine::Text>()->colour() ==
               PanelCraftIngredientTemplate::kShort;
    }
    // The four button states as one value, so that a case can state them together and one
    // comparison covers them.
    struct Buttons {
        bool craft, add, dec, max;
        bool operator==(const Buttons&) const = default;
    };
    Buttons buttons() {
        return {ui.interactable(path("Ingredients/Craft")), ui.interactable(path("Ingredients/Multiply/Add")),
                ui.interactable(path("Ingredients/Multiply/Dec")),
                ui.interactable(path("Ingredients/Multiply/Max"))};
    }

    ItemsHarness env;
    engine::UiDriver ui{env.h.engine()};
    FakeCraft craft;
    Water water;
    PanelCraftIngredients* ingredients = nullptr;
    PanelCraftRecipeInfo* card = nullptr;
    const RecipeTemplate* recipe = nullptr;
    std::vector<std::string> toasts;
};

} // namespace

TEST_F(RecipeView, RowsShowHeldOverNeededAndTheMultiplierFollowsTheHoldings) {
    struct Case {
        int sticks, rocks, ropes;
        Buttons afterShow;
        int maxMultiply;
    };
    // One stone axe takes 1 stick, 2 rocks and 1 rope. With 5, 12 and 5 held, the rocks would do
    // for 6, but sticks and ropes stop at 5. With 1, 2 and 1 a single axe can be made, so Craft is
    // on while Add and Max are off.
    for (Case c :
         {Case{0, 0, 0, {false, false, false, false}, 1}, Case{1, 2, 1, {true, false, false, false}, 1},
          Case{5, 12, 5, {true, true, false, true}, 5}}) {
        SCOPED_TRACE(c.sticks);
        // Empties the holdings first, as the counts of a case are totals and not additions.
        MyPlayer::NewGame();
        if (c.sticks) give("Stick", c.sticks);
        if (c.rocks) give("Rock", c.rocks);
        if (c.ropes) give("Rope", c.ropes);
        show("StoneAxe");
        EXPECT_EQ(buttons(), c.afterShow);
        EXPECT_EQ(ui.text(row(1) + "/Count"), std::to_string(c.rocks) + "/2");
        EXPECT_EQ(red(1), c.rocks < 2);
        // Max is clicked even where it is disabled; the click is then allowed to fail, and the
        // multiplier has to stay at 1.
        ASSERT_TRUE(ui.click(path("Ingredients/Multiply/Max")) || !c.afterShow.max);
        EXPECT_EQ(ingredients->multiply, c.maxMultiply);
        EXPECT_EQ(ui.text(path("Ingredients/Multiply/Count")), std::to_string(c.maxMultiply));
        // The needed amount is scaled by the multiplier while the held amount is not: the last
        // case reads 12/10.
        EXPECT_EQ(ui.text(row(1) + "/Count"),
                  std::to_string(c.rocks) + "/" + std::to_string(2 * c.maxMultiply));
    }
    EXPECT_EQ(ui.spriteName(row(2) + "/Icon"), "Rope");
    EXPECT_FALSE(ui.active(path("Ingredients/List/Item_3"))) << "three ingredients, three rows";

    // The shorter recipe after it hides the surplus rows and starts from one again.
    show("Rope");
    // The last case left the multiplier at 5, so this shows that a new recipe resets it.
    EXPECT_EQ(ingredients->multiply, 1);
    EXPECT_TRUE(ui.active(row(0)));
    EXPECT_FALSE(ui.active(row(1)));
}

TEST_F(RecipeView, CraftingSpendsTheMultiplierTimesEachIngredientAndKeepsTheMultiplier) {
    give("Stick", 7);
    give("Rock", 14);
    give("Rope", 6);
    show("StoneAxe");
    // Two presses take the multiplier from 1 to 3.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(ui.click(path("Ingredients/Multiply/Add")));
    ASSERT_TRUE(ui.click(path("Ingredients/Craft"))) << ui.lastError();
    // Three axes cost 3 sticks, 6 rocks and 3 ropes: 7 - 3 = 4, 14 - 6 = 8 and 6 - 3 = 3.
    EXPECT_EQ(held("Stick"), 4);
    EXPECT_EQ(held("Rock"), 8);
    EXPECT_EQ(held("Rope"), 3);
    EXPECT_EQ(held("StoneAxe"), 3);
    EXPECT_EQ(ingredients->multiply, 3);
    EXPECT_EQ(ui.text(path("Card/Count")), "3");
    EXPECT_TRUE(ui.interactable(path("Ingredients/Craft")));
    // The second round of three leaves 1 stick, 2 rocks and no rope. The multiplier still stands
    // at 3, so the button goes dark and the stick row reads 1/3.
    ASSERT_TRUE(ui.click(path("Ingredients/Craft")));
    EXPECT_EQ(held("StoneAxe"), 6);
    EXPECT_FALSE(ui.interactable(path("Ingredients/Craft"))) << "three more no longer fit";
    EXPECT_EQ(ui.text(row(0) + "/Count"), "1/3");
    EXPECT_TRUE(red(0));
}

TEST_F(RecipeView, CraftRechecksTheIngredientsAndRefusesInWaterOutsideTheAxeStep) {
    give("Leaf", 10);
    show("Rope");
    ASSERT_TRUE(ui.interactable(path("Ingredients/Craft")));

    // Leaves gone since the button was drawn: nothing is made.
    MyPlayer::instance().DeleteItem("Leaf", 8);
    // Calls the handler directly, and it must count the leaves itself instead of relying on the
    // state the button was drawn with. The refusal also redraws the button as disabled.
    ingredients->BtnCraft();
    EXPECT_EQ(held("Rope"), 0);
    EXPECT_EQ(held("Leaf"), 2);
    EXPECT_FALSE(ui.interactable(path("Ingredients/Craft")));

    give("Leaf", 8);
    // Reads the holdings again, so that the button is enabled for the click below.
    ingredients->UpdateValue();
    water.in = true;
    // Water doesn't disable the button: the click goes through, and the handler refuses with a
    // message and spends nothing.
    ASSERT_TRUE(ui.click(path("Ingredients/Craft")));
    EXPECT_EQ(held("Rope"), 0);
    EXPECT_EQ(toasts, (std::vector<std::string>{Localization::GetText("#CannotDoItHere")}));

    // The player is still in water; the tutorial step alone lifts the refusal, so that the
    // tutorial can't get stuck there.
    MyPlayer::instance().tutorial.TutorialStep = TutorialManager::CraftAxe;
    ASSERT_TRUE(ui.click(path("Ingredients/Craft")));
    EXPECT_EQ(held("Rope"), 1);
}

TEST_F(RecipeView, ARecipeWithoutIngredientsStopsTheMultiplierAtItsTop) {
    env.provide("data/recipes", R"(<recipe_templates>
        <recipe_template name="Stick" product_item_count="2" type_tabs="Resources" craft_place="" />
        </recipe_templates>)");
    // The supplied text is used on the next read, so tables that are already loaded have to be
    // dropped before show asks for the recipe.
    ParseObjects::instance().clearAll();
    show("Stick");
    // With no ingredients the holdings set no limit, and Max goes straight to the fixed upper
    // bound.
    ASSERT_TRUE(ui.click(path("Ingredients/Multiply/Max")));
    EXPECT_EQ(ingredients->multiply, PanelCraftIngredients::kMaxMultiply);
    EXPECT_FALSE(ui.interactable(path("Ingredients/Multiply/Add")));
    EXPECT_EQ(ui.text(path("Ingredients/Multiply/Count")), "65534");
    // Calls the handler past the disabled button: the bound must hold in the handler too, not just
    // in the widget.
    ingredients->BtnMultiplyAdd();
    EXPECT_EQ(ingredients->multiply, PanelCraftIngredients::kMaxMultiply) << "no wrap to negative";
}

TEST_F(RecipeView, CardTextsRowJumpsAndTheInfoPanel) {
    give("Rock", 1);
    show("StoneAxe");
    const ItemTemplate* axe = ParseObjects::instance().items()->GetTemplate("StoneAxe");
    EXPECT_EQ(ui.text(path("Card/Name")), axe->GetNameLocalization());
    // The card joins the stats and durability texts into one label, in this order.
    EXPECT_EQ(ui.text(path("Card/Text")), axe->GetStatsLocalization() + axe->GetDurabilityLocalization());
    EXPECT_FALSE(ui.active(path("Card/Count"))) << "none held";
    EXPECT_FALSE(ui.interactable(path("Card/Buy"))) << "the shop sells nothing yet";

    // Tapping an ingredient row asks the craft screen for the recipe of that ingredient; row 1 of
    // the stone axe is Rock.
    ASSERT_TRUE(ui.click(row(1)));
    EXPECT_EQ(craft.found, (std::vector<std::string>{"Rock"}));

    // Same item twice: a crafted item's info closes, a raw one's stays.
    PanelCraftInfo* info = ui.find(path("Info"))->getComponent<PanelCraftInfo>();
    const ItemTemplate* rock = ParseObjects::instance().items()->GetTemplate("Rock");
    // The axe can be crafted and rock is a raw material; showing the same item twice closes the
    // panel for the first and leaves it open for the second.
    for (auto [item, staysOpen] : {std::pair{axe, false}, std::pair{rock, true}}) {
        info->Show(item);
        EXPECT_TRUE(ui.active(path("Info")));
        EXPECT_EQ(ui.text(path("Info/Text")), item->GetInfoLocalization());
        info->Show(item);
        EXPECT_EQ(ui.active(path("Info")), staysOpen) << item->itemName;
        // Closes the panel in either case, so the next item starts from a hidden one.
        info->Hide();
    }
}
