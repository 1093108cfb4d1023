// The HUD as a desktop player sees it: the game booted in a real window, a new game started,
// the screen read back with the HUD over the island, then with the game menu open on its bag
// tab, its pet tab and its shop. The pictures land in the temporary folder. Needs a display (CTest runs it under
// xvfb-run); without one it skips.
#include "creatures/AnimalComponentManager.h"
#include "creatures/NPCCollection.h"
#include "creatures/PetKeeper.h"
#include "creatures/TameManager.h"
#include "flow/SceneLoadManager.h"
#include "player/ThirdPersonCameraController.h"
#include "player/UserControlPerson.h"
#include "core/ParseObjects.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameScenes.h"
#include "items/Balance.h"
#include "player/MyPlayer.h"

#include "engine/input/Input.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"

#include "support/GameWindow.h"

#include <gtest/gtest.h>

#include "flow/GameRunState.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

constexpr int kWidth = 1280, kHeight = 720;

class HudScreenshot : public test_support::GameWindow {
protected:
    HudScreenshot() : GameWindow(kWidth, kHeight) {}
    engine::Image screen(const char* name) {
        engine::Image shot = GameWindow::screen();
        const auto file = std::filesystem::temp_directory_path() / name;
        EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
        std::printf("HUD screenshot: %s\n", file.string().c_str());
        return shot;
    }
    /// Pixels of the region (fractions of the picture, origin top left) close to the colour.
    static int near(const engine::Image& shot, float x0, float y0, float x1, float y1, int r, int g, int b) {
        return test_support::pixelsNearIn(shot, x0, y0, x1, y1, r, g, b, 40);
    }
    /// Pixels of a widget's rectangle that are near white: what an image without its picture draws.
    static int white(const engine::Image& shot, glm::vec2 centre, glm::vec2 half) {
        int n = 0;
        for (int y = int(centre.y - half.y); y < int(centre.y + half.y); ++y)
            for (int x = int(centre.x - half.x); x < int(centre.x + half.x); ++x) {
                if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
                // The interface counts rows from the bottom, the picture from the top.
                const std::uint8_t* c = &shot.rgba[(std::size_t(shot.height - 1 - y) * shot.width + std::size_t(x)) * 4];
                if (c[0] > 245 && c[1] > 245 && c[2] > 245) ++n;
            }
        return n;
    }
    void newGame() {
        ASSERT_NO_FATAL_FAILURE(GameWindow::newGame());
        h.runRealSeconds(1);
    }
};

} // namespace

TEST_F(HudScreenshot, TheHudShowsItsBarsQuickSlotsAndActionIconOverTheIsland) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    MyPlayer::instance().AddHP(-40, PlayerDeathReason::Wound); // a part-empty health bar
    h.runRealSeconds(0.5);
    engine::Image shot = screen("tessarine-hud.png");
    ASSERT_EQ(shot.width, kWidth);
    // The red health bar and the golden food bar at the top left; the sword on the action
    // button at the bottom right.
    EXPECT_GT(near(shot, 0.0f, 0.0f, 0.3f, 0.1f, 216, 68, 58), 500) << "health bar";
    EXPECT_GT(near(shot, 0.0f, 0.05f, 0.3f, 0.15f, 240, 176, 64), 500) << "food bar";
    EXPECT_GT(near(shot, 0.8f, 0.5f, 1.0f, 0.85f, 214, 222, 230), 30)
        << "the sword's blade on the action button";
}

TEST_F(HudScreenshot, TheGameMenuOpensOnTheBagTab) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    engine::UiDriver ui(h.engine());
    ASSERT_TRUE(ui.click("SceneController/Controls/BagButton")) << ui.lastError();
    h.runRealSeconds(0.5);
    EXPECT_TRUE(ui.active("SceneOption/PanelOption/Inventory/Panel"));
    engine::Image shot = screen("tessarine-menu-bag.png");
    ASSERT_EQ(shot.width, kWidth);
    // The selected tab's golden underline in the tab row at the top right.
    EXPECT_GT(near(shot, 0.55f, 0.0f, 1.0f, 0.12f, 240, 176, 64), 40) << "the tab row over the page";
}

TEST_F(HudScreenshot, ThePetTabShowsEveryCreaturesPictureAndTheChosenOnesPortrait) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    engine::UiDriver ui(h.engine());
    ASSERT_TRUE(ui.click("SceneController/Controls/MenuButton")) << ui.lastError();
    h.runRealSeconds(0.3);
    ASSERT_TRUE(ui.click("SceneOption/PanelOption/Tabs/Pet")) << ui.lastError();
    h.runRealSeconds(0.3);
    const std::string list = "SceneOption/PanelOption/Pet/Panel/List/Viewport/Content/";
    ASSERT_TRUE(ui.click(list + "Item_0")) << ui.lastError();
    h.runRealSeconds(0.3);
    engine::Image shot = screen("tessarine-menu-pet.png");
    ASSERT_EQ(shot.width, kWidth);
    // An icon is 50 pixels square, the portrait 240: a picture of a creature leaves little white.
    for (int i = 0; ui.active(list + "Item_" + std::to_string(i) + "/Icon"); ++i) {
        const glm::vec2 at = ui.position(list + "Item_" + std::to_string(i) + "/Icon");
        if (at.y < 0 || at.y > kHeight) continue; // scrolled out of the view
        EXPECT_LT(white(shot, at, {25, 25}), 250) << "item " << i << " draws a white square";
    }
    const std::string portrait = "SceneOption/PanelOption/Pet/Panel/Tame/Picture";
    ASSERT_TRUE(ui.active(portrait));
    EXPECT_LT(white(shot, ui.position(portrait), {120, 120}), 5000) << "the portrait draws a white square";
}

