// The shop's windows drawn in a real window: the menu's shop on its item categories, the packs
// window on its featured and coins tabs, and the not-enough prompt. The pictures are written to
// the temporary folder.
#include "economy/EconomyWindows.h"
#include "economy/GachaWindows.h"
#include "economy/NewShopWindow.h"
#include "hud/PanelInventory.h"
#include "player/MyPlayer.h"
#include "items/Balance.h"
#include "items/ItemUnlockManager.h"
#include "world/PanelBuilding.h"

#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"
#include "core/ParseObjects.h"

#include "engine/render/Screenshot.h"

#include "support/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

namespace {

// The egg check in the second test indexes the picture with these two numbers instead of the
// picture's own size, so the window and its picture have to keep exactly this size.
constexpr int kWidth = 1280, kHeight = 720;
const std::string kPacks = "SceneOffer/NewShop/Panel";

class ShopScreenshot : public test_support::GameWindow {
protected:
    ShopScreenshot() : GameWindow(kWidth, kHeight) {}
    // Takes the picture with the base class's screen(), which this one hides, and returns it for
    // pixel checks. A failed write is recorded without ending the test, so the checks on the
    // returned picture still run. The names are fixed, so two runs on one machine use the same
    // paths.
    engine::Image screen(const char* name) {
        engine::Image shot = GameWindow::screen();
        const auto file = std::filesystem::temp_directory_path() / name;
        EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
        std::printf("shop screenshot: %s\n", file.string().c_str());
        return shot;
    }
    /// Pixels of a widget's rectangle that are near white: what an image without its picture draws.
    static int white(const engine::Image& shot, glm::vec2 centre, glm::vec2 half) {
        int n = 0;
        // The box is half open: a centre at 100 with a half size of 30 covers 70 to 129, so {30,
        // 30} looks at 60 by 60, or 3600 pixels.
        for (int y = int(centre.y - half.y); y < int(centre.y + half.y); ++y)
            for (int x = int(centre.x - half.x); x < int(centre.x + half.x); ++x) {
                // Pixels beyond the picture's edge are left out of the count, so a rectangle
                // partly off the screen is judged by its visible part and one wholly outside gives
                // 0.
                if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
                // The interface counts rows from the bottom, the picture from the top.
                const std::uint8_t* c = &shot.rgba[(std::size_t(shot.height - 1 - y) * shot.width + std::size_t(x)) * 4];
                // All three colours must be 246 or more; a saturated yellow or a light grey of 245
                // does not count. Alpha is ignored.
                if (c[0] > 245 && c[1] > 245 && c[2] > 245) ++n;
            }
        return n;
    }
};

TEST_F(ShopScreenshot, TheShopsCategoriesThePacksWindowAndThePrompt) {
    // A fatal assertion inside a helper only leaves the helper. This wrapper ends the test too, so
    // the clicks below never run without a game.
    ASSERT_NO_FATAL_FAILURE(newGame());
    h.runRealSeconds(1);
    Balance::golds(2740);
    // The wood and the stone the player has gathered open their entries.
    for (const char* item : {"Wood", "Stone"})
        ItemUnlockManager::Instance().Obtain(ParseObjects::instance().items()->GetTemplate(item)->itemId, 1000);
    // The driver addresses widgets by their path in the scene, so renaming or moving one in the
    // layout breaks the paths used here. Streaming lastError() after a failed click puts its
    // reason into the test's output.
    engine::UiDriver ui(h.engine());
    // The HUD's shortcuts lead to the game menu's shop.
    ASSERT_TRUE(ui.click("SceneController/Controls/SliderMenu/Button")) << ui.lastError();
    // The next click is on an entry inside the menu that the first click unfolds, so the game is
    // stepped once between them.
    h.step();
    ASSERT_TRUE(ui.click("SceneController/Controls/SliderMenu/Items/Shop")) << ui.lastError();
    h.runRealSeconds(0.3);
    const std::string shop = "SceneOption/PanelOption/Shop/Panel";
    ASSERT_TRUE(ui.active(shop + "/Categories"));
    ASSERT_TRUE(ui.click(shop + "/Rows/Row1")) << ui.lastError();
    h.runRealSeconds(0.3);
    screen("tessarine-shop-items.png");

    ASSERT_TRUE(ui.click(shop + "/Packs")) << ui.lastError();
    h.runRealSeconds(0.3);
    // The packs window is under SceneOffer, not under the shop's own path, so the paths change
    // root from here on.
    ASSERT_TRUE(ui.active(kPacks));
    engine::Image featured = screen("tessarine-packs-featured.png");
    ASSERT_EQ(featured.width, kWidth);
    // Cards are numbered from 0 without gaps, and the first inactive index ends the walk. The
    // positions are read now but the pixels come from the picture already taken, so nothing may
    // move the cards between the two. EXPECT lets one run report each card that fails.
    for (int i = 0; ui.active(kPacks + "/Packs/Pack" + std::to_string(i)); ++i)
        EXPECT_EQ(white(featured, ui.position(kPacks + "/Packs/Pack" + std::to_string(i) + "/Icon"), {30, 30}), 0)
            << "card " << i << " draws its picture";
    ASSERT_TRUE(ui.click(kPacks + "/Tabs/COINS")) << ui.lastError();
    h.runRealSeconds(0.3);
    screen("tessarine-packs-coins.png");
    ASSERT_TRUE(ui.click(kPacks + "/Tabs/DINOSAURS")) << ui.lastError();
    h.runRealSeconds(0.3);
    screen("tessarine-packs-dinosaurs.png");
    ASSERT_TRUE(ui.click(kPacks + "/Close")) << ui.lastError();
    h.runRealSeconds(0.3);

    // Ten eggs cracked: the draw comes in under the egg.
    ASSERT_NE(PanelRoulette::Instance(), nullptr);
    // The argument and the "Page0" in the path below belong together: another page would need both
    // changed.
    PanelRoulette::Instance()->Show(0);
    h.runRealSeconds(0.3);
    const std::string page = "SceneOffer/Roulette/Panel/Pages/Page0/";
    ASSERT_TRUE(ui.click(page + "Buttons/Crack10")) << ui.lastError();
    // This wait is much longer than the 0.3 seconds used after plain clicks, as the draw is played
    // out before its rows are checked.
    h.runRealSeconds(2.6);
    // Rows count from 0, so Row9 is the tenth prize and its being active shows that the list is
    // full.
    ASSERT_TRUE(ui.active(page + "Result/Panel/Rows/Row9"));
    engine::Image result = screen("tessarine-gacha-result.png");
    EXPECT_EQ(white(result, ui.position(page + "Result/Panel/Rows/Row0/Icon"), {20, 20}), 0) << "the prize's picture";
    h.runRealSeconds(1);
    // The reward window is separate from the roulette's page. If it has not come up by now the
    // click fails and ends the test, before the roulette is hidden.
    ASSERT_TRUE(ui.click("SceneOffer/Reward/Panel/GetButton")) << ui.lastError();
    h.runRealSeconds(0.3);
    PanelRoulette::Instance()->Hide();
    h.runRealSeconds(0.3);

    ASSERT_NE(GoToShop::Instance(), nullptr);
    GoToShop::Instance()->PanelShow(Currency::CRYSTAL_EGG);
    h.runRealSeconds(0.3);
    screen("tessarine-go-to-shop.png");
    GoToShop::Instance()->PanelHide();

    // The comfort window of the building mode.
    PanelBuilding::instance()->Open();
    h.runRealSeconds(0.3);
    ASSERT_TRUE(ui.click("Building/Panel/Comfort")) << ui.lastError();
    h.runRealSeconds(0.3);
    screen("tessarine-comfort.png");
}

// The HUD's shortcuts folded out, a package's item hint, the bag's way to the shop, the gacha's
// egg and the building mode's comfort bar, as a player meets them.
TEST_F(ShopScreenshot, TheShortcutsTheItemHintTheBagsShopLinkTheEggAndTheComfortBar) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    h.runRealSeconds(1);
    engine::UiDriver ui(h.engine());
    const std::string slider = "SceneController/Controls/SliderMenu/";
    ASSERT_TRUE(ui.click(slider + "Button")) << ui.lastError();
    h.runRealSeconds(0.3);
    engine::Image hud = screen("tessarine-hud-shortcuts.png");
    for (const char* shortcut : {"Character", "Inventory", "Craft", "Pet", "Map", "Shop", "Settings"}) {
        const std::string icon = slider + "Items/" + shortcut + "/Icon";
        ASSERT_TRUE(ui.active(icon)) << shortcut;
        // The box is 36 by 36, or 1296 pixels, and a plain white square would fill all of it. The
        // limit of 400 leaves room for white parts in the drawing itself, which is why this is not
        // a test for 0 as with the cards.
        EXPECT_LT(white(hud, ui.position(icon), {18, 18}), 400) << shortcut << " draws its picture, not a square";
    }

