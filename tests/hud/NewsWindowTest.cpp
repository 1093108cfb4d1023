// The news window as a player meets it on an island: the HUD's news button with its pulsing
// mark, the list with its "new" marks, the first item opened by itself, another item chosen, its
// link, and the read flags kept for the next game.
#include "flow/GameRunState.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "hud/PanelNews.h"

#include "base/LoadSaveHelper.h"
#include "base/MApplication.h"
#include "services/News.h"
#include "services/NewsLocalization.h"

#include "engine/files/DataFolder.h"
#include "engine/xml/XmlWriter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include "support/FakeServices.h"
#include "support/TutorialSkip.h"

#include <gtest/gtest.h>

namespace {

using Assets::Scripts::Parse::NewsCollection::CurrentUserNews;

constexpr const char* kButton = "SceneController/Controls/NewsButton";
const std::string kWindow = "SceneNews/Canvas/PanelNews/Window";

class NewsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        game_run_state::startFresh();
        h->addSystem(std::make_unique<engine::PhysicsWorld>());
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
    }
    void TearDown() override {
        Verdane::LoadSaveHelper::WaitForWrites();
        game_run_state::leave();
    }
    void islandUp() {
        ASSERT_TRUE(h.loadScene(kFirstScene));
        ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
        h.runRealSeconds(3);
        ASSERT_TRUE(ui.click("SceneMenu/Windows/MainMenu/NormalType/NewGame")) << ui.lastError();
        ASSERT_TRUE(h.runUntil(
            [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; }, 3000));
        h.frames(5);
        skipTutorial(ui);
    }
    std::string info(int panel, const char* part) const {
        return kWindow + "/Info/Viewport/" + (panel == 0 ? "First/" : "Second/") + part;
    }
    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
    FakeLinkOpener links;
};

TEST_F(NewsWindow, TheHudButtonOpensTheNewsAndReadingEveryItemStopsTheMark) {
    ASSERT_NO_FATAL_FAILURE(islandUp());
    ASSERT_TRUE(ui.active(kButton));
    // Without network time nothing is too old: both items are unread.
    EXPECT_TRUE(ui.active(std::string(kButton) + "/Indicator"));

    ASSERT_TRUE(ui.click(kButton)) << ui.lastError();
    h.runRealSeconds(1.5);
    ASSERT_TRUE(ui.active(kWindow));
    EXPECT_FALSE(ui.active("SceneController/Controls")) << "the HUD makes way for the window";
    EXPECT_TRUE(MApplication::pause());
    // The first opening shows the first item, now read; the second still carries its mark.
    EXPECT_EQ(ui.text(info(1, "Title")), NewsLocalization::GetText("news_welcome_title"));
    EXPECT_FALSE(ui.interactable(info(1, "Link"))) << "the welcome has no link";
    EXPECT_FALSE(ui.active(kWindow + "/List/Viewport/Content/Item_0/Back/New"));
    EXPECT_TRUE(ui.active(kWindow + "/List/Viewport/Content/Item_1/Back/New"));
    EXPECT_EQ(ui.text(kWindow + "/List/Viewport/Content/Item_1/Back/Name"), NewsLocalization::GetText("news_dinos"));

    ASSERT_TRUE(ui.click(kWindow + "/List/Viewport/Content/Item_1/Back")) << ui.lastError();
    // While the panels slide, another choice is ignored.
    h.frames(2);
    ASSERT_TRUE(ui.click(kWindow + "/List/Viewport/Content/Item_0/Back")) << ui.lastError();
    h.runRealSeconds(1.5);
    EXPECT_EQ(ui.text(info(0, "Title")), NewsLocalization::GetText("news_dinos_title"));
    EXPECT_TRUE(ui.active(info(0, "Title")));
    EXPECT_FALSE(ui.active(info(1, "Title")));
    EXPECT_EQ(ui.text(info(0, "Body/Viewport/Content/Text")).find("<br>"), std::string::npos);
    ASSERT_TRUE(ui.click(info(0, "Link"))) << ui.lastError();
    EXPECT_EQ(links.calls, std::vector<std::string>{"open https://vk.com/tessarine"});

    ASSERT_TRUE(ui.click(kWindow + "/Close")) << ui.lastError();
    h.runRealSeconds(1);
    EXPECT_FALSE(ui.active("SceneNews/Canvas"));
    EXPECT_TRUE(ui.active("SceneController/Controls"));
    EXPECT_FALSE(MApplication::pause());
    EXPECT_FALSE(ui.active(std::string(kButton) + "/Indicator"));
    // The flags are kept for the next game.
    const CurrentUserNews stored = CurrentUserNews::Load();
    ASSERT_EQ(stored.GetNews().size(), 2u);
    EXPECT_FALSE(stored.GetNews()[0].IsNew);
    EXPECT_FALSE(stored.GetNews()[1].IsNew);

    // A later opening keeps the choice and needs no first selection.
    ASSERT_TRUE(ui.click(kButton)) << ui.lastError();
    h.runRealSeconds(1.5);
    EXPECT_EQ(ui.text(info(0, "Title")), NewsLocalization::GetText("news_dinos_title"));
}

TEST_F(NewsWindow, ItemsPastTheShelfLifeNeverShowTheMarkAndStoredFlagsHoldForTheRest) {
    // One item read in an earlier game; the clock says the first item is older than its shelf life.
    CurrentUserNews stored;
    stored.CurrentNews.push_back(News{"news_dinos", "", "", "", "", false, {}});
    ASSERT_TRUE(engine::writeFileAtomic(h->dataFolder().root() / "data" / "currentNews.xml",
                                        engine::xml::write(stored, CurrentUserNews::xmlType)));
    auto clock = PanelNews::now;
    ASSERT_NO_FATAL_FAILURE(islandUp());
    PanelNews* panel = h->findObjectOfType<PanelNews>(true);
    ASSERT_NE(panel, nullptr);
    struct Case {
        engine::DateTime now;
        bool welcomeNew, dinosNew;
    } cases[] = {
        {engine::DateTime::fromParts(2024, 1, 20), true, false},  // within the shelf life: the file's flag
        {engine::DateTime::fromParts(2024, 2, 15), false, false}, // the welcome is past it
        {engine::DateTime::fromParts(1900, 1, 1), true, false},   // no network time
    };
    for (const Case& c : cases) {
        PanelNews::now = [at = c.now] { return at; };
        panel->UpdateNews();
        panel->UpdateNotLoockedIndicator();
        ASSERT_EQ(panel->currentNews().size(), 2u);
        EXPECT_EQ(panel->currentNews()[0].IsNew, c.welcomeNew) << c.now.ticks;
        EXPECT_EQ(panel->currentNews()[1].IsNew, c.dinosNew) << c.now.ticks;
        EXPECT_EQ(ui.active(std::string(kButton) + "/Indicator"), c.welcomeNew || c.dinosNew);
    }
    PanelNews::now = clock;
}

} // namespace
