// The item screens drawn through a real GL context into a window and captured. Needs a display
// (CTest runs these under xvfb-run); without one they skip. The pictures are written to
// "item-screens/" under the working folder for a person to look at.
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
#include "items/RecipeCollection.h"
#include "items/RecipeTemplate.h"
#include "player/MyPlayer.h"
#include "world/ResourceObject.h"

#include "engine/objects/GameObject.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"

#include "support/LanguageRestore.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The window, the interface and the expected picture share this size, so one interface unit is one
// picture pixel and centre() needs no scaling.
constexpr int kWidth = 1280, kHeight = 720;

// Each test gets its own window, renderer and game. SetUp() builds them in that order; a test then
// loads a layout, lets shoot() step and draw it, and counts colours around widgets found through
// centre(). The checks only prove that something varied was drawn; whether it looks right is left
// to the saved picture.
class ItemScreensWindowed : public ::testing::Test {
protected:
    LanguageRestore language; // first, so it is put back after everything else
    void SetUp() override {
        std::string whyNot;
        m_window = test_support::openTestWindow(kWidth, kHeight, whyNot);
        if (!m_window) GTEST_SKIP() << whyNot;
        // The backend makes GL calls, so it is built after the window has given it a context.
        m_renderer = std::make_unique<engine::Renderer>(std::make_unique<engine::GlBackend>());
        m_env = std::make_unique<ItemsHarness>();
        RegisterGameComponents();
        Localization::instance().SetLanguage("EN", false);
        engine::UiSystem& ui = engine::UiSystem::of(engine());
        ui.setScreenSize({kWidth, kHeight});
        m_renderer->setUiDrawList(&ui.drawList());
        MyPlayer::NewGame();
        ItemUnlockManager::lastVersion = 0;
    }
    // The renderer goes while the window's GL context still exists, since releasing GL objects
    // needs one. The version is static and would otherwise carry over into the next test.
    void TearDown() override {
        ItemUnlockManager::lastVersion = m_version;
        MyPlayer::NewGame();
        m_env.reset();
        m_renderer.reset();
        m_window.reset();
    }
    engine::Engine& engine() { return m_env->h.engine(); }
    // Looks the panel up afresh on each call and uses the result unchecked, so "ui/craft" must
    // already be loaded.
    PanelCraft* screen() {
        return engine::UiDriver(engine()).find("Craft/Panel")->getComponent<PanelCraft>();
    }
    /// Lays the interface out, draws it and keeps the picture.
    engine::Image shoot(const std::string& name) {
        m_env->h.step();
        m_env->h.step();
        engine::Image shot;
        // The request must come before renderFrame(), which delivers the picture. The callback
        // writes into the local shot, so it has to run before this function returns.
        m_renderer->requestScreenshot([&](const engine::Image& i) { shot = i; });
        m_renderer->renderFrame();
        const std::filesystem::path dir = std::filesystem::current_path() / "item-screens";
        std::filesystem::create_directories(dir);
        // EXPECT, not ASSERT, because ASSERT macros cannot be used in a function that returns a
        // value. A failed write fails the test, but the picture still goes back for the pixel
        // checks.
        EXPECT_TRUE(engine::Screenshot::writePng(shot, dir / (name + ".png")));
        return shot;
    }
    /// The centre of a widget in picture pixels (rows from the top; the interface counts up).
    glm::ivec2 centre(const std::string& path) {
        const glm::vec2 p = engine::UiDriver(engine()).position(path);
        // For example, y = 700.5 is cut to 700 and becomes row 20.
        return {int(p.x), kHeight - int(p.y)};
    }
    /// How many distinct colours a region holds, as a measure of something drawn there.
    static std::size_t colours(const engine::Image& img, int x0, int y0, int w, int h) {
        // Red, green and blue are packed into one number; alpha is ignored, so pixels differing
        // only in it count as one colour. There is no clipping: the whole rectangle must lie
        // inside the picture.
        std::set<std::uint32_t> seen;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const std::uint8_t* p =
                    &img.rgba[(std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4];
                seen.insert(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
            }
        return seen.size();
    }

    std::unique_ptr<engine::Window> m_window;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<ItemsHarness> m_env;

private:
    // Read when the fixture object is built, before SetUp() overwrites the static, so TearDown()
    // can put the old value back.
    int m_version = ItemUnlockManager::lastVersion;
};

} // namespace

TEST_F(ItemScreensWindowed, TheInventoryShowsItsStacksWithIconsAndBadges) {
    MyPlayer& player = MyPlayer::instance();
    player.AddItem("StoneAxe", 1, true);
    player.AddItem("Leaf", 37, true);
    player.AddItem("Stone", 12, true);
    player.AddItem("Wood", 100, true);
    player.AddItem("Rope", 3, true);
    ASSERT_NE(engine::UiLayout::load(engine(), "ui/inventory"), nullptr);
    m_env->h.step();
    engine::UiDriver ui(engine());
    ASSERT_TRUE(ui.toggle("Inventory/Panel/Grid/Item_0_1")) << ui.lastError();
    const engine::Image shot = shoot("inventory");
    // Checked before any pixel is read: centre() works from kHeight, and a smaller picture would
    // send colours() past the end of its data.
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    // The first cell carries an icon: many colours, not the flat cell.
    const glm::ivec2 c = centre("Inventory/Panel/Grid/Item_0_0");
    EXPECT_GT(colours(shot, c.x - 30, c.y - 30, 60, 60), 4u);
    // The filter labels are drawn.
    const glm::ivec2 f = centre("Inventory/Panel/Filters/All");
    EXPECT_GT(colours(shot, f.x - 40, f.y - 12, 80, 24), 2u);
}

