/*
 * Drives the item catalogue through its real layout and checks what a player would see: filters,
 * pages, stars, silhouettes and the hint. The fixture supplies a small item table, starts a new
 * game with unlock rules on and loads the screen in open(). Tests then press controls by path
 * through UiDriver, change the obtained counts with obtain() and redraw with ShowPage(-1) before
 * they read the cells. The static state changed on the way is put back in TearDown.
 */
#include "ItemsFixture.h"

#include "core/Localization.h"
#include "game/GameComponents.h"
#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "items/ItemUnlockManager.h"
#include "hud/PanelCatalog.h"
#include "hud/PanelCatalogHint.h"
#include "player/MyPlayer.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "support/LanguageRestore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kPanel = "Catalog/Panel";

// Builds one item row; extra is pasted in as further attributes. Nothing is escaped, so the
// arguments must already be valid inside XML attributes.
std::string item(int id, const std::string& name, const char* type, const char* extra = "") {
    return "<item_template item_id=\"" + std::to_string(id) + "\" name=\"" + name +
           "\" slot=\"Inventory\" type=\"" + type + "\" max_stack=\"1\" " + extra + "/>";
}

/// 25 resources (the first with a base of 10, the last secret), weapons of every material in
/// id order, two foods.
std::string table() {
    // The ids run 1 to 25, 30 to 36 and 40 to 42, which makes 35 items. The page counts in the
    // tests below depend on these numbers.
    std::string items = item(1, "Tenner", "Resource", "cat_mult=\"10\"");
    for (int i = 2; i <= 24; ++i)
        items += item(i, "Res" + std::to_string(i), "Resource");
    items += item(25, "Hidden", "Resource", "secret=\"true\"");
    int id = 30;
    // BoneClub is the one name that starts with B, so it alone becomes a Sword and the weapon
    // filter has two types to gather. The ids run nearly against the material order, so a list
    // sorted by id alone would fail the ordering test.
    for (const char* n :
         {"ChitinSword", "IronAxe", "BoneClub", "WoodSword", "StoneAxe", "LeatherBow", "Magic"})
        items += item(id++, n, n[0] == 'B' ? "Sword" : "Axe");
    items += item(40, "Apple", "Food") + item(41, "Salt", "Ingredient") + item(42, "Plank", "Decor");
    return itemTable(items);
}

class CatalogScreen : public ::testing::Test {
protected:
    LanguageRestore language; // first, so it is put back after everything else
    void SetUp() override {
        RegisterGameComponents();
        engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
        env.provide("data/items", table());
        env.provide("data/recipes", "<recipe_templates/>");
        MyPlayer::NewGame();
        ItemUnlockManager::lastVersion = 1; // the catalogue runs with unlock rules on
        ItemUnlockManager::Instance().OnNewGame();
    }
    void TearDown() override {
        // Puts back the version first, then resets the manager and the player, so the counts
        // obtained here do not reach the next test.
        ItemUnlockManager::lastVersion = m_version;
        ItemUnlockManager::Instance().OnNewGame();
        MyPlayer::NewGame();
    }
    // ASSERT_* needs a function that returns void, hence the result in a member. A failure here
    // ends this helper, not the calling test.
    void open() {
        ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/catalog"), nullptr);
        screen = ui.find(kPanel)->getComponent<PanelCatalog>();
        ASSERT_NE(screen, nullptr);
        env.h.step();
    }
    void obtain(int id, int count) { ItemUnlockManager::Instance().Obtain(id, count); }
    static std::string path(const std::string& rest) { return std::string(kPanel) + "/" + rest; }
    // Converts an index within the page to the row and column in the object's name, with seven
    // cells a row: 8 gives Item_1_1, and 20, the last of a full page, gives Item_2_6.
    static std::string cell(int i) {
        return path("Grid/Item_" + std::to_string(i / 7) + "_" + std::to_string(i % 7));
    }
    std::vector<std::string> page() {
        std::vector<std::string> names;
        for (const ItemTemplate* t : screen->itemsSelect)
            names.push_back(t->itemName);
        return names;
    }
    // Counts the lit stars among the five of a cell. It does not check which ones are lit, just
    // how many.
    int stars(int i) {
        int n = 0;
        for (int s = 0; s < 5; ++s)
            n += ui.active(cell(i) + "/Stars/S" + std::to_string(s) + "/On") ? 1 : 0;
        return n;
    }

