/*
 * Brings up the menu, option, loading and news root objects in a test Harness and checks how each
 * reacts once its scene or layout is in. The SceneRoots tests share a fixture that resets the
 * process-wide event bus and game manager and registers the scenes; a test then loads a scene or
 * adds components, raises events and reads the outcome through UiDriver paths or the fakes' call
 * counters. The two Settings tests build their own Harness over a temporary data directory,
 * because the settings store has to be damaged or unwritable before the engine opens it.
 */
#include "flow/HideOnPlay.h"
#include "flow/PanelMenu.h"
#include "flow/PanelSettings.h"
#include "flow/SaveController.h"
#include "flow/SceneLoading.h"
#include "flow/SceneMenu.h"
#include "flow/SceneNews.h"
#include "hud/SceneOption.h"
#include "flow/SceneOther.h"
#include "game/GameComponents.h"
#include "game/GameScenes.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/MyGameManager.h"
#include "core/WorldEvents.h"

#include "engine/objects/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include "GameRunState.h"

#include <csignal>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

using engine::testing::Harness;

namespace {

class SceneRoots : public ::testing::Test {
protected:
    // The Harness member already exists when this runs. Listeners are cleared before any scene is
    // loaded, so those left by an earlier test go while those of the scenes under test stay.
    void SetUp() override {
        Events::instance().ClearAllListeners();
        MyGameManager::ResetForNewRun();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
    }
    // Runs while the Harness is still alive. Services, forced quality level and listeners are
    // process-wide, so they would otherwise carry over into the next test.
    void TearDown() override {
        SceneMenu::SetServices(nullptr);
        MyGameManager::ResetForcedQualityLevel();
        Events::instance().ClearAllListeners();
    }
    // The menu counts as up once its backdrop scene, Island_menu, is found as well. The wait is
    // bounded, so a backdrop that fails to load gives false and not a hang.
    bool menuUp() {
        return h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 200);
    }
    Harness h;
    // Declared after the Harness because its initializer uses the engine of h.
    engine::UiDriver ui{h.engine()};
};

// Counts the calls SceneMenu makes; noAds and slot are the answers a test sets beforehand. A slot
// of -1 plays the part of no slot being chosen.
struct FakeMenuServices : MenuRootServices {
    bool noAds = false;
    int slot = -1;
    int promos = 0, banners = 0, hidden = 0;
    bool SetPrivacyMetadata() override { return false; }
    bool NoAds() override { return noAds; }
    // The increment comes first, so the very first call already reports a shown banner.
    bool ShowLoadedBanner() override { return ++banners > 0; }
    void HideBanner() override { ++hidden; }
    int CurrentSlot() override { return slot; }
    void ShowCrossPromo() override { ++promos; }
};

// Records what SceneNews passes on. The indicator is a borrowed pointer, kept only to compare it
// with the object the test created.
struct FakeNews : NewsPanelApi {
    engine::GameObject* indicator = nullptr;
    int inits = 0, updates = 0, saves = 0;
    void Init(engine::GameObject* i) override {
        indicator = i;
        ++inits;
    }
    void UpdateIndicator() override { ++updates; }
    void SaveNews() override { ++saves; }
};

} // namespace

TEST_F(SceneRoots, TheMenuComesUpWithItsRootsWiredAndTheBackdropShowsItsInterface) {
    ASSERT_TRUE(h.loadScene("Menu"));
    ASSERT_TRUE(menuUp());
    // The interface starts disabled and the backdrop enables it, so a couple of frames pass before
    // the canvas is checked.
    h.frames(2);
    SceneMenu* menu = SceneMenu::instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->canvas()->enabled()) << "the backdrop enabled the interface";
    EXPECT_TRUE(ui.active("SceneMenu/Windows/MainMenu"));
    EXPECT_FALSE(ui.active("SceneMenu/Windows/MessageBox"));

    ASSERT_NE(SceneOther::instance(), nullptr);
    // No frame runs between raising the event and the check, so the box has to open inside Raise.
    Events::instance().Raise(EventBigSystemMsg("#FileSaveErrorMessage"));
    EXPECT_TRUE(ui.active("SceneOther/BigMessage")) << "the shared message box listens";
    EXPECT_EQ(ui.text("SceneOther/BigMessage/Box/Text"), "#FileSaveErrorMessage");
    ASSERT_TRUE(ui.click("SceneOther/BigMessage/Box/Close")) << ui.lastError();
    Events::instance().Raise(EventStartLoading());
    EXPECT_TRUE(ui.active("SceneOther/WaitLoading")) << "the waiting overlay listens";
}