    ASSERT_TRUE(ui.click("SceneController/Controls/ShopButton")) << ui.lastError();
    h.runRealSeconds(0.3);
    ASSERT_TRUE(ui.click(kPacks + "/Tabs/EQUIPMENT")) << ui.lastError();
    ASSERT_TRUE(ui.click(kPacks + "/Packs/Pack0/ItemsContainer/ItemBox0")) << ui.lastError();
    h.runRealSeconds(0.3);
    ASSERT_TRUE(ui.active(kPacks + "/Hint"));
    engine::Image hint = screen("tessarine-packs-item-hint.png");
    EXPECT_EQ(white(hint, ui.position(kPacks + "/Hint/Icon"), {28, 28}), 0) << "the item's icon";
    ASSERT_TRUE(ui.click(kPacks + "/Close")) << ui.lastError();
    h.runRealSeconds(0.3);

    ItemUnlockManager::Instance().Obtain(ParseObjects::instance().items()->GetTemplate("Wood")->itemId, 1000);
    MyPlayer::instance().AddItem("Wood", 5, true);
    ASSERT_TRUE(ui.click(slider + "Items/Inventory")) << ui.lastError();
    h.runRealSeconds(0.3);
    auto* bag = h->findObjectOfType<PanelInventory>(true);
    ASSERT_NE(bag, nullptr);
    // The selection takes the stack from the player's own items, so the wood has to be added
    // before this line.
    bag->SelectItem(MyPlayer::instance().items.GetItemWithName("Wood"));
    h.runRealSeconds(0.3);
    const std::string link = "SceneOption/PanelOption/Inventory/Panel/Info/Shop";
    ASSERT_TRUE(ui.active(link));
    screen("tessarine-bag-shop-link.png");
    ASSERT_TRUE(ui.click(link)) << ui.lastError();
    h.runRealSeconds(0.3);
    screen("tessarine-shop-selected-item.png");
    ASSERT_TRUE(ui.click("SceneOption/PanelOption/Tabs/Close")) << ui.lastError();
    h.runRealSeconds(0.3);

