// The opening tutorial drawn in a window: the frame and the hand at the first camera turn, the
// glow on the crafting tab, the small and the large message window. The pictures land in
// <build>/tutorial-screens/.
#include "tutorial/SceneTutorial.h"
#include "tutorial/TutorialController.h"

#include "creatures/PanelPet.h"
#include "creatures/PanelPetTame.h"
#include "hud/MenuQuestContainer.h"
#include "items/ItemUnlockManager.h"
#include "base/ItemCollection.h"
#include "core/ParseObjects.h"
#include "player/MyPlayer.h"
#include "player/ThirdPersonCameraController.h"
#include "quests/Incendent.h"
#include "quests/IncendentChecker.h"

#include "engine/render/Screenshot.h"
#include "engine/ui/UiDriver.h"

#include "support/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const std::string kMenu = "SceneOption/PanelOption";
const std::string kOverlay = "SceneTutorial/Tutorial";

class TutorialScreenshot : public test_support::GameWindow {
protected:
    TutorialScreenshot() : GameWindow(1280, 720) {}

    engine::Image shoot(const std::string& name) {
        h.frames(30); // the tweens of the step settle
        engine::Image shot = screen();
        const auto dir = std::filesystem::current_path() / "tutorial-screens";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Screenshot::writePng(shot, dir / (name + ".png")));
        std::printf("tutorial screenshot: %s\n", (dir / (name + ".png")).string().c_str());
        return shot;
    }
    void click(const std::string& path) {
        ASSERT_TRUE(ui.click(path)) << path << ": " << ui.lastError();
        h.frames(2);
    }
    static int step() { return MyPlayer::instance().tutorial.TutorialStep; }
    /// Pixels of the box (screen pixels, origin top left) close to the colour.
    static int near(const engine::Image& shot, int x0, int y0, int x1, int y1, int r, int g, int b) {
        return test_support::pixelsNear(shot, x0, y0, x1, y1, r, g, b);
    }

    static std::string pathOf(const engine::GameObject& o) {
        std::string path = o.name();
        for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
            path = t->gameObject().name() + "/" + path;
        return path;
    }
    /// Starts a quest of the table as its start check would.
    static void startQuest(const std::string& name) {
        for (const Verdane::Incendent::IncendentList& list : Verdane::Incendent::IncendentConfigCollection::Shared()->Incindents)
            for (const Incendent& q : list.Incindents)
                if (q.Name == name) Verdane::Incendent::IncendentChecker::Instance()->StartIncendent(std::make_shared<Incendent>(q));
    }

    engine::UiDriver ui{h.engine()};
};

TEST_F(TutorialScreenshot, TheHandTheFrameTheGlowAndTheMessageWindowsShow) {
    ASSERT_NO_FATAL_FAILURE(menuUp());
    click("SceneMenu/Windows/MainMenu/NormalType/NewGame");
    ASSERT_TRUE(h.runUntil(
        [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; }, 3000));
    h.runRealSeconds(1);
    ASSERT_EQ(step(), 0);
    const engine::Image camera = shoot("tutorial-camera");
    // The hand swings on the right half, in skin tones, over the veiled view.
    EXPECT_GT(near(camera, 640, 200, 1280, 720, 255, 214, 170), 200) << "the pointing hand shows";

    // Past the camera turn (once the new game's camera swing is over) and the walk, into the
    // bag and its crafting tab.
    const ThirdPersonCameraController* view = ThirdPersonCameraController::Instance();
    ASSERT_TRUE(view && h.runUntil([&] { return !view->IntroRunning(); }, 600));
    m_input->next().mousePosition = {900, 400};
    m_input->next().mouse(engine::MouseButton::Left).press();
    h.step();
    m_input->next().mousePosition = {960, 400};
    h.frames(5);
    m_input->next().mouse(engine::MouseButton::Left).release();
    ASSERT_TRUE(h.runUntil([&] { return step() == 1; }, 600));
    m_input->next().key(engine::Key::W).press();
    ASSERT_TRUE(h.runUntil([&] { return step() == 2; }, 600));
    m_input->next().key(engine::Key::W).release();
    shoot("tutorial-bag-button");
    click("SceneController/Controls/BagButton");
    ASSERT_EQ(step(), 3);
    shoot("tutorial-craft-tab");
    ASSERT_TRUE(ui.toggle(kMenu + "/Tabs/Craft")) << ui.lastError();
    h.frames(2);
    ASSERT_TRUE(ui.toggle(kMenu + "/Craft/Panel/Tabs/Tab1")) << ui.lastError();
    ASSERT_EQ(step(), 5);
    h.runRealSeconds(1); // the window's pop-in
    const engine::Image small = shoot("tutorial-small-message");
    EXPECT_TRUE(ui.active(kOverlay + "/SmallMessage"));
    EXPECT_FALSE(ui.text(kOverlay + "/SmallMessage/Text").empty());
    click(kOverlay + "/SmallMessage/Ok");
    click(kMenu + "/Craft/Panel/View/Ingredients/Craft");
    ASSERT_EQ(step(), 7);
    h.runRealSeconds(1);
    shoot("tutorial-message");
    EXPECT_TRUE(ui.active(kOverlay + "/Message"));
    (void)small;
}