TEST_F(ItemScreensWindowed, TheCraftScreenShowsTheRecipesAndTheRecipeView) {
    MyPlayer::instance().AddItem("Leaf", 16, true);
    ASSERT_NE(engine::UiLayout::load(engine(), "ui/craft"), nullptr);
    const engine::Image shot = shoot("craft");
    const glm::ivec2 slot = centre("Craft/Panel/Grid/Resources0/Slot0");
    EXPECT_GT(colours(shot, slot.x - 30, slot.y - 30, 60, 60), 4u);
    const glm::ivec2 card = centre("Craft/Panel/View/Card/Icon");
    EXPECT_GT(colours(shot, card.x - 40, card.y - 40, 80, 80), 4u);

    // The buy dialog over it, for an item the shop sells.
    struct Shop : ItemScreenActions {
        bool ShopHasItem(std::string_view item) const override { return item == "Leaf"; }
        // Gives the leaf offer whatever is asked, which is enough because ShopHasItem() admits
        // only "Leaf".
        std::optional<ShopItemOffer> ShopOfferFor(std::string_view) const override {
            ShopItemOffer offer;
            offer.id = "Leaf";
            offer.icon = ParseObjects::instance().items()->GetTemplate("Leaf")->GetIcon();
            offer.count = 20;
            offer.cost = 35;
            offer.description =
                ParseObjects::instance().items()->GetTemplate("Leaf")->GetDescriptionLocalization();
            return offer;
        }
    } shop;
    ItemScreenActions::Install(&shop);
    // 10 gold against a cost of 35: the dialog is opened for an offer the player cannot pay.
    Balance::golds(10);
    engine::UiDriver ui(engine());
    // The page was built before the shop was installed, so it is refreshed before Buy is clicked.
    screen()->UpdatePage();
    const bool opened = ui.click("Craft/Panel/View/Ingredients/List/Item_0/Buy");
    // shop is a local, so it is taken out before the ASSERT, which returns from the test on
    // failure and would leave a dangling pointer behind.
    ItemScreenActions::Install(nullptr);
    ASSERT_TRUE(opened) << ui.lastError();
    shoot("craft_buy");
}

TEST_F(ItemScreensWindowed, TheCatalogueAndTheFeedDraw) {
    ItemUnlockManager::lastVersion = 1;
    ItemUnlockManager::Instance().OnNewGame();
    for (auto [name, count] : {std::pair{"Stone", 40}, std::pair{"Leaf", 3}, std::pair{"Wood", 700}}) {
        MyPlayer::instance().AddItem(name, count, true);
        ItemUnlockManager::Instance().Obtain(ParseObjects::instance().items()->GetTemplate(name)->itemId,
                                             count);
    }
    ASSERT_NE(engine::UiLayout::load(engine(), "ui/catalog"), nullptr);
    ASSERT_TRUE(engine::UiDriver(engine()).click("Catalog/Panel/Grid/Item_0_0"));
    const engine::Image catalogue = shoot("catalogue");
    const glm::ivec2 c = centre("Catalog/Panel/Grid/Item_0_0");
    EXPECT_GT(colours(catalogue, c.x - 30, c.y - 30, 60, 60), 2u);
    engine().destroy(engine::UiDriver(engine()).find("Catalog"));

    ASSERT_NE(engine::UiLayout::load(engine(), "ui/item_feed"), nullptr);
    m_env->h.step();
    // Three kinds of change for the feed: a gain, a loss of 2 of the 3 leaves added above, and 150
    // more gold.
    MyPlayer::instance().AddItem("Wood", 5, true);
    MyPlayer::instance().DeleteItem("Leaf", 2);
    Balance::golds(Balance::golds() + 150);
    // The banners over it: a first obtain with its recipes, then a level-up.
    const ItemTemplate* clay = ParseObjects::instance().items()->GetTemplate("Clay");
    std::vector<const RecipeTemplate*> recipes;
    for (const char* n : {"ClayWall", "ClayRoof", "ClayFoundation", "Rope", "Torch", "Firecamp"})
        recipes.push_back(ParseObjects::instance().recipes()->GetRecipe(n));
    // The event carries the address of recipes, which lives until the test ends and so outlasts
    // the time run below.
    WorldEvents::RiseEvent(EventItemUnlocked(clay, &recipes));
    m_env->h.runRealSeconds(3.2);
    ItemUnlockManager::UnlockLevelInfo level;
    level.n = 1;
    level.desc = "#UnlockCatLevel1";
    ItemUnlockManager::Instance().onLevelUp(*ParseObjects::instance().items()->GetTemplate("Wood"), level);
    m_env->h.runRealSeconds(2.5);
    const engine::Image feed = shoot("feed");
    const glm::ivec2 f = centre("ItemFeed/Feed/List");
    EXPECT_GT(colours(feed, 16, f.y - 200, 300, 200), 4u);
    ItemUnlockManager::Instance().OnNewGame();
}

TEST_F(ItemScreensWindowed, TheToastAskingForAToolShowsTheTool) {
    ASSERT_NE(engine::UiLayout::load(engine(), "ui/system_messages"), nullptr);
    m_env->h.step();
    // The test gives the player no axe, so the blow is answered with a request for one.
    m_env->h->createObject("Tree")->addComponent<ResourceObject>()->Hit(WeaponType::Axe);
    const engine::Image shot = shoot("tool_toast");
    // The icon is the axe's picture, many colours, not the flat white of a missing sprite.
    const glm::ivec2 icon = centre("SystemMessages/IconToast/Icon");
    EXPECT_GT(colours(shot, icon.x - 28, icon.y - 28, 56, 56), 12u);
}