    // The gold egg is drawn as an egg: shaded, not one flat colour.
    PanelRoulette::Instance()->Show(0);
    h.runRealSeconds(0.3);
    const std::string egg = "SceneOffer/Roulette/Panel/Pages/Page0/Egg";
    engine::Image gacha = screen("tessarine-gacha-egg.png");
    const glm::vec2 at = ui.position(egg);
    // Holds each colour once, so its size is the number of different shades met.
    std::set<std::uint32_t> shades;
    // Every third pixel is enough to tell shading from a flat fill: 40 rows by 27 columns give
    // 1080 samples.
    for (int y = int(at.y) - 60; y < int(at.y) + 60; y += 3)
        for (int x = int(at.x) - 40; x < int(at.x) + 40; x += 3) {
            // Row 0 of the interface is row 719 of the picture, with four bytes to a pixel. Unlike
            // white(), this has no range test, so the egg's centre must be at least 60 rows and 40
            // columns inside the window.
            const std::uint8_t* c = &gacha.rgba[(std::size_t(kHeight - 1 - y) * kWidth + std::size_t(x)) * 4];
            // Packs red, green and blue into one number, so 255, 128, 0 becomes 0xFF8000 and two
            // samples are equal only when all three match.
            shades.insert(std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2]);
        }
    EXPECT_GT(shades.size(), 6u) << "a shaded egg";
    PanelRoulette::Instance()->Hide();
    h.runRealSeconds(0.3);

    PanelBuilding::instance()->Open();
    h.runRealSeconds(0.3);
    EXPECT_EQ(ui.text("Building/Panel/Comfort/Bar/Counter"), "0/10");
    screen("tessarine-comfort-bar.png");
}

} // namespace