TEST_F(HudScreenshot, TheShopShowsTheGoldAndItsGoldPacksByName) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    Balance::golds(1250);
    engine::UiDriver ui(h.engine());
    // The HUD's shortcuts lead to the game menu's shop.
    ASSERT_TRUE(ui.click("SceneController/Controls/SliderMenu/Button")) << ui.lastError();
    h.step();
    ASSERT_TRUE(ui.click("SceneController/Controls/SliderMenu/Items/Shop")) << ui.lastError();
    h.runRealSeconds(0.3);
    const std::string shop = "SceneOption/PanelOption/Shop/Panel";
    ASSERT_TRUE(ui.click(shop + "/GoldTab")) << ui.lastError();
    h.runRealSeconds(0.3);
    engine::Image shot = screen("tessarine-menu-shop.png");
    ASSERT_EQ(shot.width, kWidth);
    EXPECT_EQ(ui.text(shop + "/Rows/Gold/Amount"), "1250");
    EXPECT_EQ(ui.text(shop + "/Rows/Row0").find("gold_pack"), std::string::npos) << "named, not its id";
    // The coin beside the balance is drawn, gold on the dark panel.
    const glm::vec2 coin = ui.position(shop + "/Rows/Gold/Coin");
    EXPECT_EQ(white(shot, coin, {22, 22}), 0) << "the coin's picture";

    // Bought through the store's dialog, the pack's card shows the coin in its rays.
    ASSERT_TRUE(ui.click(shop + "/Rows/Row0")) << ui.lastError();
    ASSERT_TRUE(ui.click(shop + "/BuyButton")) << ui.lastError();
    h.runRealSeconds(0.3);
    screen("tessarine-store-dialog.png");
    EXPECT_EQ(ui.text("SceneOffer/StorePurchase/Panel/Product"), ui.text(shop + "/Rows/Row0").substr(0, 8));
    ASSERT_TRUE(ui.click("SceneOffer/StorePurchase/Panel/Pay")) << ui.lastError();
    h.runRealSeconds(3);
    const std::string card = "SceneOffer/Reward/Panel/Boxes/Box0";
    ASSERT_TRUE(ui.active(card));
    engine::Image reward = screen("tessarine-reward-gold.png");
    EXPECT_EQ(white(reward, ui.position(card + "/Icon"), {25, 25}), 0) << "the coin, not a white square";
    ASSERT_TRUE(ui.click("SceneOffer/Reward/Panel/GetButton")) << ui.lastError();
}

// A new game opens with the camera before the castaway's face, swinging round behind; the map
// page's world tab shows the island amid the open sea with the player's arrow on it.
TEST_F(HudScreenshot, ANewGameOpensOnTheCamerasSwingAndTheMapPageTurnsToTheWorldMap) {
    ASSERT_NO_FATAL_FAILURE(GameWindow::newGame(true));
    ThirdPersonCameraController* camera = ThirdPersonCameraController::Instance();
    ASSERT_TRUE(camera && camera->IntroRunning());
    h.runRealSeconds(0.4);
    engine::Image intro = screen("tessarine-intro.png");
    ASSERT_EQ(intro.width, kWidth);
    ASSERT_TRUE(h.runUntil([&] { return !camera->IntroRunning(); }, 600));

    engine::UiDriver ui(h.engine());
    ASSERT_TRUE(ui.click("SceneController/Controls/Map/MapButton")) << ui.lastError();
    h.runRealSeconds(0.3);
    ASSERT_TRUE(ui.click("SceneOption/PanelOption/PanelMap/Views/World")) << ui.lastError();
    h.runRealSeconds(0.3);
    ASSERT_TRUE(ui.active("SceneOption/PanelOption/PanelMap/World"));
    engine::Image world = screen("tessarine-world-map.png");
    // The sea's rings round the centre and the island's own picture in it.
    EXPECT_GT(near(world, 0.3f, 0.2f, 0.7f, 0.9f, 0x16, 0x40, 0x5a), 2000) << "the open sea";
    EXPECT_GT(near(world, 0.43f, 0.35f, 0.57f, 0.75f, 0x21, 0x58, 0x7a), 0) << "the shallows";
}

// A patted pet answers with a puff of hearts over its back.
TEST_F(HudScreenshot, APattedPetGivesOffHearts) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    PetKeeper& pets = PetKeeper::Instance();
    const NPCTemplate* pet = ParseObjects::instance().npcs()->GetTemplateByName("Compsognathus");
    ASSERT_NE(pet, nullptr);
    pets.petCollection.BuyPet(*pet, NPCColorEnum::NORMAL);
    pets.petCollection.CallPet(*pet, NPCColorEnum::NORMAL);
    TameManager* tame = TameManager::Instance();
    ASSERT_TRUE(tame && h.runUntil([&] { return tame->Pet.get() && tame->petController; }, 600));
    // The pet stands before the player, in the camera's view.
    const engine::Transform& player = UserControlPerson::instance()->transform();
    tame->Pet->transform().setPosition(player.position() + player.forward() * 3.f);
    h.runRealSeconds(0.2);
    ASSERT_TRUE(pets.PatPet());
    h.runRealSeconds(0.5);
    auto* hub = tame->Pet->getComponent<AnimalComponentManager>();
    ASSERT_TRUE(hub && hub->patParticles);
    EXPECT_GT(hub->patParticles->particleCount(), 0);
    engine::Image shot = screen("tessarine-pat.png");
    EXPECT_GT(near(shot, 0.3f, 0.1f, 0.7f, 0.7f, 226, 61, 54), 20) << "red hearts over the pet";
}