    ItemsHarness env;
    engine::UiDriver ui{env.h.engine()};
    PanelCatalog* screen = nullptr;

private:
    // Read while the fixture is constructed, before SetUp overwrites the static.
    int m_version = ItemUnlockManager::lastVersion;
};

} // namespace

TEST_F(CatalogScreen, CountsAndStarsFollowTheLevelThresholds) {
    const ItemTemplate* tenner = ParseObjects::instance().items()->GetTemplate("Tenner");
    // The table's cat_mult of 10 is the first threshold, and the later ones grow from it.
    const auto levels = ItemUnlockManager::GetLevels(*tenner);
    const std::vector<int> thresholds = {levels[0].countFrom, levels[1].countFrom, levels[2].countFrom,
                                         levels[3].countFrom, levels[4].countFrom};
    EXPECT_EQ(thresholds, (std::vector<int>{10, 50, 150, 500, 1000}));
    open();
    ASSERT_TRUE(ui.toggle(path("Filters/Other")));
    EXPECT_FALSE(ui.active(cell(0) + "/Stars")) << "never obtained";
    EXPECT_FALSE(ui.active(cell(0) + "/Count"));
    int had = 0;
    struct Case {
        int count, stars;
    };
    // The cases sit on each threshold, with 9 and 49 one short of the first two, so an off-by-one
    // in the comparison shows up.
    for (Case c :
         {Case{9, 0}, Case{10, 1}, Case{49, 1}, Case{50, 2}, Case{150, 3}, Case{500, 4}, Case{1000, 5}}) {
        SCOPED_TRACE(c.count);
        // Obtain adds to the total, so only the difference is passed: 9, then 1, 39, 1, 100, 350
        // and 500.
        obtain(1, c.count - had);
        had = c.count;
        screen->ShowPage(-1);
        EXPECT_EQ(stars(0), c.stars);
        EXPECT_TRUE(ui.active(cell(0) + "/Stars"));
        EXPECT_EQ(ui.text(cell(0) + "/Count"), std::to_string(c.count));
    }
}