TEST_F(SceneRoots, TheCrossPromotionNeedsAnEarlierMenuASlotAndAds) {
    // Each row after the second breaks one condition: slot -1 means no slot, and the last row has
    // a valid slot 0 and three earlier menus but no ads. The first row fails because no menu came
    // before it.
    struct Case {
        int earlierMenus, slot;
        bool noAds;
        int promos;
    } cases[] = {{0, 1, false, 0}, {1, 1, false, 1}, {1, -1, false, 0}, {3, 0, true, 0}};
    for (const auto& c : cases) {
        // A Harness for each row keeps the stored menu counter and the created SceneMenu apart
        // from those of the other rows.
        Harness run;
        auto fake = std::make_shared<FakeMenuServices>();
        fake->slot = c.slot;
        fake->noAds = c.noAds;
        SceneMenu::SetServices(fake);
        // Written before the layout loads, because loading the menu adds one to this counter: a
        // row with 3 earlier menus must end at 4.
        run->settings().setInt("TotalTimesMainMenuIsLoaded", c.earlierMenus);
        RegisterGameComponents();
        // The layout is loaded directly and not through the Menu scene, so no backdrop follows and
        // the canvas is still disabled at the end.
        ASSERT_NE(engine::UiLayout::load(run.engine(), "ui/UI_Menu"), nullptr);
        run.runScaledSeconds(0.6);
        EXPECT_EQ(fake->promos, c.promos) << c.earlierMenus << " " << c.slot << " " << c.noAds;
        EXPECT_EQ(fake->banners, c.noAds ? 0 : 1);
        EXPECT_EQ(SceneMenu::TotalTimesMainMenuIsLoaded(), c.earlierMenus + 1) << "counted in every case";
        EXPECT_FALSE(SceneMenu::instance()->canvas()->enabled()) << "hidden until the backdrop says";
        // HideBanner is expected once in every row, including the one without ads where no banner
        // was shown.
        SceneMenu::instance()->CloseBanner();
        EXPECT_EQ(fake->hidden, 1);
    }
}

TEST_F(SceneRoots, TheLoadingOverlaySpinsUntilTheInterfaceIsInThenGoes) {
    engine::GameObject* overlay = h->createObject("Loading");
    engine::GameObject* spinner = h->createObject("Spinner");
    auto* loading = overlay->addComponent<SceneLoading>();
    loading->loader = spinner;
    h.frames(3);
    // Three frames at 10 degrees give 30. The absolute value leaves the direction of the spin
    // open.
    EXPECT_NEAR(std::abs(spinner->transform().localEulerAngles().z), 30, 0.01) << "10 degrees a frame";
    // The Ref turns false once the object is destroyed, so it can be tested after the overlay is
    // gone, when the raw pointer must not be used.
    engine::Ref<engine::GameObject> ref(overlay);
    WorldEvents::UIIsLoaded();
    h.step();
    EXPECT_FALSE(ref) << "the overlay removed itself";
    // The count can be compared with zero because SetUp cleared the listeners; a remaining one
    // would belong to a destroyed overlay.
    EXPECT_EQ(Events::instance().listenerCount(typeid(EventUILoaded)), 0u);
}

TEST_F(SceneRoots, OptionsHideTheGameMenuAndPrepareTheSettingsPage) {
    ASSERT_TRUE(h.loadScene("UI_Option"));
    SceneOption* option = SceneOption::instance();
    ASSERT_NE(option, nullptr);
    EXPECT_FALSE(ui.active("SceneOption/PanelOption"));
    ASSERT_NE(option->panelSettings.get(), nullptr);
    // The page is filled in although its panel is still inactive, so the price is there before the
    // panel is first opened.
    EXPECT_EQ(ui.text("SceneOption/PanelOption/Settings/TeleportPrice"), "50");
}

TEST_F(SceneRoots, NewsGetsTheIndicatorOnceTheInterfaceIsInAndHideOnPlayHides) {
    engine::GameObject* root = h->createObject("News");
    auto* news = root->addComponent<SceneNews>();
    auto fake = std::make_shared<FakeNews>();
    // Panel and indicator are set before the first step, so they are in place when the component
    // starts up.
    news->NewsPanel = fake;
    news->newsButtonIndicator = h->createObject("Indicator");
    engine::GameObject* hint = h->createObject("EditorHint");
    hint->addComponent<HideOnPlay>();
    h.step();
    EXPECT_EQ(SceneNews::instance(), news);
    EXPECT_FALSE(hint->activeSelf());
    // Starting up alone must not initialise the panel; that waits for the UI loaded event, which
    // is handled within the call below.
    EXPECT_EQ(fake->inits, 0);
    WorldEvents::UIIsLoaded();
    EXPECT_EQ(fake->inits, 1);
    EXPECT_EQ(fake->updates, 1);
    EXPECT_EQ(fake->indicator, news->newsButtonIndicator.get());
    news->SaveNews();
    EXPECT_EQ(fake->saves, 1);
    // Deactivating the root must unsubscribe the component, so the second event leaves the count
    // at 1.
    root->setActive(false);
    WorldEvents::UIIsLoaded();
    EXPECT_EQ(fake->inits, 1) << "listens only while enabled";
}

