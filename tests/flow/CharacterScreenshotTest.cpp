// The character page as a player reaches it: the game booted in a real window, a new game
// started, the game menu opened from the HUD and its character tab chosen, armour and a weapon
// worn through the page's lists, the screen read back with the live picture of the character.
// Needs a display (CTest runs it under xvfb-run); without one it skips.
#include "base/ItemEnums.h"
#include "player/MyPlayer.h"
#include "player/PanelPlayerPaperDollPreviewIsland.h"

#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"

#include "support/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kPage = "SceneOption/PanelOption/Player/Panel";

class CharacterScreenshot : public test_support::GameWindow {
protected:
    CharacterScreenshot() : GameWindow(kWidth, kHeight) {}

    /// Opens the slot's list and wears its first item.
    void wear(engine::UiDriver& ui, const std::string& slot) {
        ASSERT_TRUE(ui.click(std::string(kPage) + "/Slots/" + slot)) << ui.lastError();
        h.step();
        ASSERT_TRUE(ui.click(std::string(kPage) + "/Swap/List/Viewport/Content/Item_0_0")) << ui.lastError();
        h.step();
        ASSERT_TRUE(ui.click(std::string(kPage) + "/Swap/Close")) << ui.lastError();
        h.step();
    }
    /// Pixels of the picture inside the widget's rectangle that are near the colour.
    static int count(const engine::Image& shot, glm::vec2 centre, glm::vec2 half, glm::ivec3 rgb,
                     int within) {
        int n = 0;
        for (int y = int(centre.y - half.y); y < int(centre.y + half.y); ++y)
            for (int x = int(centre.x - half.x); x < int(centre.x + half.x); ++x) {
                if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
                // The interface counts rows from the bottom, the picture from the top.
                const std::uint8_t* c =
                    &shot.rgba[(std::size_t(shot.height - 1 - y) * shot.width + std::size_t(x)) * 4];
                if (std::abs(c[0] - rgb.r) < within && std::abs(c[1] - rgb.g) < within &&
                    std::abs(c[2] - rgb.b) < within)
                    ++n;
            }
        return n;
    }
};

} // namespace

TEST_F(CharacterScreenshot, TheCharacterTabShowsTheDressedCharacterInItsLivePicture) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    MyPlayer& hub = MyPlayer::instance();
    hub.AddItem("LeatherArmor", 1, true);
    hub.AddItem("LeatherHelmet", 1, true);
    hub.AddItem("StoneAxe", 1, true);

    engine::UiDriver ui(h.engine());
    ASSERT_TRUE(ui.click("SceneController/Controls/MenuButton")) << ui.lastError();
    h.runRealSeconds(0.3);
    ASSERT_TRUE(ui.click("SceneOption/PanelOption/Tabs/Player")) << ui.lastError();
    h.runRealSeconds(0.3);
    ASSERT_TRUE(ui.active(kPage)) << "the character tab shows the character page";
    ASSERT_NO_FATAL_FAILURE(wear(ui, "Body"));
    ASSERT_NO_FATAL_FAILURE(wear(ui, "Head"));
    ASSERT_NO_FATAL_FAILURE(wear(ui, "RightArm"));
    EXPECT_TRUE(hub.items.GetItemInSlot(EquipedSlot::Body));
    EXPECT_TRUE(hub.items.GetItemInSlot(EquipedSlot::RightArm));
    // Turned a little to show the axe.
    ASSERT_TRUE(ui.drag(std::string(kPage) + "/Preview/Pad", {-60, 0}));
    h.runRealSeconds(0.5);

    engine::Image shot = screen();
    ASSERT_EQ(shot.width, kWidth);
    const auto file = std::filesystem::temp_directory_path() / "tessarine-character.png";
    EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
    std::printf("character screenshot: %s\n", file.string().c_str());

    // The picture: the stage's backdrop around the character, whose leather tunic stands in it.
    const glm::vec2 centre = ui.position(std::string(kPage) + "/Preview");
    const glm::vec2 half{110, 150};
    const int backdrop = count(shot, centre, half, {41, 48, 59}, 12);
    const int leather = count(shot, centre, half, {120, 79, 46}, 45);
    const int all = int(half.x * half.y * 4);
    EXPECT_GT(backdrop, all / 3) << "the stage camera's picture fills the widget";
    EXPECT_GT(all - backdrop, 4000) << "the character stands in it";
    EXPECT_GT(leather, 150) << "the copy wears the leather armour and helmet";

    // The stage camera draws at the size of the picture's widget, not at a fixed size.
    PanelPlayerPaperDollPreviewIsland* stage = PanelPlayerPaperDollPreviewIsland::Instance();
    ASSERT_TRUE(stage && stage->characterCamera && stage->characterCamera->targetTexture);
    engine::GameObject* picture = h->find(std::string(kPage) + "/Preview/Picture");
    ASSERT_NE(picture, nullptr);
    const glm::vec2 size = picture->getComponent<engine::RectTransform>()->rect().size;
    EXPECT_EQ(stage->characterCamera->targetTexture->size(), glm::ivec2(size));
}

// A game played for a while: a death with a respawn at the bed and the menu opened and closed
// again and again, then the character page opened with nothing newly worn. Its picture is still
// the character on the stage, not a blank white frame.
TEST_F(CharacterScreenshot, AfterDeathsAndAReopenedMenuThePageStillFilmsTheCharacter) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    engine::UiDriver ui(h.engine());
    MyPlayer::instance().AddHP(-1000, PlayerDeathReason::Wound);
    h.runRealSeconds(1.8);
    ASSERT_TRUE(ui.click("SceneController/Die/Panel/Lower/Bed")) << ui.lastError();
    h.step();
    for (int open = 0; open < 3; ++open) {
        ASSERT_TRUE(ui.click("SceneController/Controls/MenuButton")) << ui.lastError();
        h.step();
        ASSERT_TRUE(ui.click("SceneOption/PanelOption/Tabs/Close")) << ui.lastError();
        h.step();
    }
    ASSERT_TRUE(ui.click("SceneController/Controls/MenuButton")) << ui.lastError();
    h.runRealSeconds(0.3);
    ASSERT_TRUE(ui.click("SceneOption/PanelOption/Tabs/Player")) << ui.lastError();
    h.runRealSeconds(0.5);
    ASSERT_TRUE(ui.active(kPage));

    engine::Image shot = screen();
    const auto file = std::filesystem::temp_directory_path() / "tessarine-character-after-deaths.png";
    EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
    std::printf("character screenshot after deaths: %s\n", file.string().c_str());
    const glm::vec2 centre = ui.position(std::string(kPage) + "/Preview");
    const glm::vec2 half{110, 150};
    const int all = int(half.x * half.y * 4);
    EXPECT_LT(count(shot, centre, half, {255, 255, 255}, 8), all / 10) << "not a blank white frame";
    const int backdrop = count(shot, centre, half, {41, 48, 59}, 12);
    EXPECT_GT(backdrop, all / 3) << "the stage camera's picture fills the widget";
    EXPECT_GT(all - backdrop, 4000) << "the character stands in it";
}