TEST_F(TutorialScreenshot, TheQuestTutorialsPointersAndWindowsShow) {
    ASSERT_NO_FATAL_FAILURE(menuUp());
    click("SceneMenu/Windows/MainMenu/NormalType/NewGame");
    ASSERT_TRUE(h.runUntil(
        [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; }, 3000));
    h.runRealSeconds(1);
    click(kOverlay + "/Skip");
    TutorialManager& t = MyPlayer::instance().tutorial;

    // The invitation to the quest menu in the text box.
    shoot("tutorial-quest-menu");
    EXPECT_TRUE(ui.active(kOverlay + "/TextBack"));

    // The eating tutorial's first step: the frame on the food bar and its next panel (by then
    // the apple quest's walk has put the text box away).
    Verdane::Interface::Game::Tutorial::TutorialController* director =
        Verdane::Interface::Game::Tutorial::SceneTutorial::instance()->tutorialController.get();
    director->HideText();
    startQuest("quest_002");
    ASSERT_EQ(t.EnergyQuestTutorialStep, 0);
    shoot("tutorial-energy");
    EXPECT_TRUE(ui.active(kOverlay + "/NextStep"));
    click(kOverlay + "/NextStep/Next");
    director->HideText();

    // The bonfire tutorial's start: the crafting and bag buttons glow.
    startQuest("quest_007");
    ASSERT_EQ(t.BonfireQuestTutorialStep, 0);
    const engine::Image bonfire = shoot("tutorial-bonfire");
    EXPECT_GE(Verdane::Interface::Game::Tutorial::SceneTutorial::instance()->tutorialController->glowCount(), 2u);
    (void)bonfire;

    // The gift question at the menu's close once eating is learnt, then the pets' tutorial.
    t.EnergyQuestTutorialStep = 5;
    click("SceneController/Controls/MenuButton");
    click(kMenu + "/Tabs/Close");
    ASSERT_TRUE(ui.active(kOverlay + "/Gift"));
    h.runRealSeconds(0.5);
    shoot("tutorial-gift");
    click(kOverlay + "/Gift/Yes");
    h.runRealSeconds(1);
    click("SceneOffer/Reward/Panel/GetButton");
    ASSERT_EQ(t.DinoQuestTutorialStep, 0);
    shoot("tutorial-pet-button");
    click("SceneController/Controls/PetButton");
    PanelPet* pets = PanelPet::Instance();
    ASSERT_NE(pets, nullptr);
    h.frames(5);
    click(pathOf(pets->GetDinoTransform("Compsognathus")->gameObject()));
    ASSERT_EQ(t.DinoQuestTutorialStep, 2);
    shoot("tutorial-pet-tame");
    click(pathOf(pets->panelPetTame->GetButtonTameTransform()->gameObject()));
    click(pathOf(pets->panelPetTame->GetButtonCallTransform()->gameObject()));
    click(kMenu + "/Tabs/Close");
    ASSERT_EQ(t.DinoQuestTutorialStep, 7);
    h.runRealSeconds(1);
    shoot("tutorial-pet-message");
    EXPECT_TRUE(ui.active(kOverlay + "/Message"));
}

// The quest tutorials' hints inside the game menu: the apple's glowing cell in the bag, the
// rope's glowing recipe on the crafting page and its category wobbling from another one.
TEST_F(TutorialScreenshot, TheMenuPagesHintsShow) {
    ASSERT_NO_FATAL_FAILURE(menuUp());
    click("SceneMenu/Windows/MainMenu/NormalType/NewGame");
    ASSERT_TRUE(h.runUntil(
        [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; }, 3000));
    h.runRealSeconds(1);
    click(kOverlay + "/Skip");
    TutorialManager& t = MyPlayer::instance().tutorial;
    Verdane::Interface::Game::Tutorial::TutorialController* director =
        Verdane::Interface::Game::Tutorial::SceneTutorial::instance()->tutorialController.get();
    director->HideText();

    director->SetEnergyStep(3);
    click("SceneController/Controls/BagButton");
    shoot("tutorial-bag-apple");
    EXPECT_GE(director->glowCount(), 1u) << "the apple's cell glows";
    click(kMenu + "/Tabs/Close");

    t.EnergyQuestTutorialStep = 5;
    MyPlayer::instance().AddItem("Leaf", 5, false);
    ItemUnlockManager::Instance().Obtain(ParseObjects::instance().items()->GetIdByName("Leaf"), 5); // as gathered
    startQuest("quest_003");
    ASSERT_EQ(t.RopeQuestTutorialStep, 1);
    click("SceneController/Controls/CraftButton");
    shoot("tutorial-craft-rope");
    EXPECT_GE(director->glowCount(), 1u) << "the rope's recipe glows";
    ASSERT_TRUE(ui.toggle(kMenu + "/Craft/Panel/Tabs/Tab1")) << ui.lastError();
    h.runRealSeconds(0.6); // the wobble is at its widest
    shoot("tutorial-craft-category");
}

} // namespace