TEST(SettingsReset, aDamagedSettingsStoreIsReportedOnceWhenTheMessageBoxComesUp) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tessarine-reset-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so all 3000 bytes are on disk
    // before the Harness opens the store. They do not form a database.
    std::ofstream(dir / "settings.db") << std::string(3000, '#');
    {
        // The inner scope destroys the Harness, and with it the open store, before the directory
        // is removed.
        Harness::Options o;
        o.dataDir = dir;
        Harness h(o);
        Events::instance().ClearAllListeners();
        MyGameManager::ResetForNewRun();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
        engine::UiDriver ui{h.engine()};
        EXPECT_FALSE(h->settings().damagedCopy().empty());
        // The menu is loaded twice in one run: the first load must show the message, the second
        // must not repeat it.
        for (int menu = 0; menu < 2; ++menu) {
            ASSERT_TRUE(h.loadScene("Menu"));
            ASSERT_TRUE(
                h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 200));
            h.frames(2);
            if (menu == 0) {
                EXPECT_TRUE(ui.active("SceneOther/BigMessage"));
                EXPECT_EQ(ui.text("SceneOther/BigMessage/Box/Text"),
                          Localization::GetText("#SettingsResetMessage"));
                // Closed here so that a box seen on the second pass could only come from a new
                // report.
                ASSERT_TRUE(ui.click("SceneOther/BigMessage/Box/Close")) << ui.lastError();
            } else {
                EXPECT_FALSE(ui.active("SceneOther/BigMessage")) << "told once";
            }
        }
        MyGameManager::ResetForcedQualityLevel();
        Events::instance().ClearAllListeners();
    }
    std::filesystem::remove_all(dir);
}

TEST(SettingsNotKept, aStoreWithNoRoomIsToldOnceOnScreenAndTheSlotFilesStillOfferContinue) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tessarine-noroom-" + std::to_string(std::random_device{}()));
    {
        // An earlier run left a game in slot 0; then the device filled up and the store was lost.
        Harness::Options o;
        o.dataDir = dir;
        Harness h(o);
        game_run_state::startFresh();
        SaveLoad r;
        SavePlayerPos pos;
        pos.islandId = 0;
        r.playerPos = pos;
        SaveController::SetCurrentSlot(0);
        SaveController::Save(0, &r, false);
        // Saving may still be writing in the background, so the slot files must be complete before
        // this first run ends and the next one reads them.
        SaveController::WaitForWrites();
        game_run_state::leave();
    }
    // The -wal and -shm files are SQLite's companions to the database and go with it. The slot
    // files stay, as the second run has to find the game through them.
    for (const char* f : {"settings.db", "settings.db-wal", "settings.db-shm"})
        std::filesystem::remove(dir / f);
    {
        Harness::Options o;
        o.dataDir = dir;
        // The largest file this process may write, lowered as a nearly full device refuses it.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        // Only the soft limit is lowered, so the process may raise it again afterwards. With
        // SIGXFSZ ignored, a write past 512 bytes fails with an error instead of ending the
        // process.
        rlimit tight = old;
        tight.rlim_cur = 512;
        setrlimit(RLIMIT_FSIZE, &tight);
        Harness h(o);
        // The limit covers only the construction of the Harness, where the store is opened. Later
        // file writes are not restricted, yet the store stays closed for this run.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        ASSERT_FALSE(h->settings().isOpen());
        game_run_state::startFresh();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
        engine::UiDriver ui{h.engine()};
        for (int menu = 0; menu < 2; ++menu) {
            ASSERT_TRUE(h.loadScene("Menu"));
            ASSERT_TRUE(
                h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 200));
            h.frames(2);
            if (menu == 0) {
                EXPECT_TRUE(ui.active("SceneOther/BigMessage"));
                EXPECT_EQ(ui.text("SceneOther/BigMessage/Box/Text"),
                          Localization::GetText("#EventSaveToDiskError"));
                ASSERT_TRUE(ui.click("SceneOther/BigMessage/Box/Close")) << ui.lastError();
            } else {
                EXPECT_FALSE(ui.active("SceneOther/BigMessage")) << "told once";
            }
            ASSERT_NE(PanelMenu::Instance(), nullptr);
            PanelMenu::Instance()->Show();
            // With the settings store closed, the last played game can only be known from the slot
            // files written by the first run.
            EXPECT_TRUE(PanelMenu::Instance()->btnNormalContinue->interactable())
                << "the slot files still say which game was played last";
        }
        game_run_state::leave();
    }
    std::filesystem::remove_all(dir);
}