TEST_F(CatalogScreen, PagesSecretItemsAndFilterResets) {
    open();
    // All is the filter on by default: 34 of the 35 items (the secret one hidden), 21 a page.
    EXPECT_EQ(screen->currentFilter, ItemInventoryType::All);
    EXPECT_EQ(screen->itemCountAll, 34);
    // maxPage is the index of the last page counted from 0: 34 items at 21 a page fill page 0 and
    // leave 13 for page 1. The page label on the screen counts from 1.
    EXPECT_EQ(screen->maxPage, 1);
    ASSERT_TRUE(ui.toggle(path("Filters/Other")));
    EXPECT_EQ(screen->itemCountAll, 24) << "the secret resource stays hidden";
    EXPECT_EQ(ui.text(path("Pages/Page")), "1");
    EXPECT_FALSE(ui.interactable(path("Pages/Prev")));
    ASSERT_TRUE(ui.click(path("Pages/Next")));
    EXPECT_EQ(ui.text(path("Pages/Page")), "2");
    // 24 items less the 21 of the first page.
    EXPECT_EQ(page().size(), 3u);
    EXPECT_FALSE(ui.interactable(path("Pages/Next")));
    EXPECT_TRUE(ui.active(cell(2)));
    EXPECT_FALSE(ui.active(cell(3))) << "the rest of the last page is hidden";

    // Never obtained: a silhouette that shows no hint. Obtained: it shows.
    obtain(25, 1);
    // -1 redraws the current page instead of going to another. The second page now holds items 22
    // to 25, so cell 1 is Res23, still not obtained, and cell 3 is the secret item.
    screen->ShowPage(-1);
    EXPECT_EQ(screen->itemCountAll, 25) << "a secret item shows once obtained";
    EXPECT_EQ(page().back(), "Hidden");
    auto* icon = ui.find(cell(1) + "/Icon")->getComponent<engine::UiImage>();
    EXPECT_EQ(icon->colour(), glm::vec4(0, 0, 0, 0.5f));
    ASSERT_TRUE(ui.click(cell(1)));
    EXPECT_FALSE(ui.active(path("Hint")));
    ASSERT_TRUE(ui.click(cell(3)));
    EXPECT_TRUE(ui.active(path("Hint")));
    EXPECT_EQ(ui.text(path("Hint/Name")),
              ParseObjects::instance().items()->GetTemplate("Hidden")->GetNameLocalization());

    // Another filter starts at page 0; reopening the tab goes back to the default filter.
    ASSERT_TRUE(ui.toggle(path("Filters/Food")));
    // The food filter takes in the Ingredient type as well, which is why Salt is listed.
    EXPECT_EQ(page(), (std::vector<std::string>{"Apple", "Salt"}));
    EXPECT_EQ(ui.text(path("Pages/Page")), "1");
    EXPECT_FALSE(ui.active(cell(2)));
    ASSERT_TRUE(ui.toggle(path("Filters/Eggs")));
    EXPECT_EQ(screen->maxPage, -1) << "an empty filter has no page";
    EXPECT_FALSE(ui.interactable(path("Pages/Next")));
    EXPECT_EQ(ui.text(path("Pages/Page")), "1");
    // Switching the panel off and on stands for closing and reopening the tab; the step lets the
    // screen update before it is read.
    ui.find(kPanel)->setActive(false);
    ui.find(kPanel)->setActive(true);
    env.h.step();
    EXPECT_EQ(screen->currentFilter, ItemInventoryType::All);
    EXPECT_EQ(screen->currentPage, 0);
    EXPECT_FALSE(ui.active(path("Hint")));
}

TEST_F(CatalogScreen, WeaponsAreOrderedByMaterialWithinThePage) {
    open();
    ASSERT_TRUE(ui.toggle(path("Filters/Weapon")));
    // By material weight the order is Stone and Magic at 0, Wood and Leather at 1, Bone at 2, Iron
    // at 3 and Chitin at 4. Items of equal weight stay in id order, so StoneAxe (34) precedes
    // Magic (36).
    EXPECT_EQ(page(), (std::vector<std::string>{"StoneAxe", "Magic", "WoodSword", "LeatherBow", "BoneClub",
                                                "IronAxe", "ChitinSword"}));
    EXPECT_EQ(PanelCatalog::BuildCategories().at(ItemInventoryType::Other).size(), 3u)
        << "decor only under All";
}

TEST_F(CatalogScreen, TheHintShowsTheNextLevelBesideThePressedCell) {
    // A short text of its own makes the expected hint line independent of the game's wording.
    env.provide("data/system/Localization", "key,EN,RU\n#NextLevel,Next: {0},x\n");
    Localization::instance().SetLanguage("EN", false);
    open();
    ASSERT_TRUE(ui.toggle(path("Filters/Other")));
    // 60 lies between the second threshold, 50, and the third, 150. So two stars are lit and the
    // next level reads 60/150.
    obtain(1, 60);
    screen->ShowPage(-1);
    // Left of the screen's centre it opens to the right of the cell.
    ASSERT_TRUE(ui.click(cell(0))) << ui.lastError();
    auto* hint = ui.find(path("Hint"))->getComponent<PanelCatalogHint>();
    auto* rect = engine::RectTransform::of(hint->gameObject());
    EXPECT_EQ(rect->pivot().x, PanelCatalogHint::kPivotRight);
    // The hint is placed at the cell's own x; the side it opens to comes from the pivot alone.
    EXPECT_NEAR(hint->transform().position().x, ui.find(cell(0))->transform().position().x, 1e-3f);
    EXPECT_EQ(ui.text(path("Hint/Next")), "Next: 60/150");
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(ui.active(path("Hint/Stars/S" + std::to_string(s) + "/On")), s < 2) << s;
    EXPECT_FALSE(ui.active(path("Hint/NextDesc"))) << "level 3 carries no text";
    ASSERT_TRUE(ui.click(path("Hint")));
    EXPECT_FALSE(ui.active(path("Hint")));

    // Right of the centre it opens to the cell's left.
    obtain(7, 1);
    // Item 7 is in cell 6, the last column of the first row, and so right of the centre.
    screen->ShowPage(-1);
    ASSERT_TRUE(ui.click(cell(6)));
    EXPECT_EQ(rect->pivot().x, PanelCatalogHint::kPivotLeft);
}

