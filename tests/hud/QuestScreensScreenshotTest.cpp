// The quest screens in a real 1280x720 window, opened as a player opens them on an island: the
// HUD with its quest button, the journal from the button, the quest window beside it, and the
// journal again from the game menu's quest tab. The pictures land in "layout-screens/" under the
// working folder; each is held to the layout check. Needs a display (CTest runs it under
// xvfb-run); without one it skips.
#include "quests/CurrentIncendentsCollection.h"

#include "engine/render/Screenshot.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayoutCheck.h"
#include "engine/ui/UiSystem.h"

#include "support/GameWindow.h"
#include "support/TutorialSkip.h"
#include "flow/SceneLoadManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class QuestScreensScreenshot : public test_support::GameWindow {
protected:
    QuestScreensScreenshot() : GameWindow(1280, 720) {}

    void shoot(const std::string& name, const engine::UiLayoutCheckOptions& options = {}) {
        h.frames(2);
        engine::UiSystem& ui = engine::UiSystem::of(h.engine());
        ui.updateLayout();
        for (const engine::UiLayoutFinding& f : engine::checkUiLayout(ui, options))
            if (f.kind != engine::UiLayoutFinding::Kind::MissingPicture || f.path.find("/Pet/") == std::string::npos)
                ADD_FAILURE() << name << ": " << f.describe();
        const auto dir = std::filesystem::current_path() / "layout-screens";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Screenshot::writePng(screen(), dir / (name + ".png")));
        std::printf("layout screenshot: %s\n", (dir / (name + ".png")).string().c_str());
    }
    void click(const std::string& path) {
        ASSERT_TRUE(ui.click(path)) << path << ": " << ui.lastError();
        h.frames(4);
    }
    engine::UiDriver ui{h.engine()};
};

} // namespace

TEST_F(QuestScreensScreenshot, TheJournalAndTheQuestWindowOpenFromTheButtonAndTheMenu) {
    ASSERT_NO_FATAL_FAILURE(menuUp());
    click("SceneMenu/Windows/MainMenu/NormalType/NewGame");
    ASSERT_TRUE(h.runUntil(
        [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; }, 3000));
    h.runRealSeconds(1);
    skipTutorial(ui);
    ASSERT_TRUE(h.runUntil([&] { return ui.active("SceneController/Controls/Bars/HP"); }, 3000));
    h.runRealSeconds(2);
    ASSERT_TRUE(ui.active("SceneController/Controls/QuestOverlay/QuestButton"));
    shoot("quest-button-on-hud");

    click("SceneController/Controls/QuestOverlay/QuestButton");
    h.runRealSeconds(1.5);
    ASSERT_TRUE(ui.active("QuestJournal/Journal"));
    EXPECT_FALSE(ui.active("SceneController/Controls")) << "the journal takes the HUD's place";
    EXPECT_FALSE(ui.active("SceneController/Controls/QuestOverlay/QuestButton"));
    ASSERT_FALSE(Verdane::Incendent::CurrentIncendentsCollection::Current().GetStarted().empty())
        << "the first quest starts at the check the journal asks for";
    shoot("quest-journal");

    click("QuestJournal/Journal/Scroll/Viewport/Content/[quest_001]/Back");
    h.runRealSeconds(1.5);
    ASSERT_TRUE(ui.active("QuestJournal/Info"));
    shoot("quest-window");
    click("QuestJournal/Info/Close");
    click("QuestJournal/Journal/Close");
    h.runRealSeconds(1);
    EXPECT_FALSE(ui.active("QuestJournal/Journal"));
    EXPECT_TRUE(ui.active("SceneController/Controls/QuestOverlay/QuestButton")) << "the HUD and the button come back";

    // The game menu's quest tab opens the same journal in the menu's place.
    click("SceneController/Controls/MenuButton");
    ASSERT_TRUE(ui.toggle("SceneOption/PanelOption/Tabs/Task")) << ui.lastError();
    h.frames(6);
    h.runRealSeconds(1.5);
    EXPECT_FALSE(ui.active("SceneOption/PanelOption"));
    EXPECT_TRUE(ui.active("QuestJournal/Journal"));
    shoot("quest-journal-from-menu");
}