TEST_F(CatalogScreen, AShortFirstPageAndAGridSmallerThanARowShowOnlyTheirItems) {
    // Replaces the fixture's table before the screen is loaded, so two items are all it has to
    // show.
    env.provide("data/items", itemTable(item(1, "Apple", "Food") + item(2, "Salt", "Ingredient")));
    open();
    EXPECT_TRUE(ui.active(cell(1)));
    EXPECT_FALSE(ui.active(cell(2))) << "a short page shows only its items";
    // A page smaller than one row of the grid still gets a cell height, and a sane one.
    ui.find(kPanel)->setActive(false);
    // The grid size is changed while the panel is off, so that switching it on again lays the
    // cells out with the new numbers. A page then holds three cells and the two items still fit on
    // page 0.
    screen->rows = 1;
    screen->columns = 3;
    ui.find(kPanel)->setActive(true);
    env.h.step();
    auto* grid = ui.find(path("Grid"))->getComponent<engine::GridLayoutGroup>();
    EXPECT_GT(grid->cellSize.y, 0.0f);
    EXPECT_LT(grid->cellSize.y, 1000.0f);
    EXPECT_EQ(screen->maxPage, 0);
}

TEST_F(CatalogScreen, AHintWithALevelListShowsEveryThreshold) {
    // A minimal layout with a levelsPanel, one row per level. Each row's text sits in a child, and
    // reading the row by its own path finds it.
    const char* layout = R"(<Layout><Object name="Levels">
        <Canvas scaleMode="ScaleWithScreenSize" referenceResolution="1280 720"/>
        <Object name="Hint" size="300 300">
          <PanelCatalogHint nameText="Name" levelsPanel="List"/>
          <Object name="Name"><Text/></Object>
          <Object name="List">
            <Object name="L0"><Object name="T"><Text/></Object></Object>
            <Object name="L1"><Object name="T"><Text/></Object></Object>
            <Object name="L2"><Object name="T"><Text/></Object></Object>
            <Object name="L3"><Object name="T"><Text/></Object></Object>
            <Object name="L4"><Object name="T"><Text/></Object></Object>
          </Object>
        </Object></Object></Layout>)";
    ASSERT_NE(engine::UiLayout::loadFromString(env.h.engine(), layout), nullptr);
    auto* hint = ui.find("Levels/Hint")->getComponent<PanelCatalogHint>();
    // The hook is static, so it is set just for the call to Show and cleared straight after;
    // otherwise later tests would see this shop.
    ItemUnlockManager::shopHasItem = [](std::string_view name) { return name == "Tenner"; };
    hint->Show(ParseObjects::instance().items()->GetTemplate("Tenner"), 100, 100);
    ItemUnlockManager::shopHasItem = nullptr;
    EXPECT_EQ(ui.text("Levels/Hint/List/L0"), "10: " + Localization::GetText("#UnlockCatLevel1"));
    // The last level has a threshold but no text in this setup, so the line ends after the colon.
    EXPECT_EQ(ui.text("Levels/Hint/List/L4"), "1000: ");
}
