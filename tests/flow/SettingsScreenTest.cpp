/*
 * Drives the settings page of the option scene through its real controls and checks both
 * directions: stored settings shown on the page, and control changes written back to the store,
 * the audio volumes and the camera listener. FakeSettings supplies the game-side services and logs
 * most calls as strings in one list, so a test can compare the exact order of actions. The fixture
 * loads UI_Option, activates the panel and keeps a pointer to the page; afterwards it puts back
 * the process-wide services, market, quality level and listeners.
 */
#include "flow/PanelSettings.h"
#include "base/SceneLoader.h"
#include "hud/SceneOption.h"
#include "game/GameScenes.h"

#include "core/BuildSettings.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/MyGameManager.h"
#include "core/MyMusic.h"
#include "core/MySound.h"
#include "core/WorldEvents.h"

#include "engine/scenes/SceneManager.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "support/LanguageRestore.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Path prefix of the page; the fixture's at() appends a control name to it.
constexpr const char* kPage = "SceneOption/PanelOption/Settings/";

// Answers the page from plain fields and logs the actions in call order. Tests clear the list
// before a step whose calls they compare, so earlier entries do not count.
struct FakeSettings : SettingsScreenServices {
    std::vector<std::string> calls;
    bool firstPerson = false, signedIn = false;
    std::string cloudName;
    std::optional<std::string> pick;
    int gold = 0;
    bool IsFirstPerson() override { return firstPerson; }
    void SwitchView() override {
        firstPerson = !firstPerson;
        calls.push_back("switch view");
    }
    glm::vec3 PlayerPosition() override { return {4, 0, 9}; }
    bool IsSignedIn() override { return signedIn; }
    void SignIn() override { calls.push_back("sign in"); }
    std::string CloudFileName() override { return cloudName; }
    void SetCloudFileName(const std::string& n) override { cloudName = n; }
    // The callback runs before this returns, so the toggle has its final state as soon as the
    // click is over. An empty pick plays a player who chose no slot.
    void SelectCloudSlot(std::function<void(std::optional<std::string>)> chosen) override {
        calls.push_back("pick cloud slot");
        chosen(pick);
    }
    int Gold() override { return gold; }
    // Only logs the amount; the gold field stays as the test set it.
    void TakeGold(int a) override { calls.push_back("take " + std::to_string(a)); }
    void TeleportToBed() override { calls.push_back("to bed"); }
    void OpenShopCoins() override { calls.push_back("shop coins"); }
    // Logs on both sides of the callback, which shows what the page does inside it and what it
    // does after SaveGame returns. The last entry also checks that the callback has requested the
    // menu and forced quality level 2.
    void SaveGame(std::function<void()> afterSave) override {
        calls.push_back("save");
        afterSave();
        calls.push_back(SceneLoader::IsMenu() && MyGameManager::forcedQualityLevel() == 2 ? "menu requested"
                                                                                          : "no menu");
    }
    void CloseOptionPanel() override { calls.push_back("close game menu"); }
    void DeactivateTutorialController() override { calls.push_back("tutorial off"); }
    void DeactivateQuestMenu() override { calls.push_back("quest menu off"); }
    // Coordinates are cut to whole numbers, so the player position (4, 0, 9) is logged as "exit
    // 4,9"; the height is not passed.
    void AddExitAction(float x, float z) override {
        calls.push_back("exit " + std::to_string(int(x)) + "," + std::to_string(int(z)));
    }
    void DrawDistanceChanged() override { calls.push_back("distance changed"); }
};

// The listener is a plain function with no access to the fixture, so the last value it heard is
// kept at namespace scope.
int g_sensitivity = 0;
void onSensitivity(const EventCameraSesitivity& e) {
    g_sensitivity = e.sesitivity;
}

class SettingsScreen : public ::testing::Test {
protected:
    LanguageRestore language; // first, so it is put back after everything else
    void SetUp() override {
        Events::instance().ClearAllListeners();
        Events::instance().AddListener<EventCameraSesitivity>(&onSensitivity);
        MyGameManager::ResetForNewRun();
        BuildSettings::Market = TargetMarket::GOOGLE;
        // Set before UI_Option is loaded, so the page finds the fake services from its first use
        // on.
        PanelSettings::SetServices(fake);
        Localization::instance().SetLanguage("EN", false);
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
        ASSERT_TRUE(h.loadScene("UI_Option"));
        // An empty scene under the name Menu lets the exit tests arrive there without building the
        // real menu and its backdrop.
        h->scenes().registerScene("Menu", [](engine::Engine&, engine::Scene&) {});
        // The game menu opens the page.
        ui.find("SceneOption/PanelOption")->setActive(true);
        page = SceneOption::instance()->panelSettings.get();
        ASSERT_NE(page, nullptr);
        // Gives the newly activated page one frame before a test touches its controls.
        h.step();
    }
    void TearDown() override {
        // Takes the fake away again, as the services are static and outlive the fixture.
        PanelSettings::SetServices(nullptr);
        BuildSettings::Market = TargetMarket::GOOGLE;
        MyGameManager::ResetForcedQualityLevel();
        Events::instance().ClearAllListeners();
    }
    std::string at(const char* control) const { return std::string(kPage) + control; }

    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
    std::shared_ptr<FakeSettings> fake = std::make_shared<FakeSettings>();
    PanelSettings* page = nullptr;
};

} // namespace

TEST_F(SettingsScreen, EveryControlShowsItsStoredSetting) {
    MyGameManager::qualityLevel(1); // brings its own draw distance, so it goes first
    MyGameManager::musicVolume(0.2f);
    MyGameManager::soundVolume(0.7f);
    MyGameManager::cameraSesitivity(105);
    MyGameManager::cameraDistance(1000);
    MyGameManager::fog(true);
    MyGameManager::autoDistance(false);
    fake->firstPerson = true;
    // The values were set behind the page's back, so it has to be told to read them all again.
    page->UpdateAll();
    EXPECT_FLOAT_EQ(ui.sliderValue(at("Music/Track")), 0.2f);
    EXPECT_FLOAT_EQ(ui.sliderValue(at("Sound/Track")), 0.7f);
    // The track runs from 0 to 1 over 10 to 200, so 105 lies at (105 - 10) / 190 = 0.5.
    EXPECT_FLOAT_EQ(ui.sliderValue(at("Sensitivity/Track")), 0.5f);
    // The distance maps as 500 + value x 1000, so 1000 lies at 0.5.
    EXPECT_FLOAT_EQ(ui.sliderValue(at("DrawDistance/Track")), 0.5f);
    EXPECT_TRUE(ui.isOn(at("Fog/Box")));
    EXPECT_TRUE(ui.isOn(at("AutoTarget/Box"))) << "auto aim is always on";
    EXPECT_TRUE(ui.isOn(at("ManualDistance/Box"))) << "on when the distance is chosen by hand";
    EXPECT_TRUE(ui.interactable(at("DrawDistance/Track")));
    EXPECT_TRUE(ui.isOn(at("FirstView/Box")));
    EXPECT_EQ(ui.text(at("Quality/Select")), "Medium");
    EXPECT_EQ(g_sensitivity, 105) << "the camera hears the sensitivity";
    EXPECT_FLOAT_EQ(MyMusic::volume(), 0.2f);
    EXPECT_FLOAT_EQ(MySound::volume(), 0.7f);
}

TEST_F(SettingsScreen, EachControlStoresItsOwnKey) {
    ASSERT_TRUE(ui.setSlider(at("Music/Track"), 0.25f)) << ui.lastError();
    EXPECT_NEAR(h->settings().getFloat("musicVolume"), 0.25f, 0.01f);
    EXPECT_NEAR(MyMusic::volume(), 0.25f, 0.01f);
    ASSERT_TRUE(ui.setSlider(at("Sound/Track"), 0.75f));
    EXPECT_NEAR(h->settings().getFloat("soundVolume"), 0.75f, 0.01f);

    ASSERT_TRUE(ui.setSlider(at("Sensitivity/Track"), 0.5f));
    // A slider that lands just under the middle, say at 0.499, gives 104.81 and is stored as 104,
    // hence the tolerance of 1.
    EXPECT_NEAR(h->settings().getInt("cameraSesitivity"), 105, 1) << "10 + value x 190, truncated";
    EXPECT_EQ(g_sensitivity, MyGameManager::cameraSesitivity());

    EXPECT_FALSE(ui.interactable(at("DrawDistance/Track"))) << "the distance is automatic at first";
    // Has to come before the slider is moved, since the track is not interactable while the
    // distance is automatic.
    ASSERT_TRUE(ui.toggle(at("ManualDistance/Box")));
    EXPECT_FALSE(MyGameManager::autoDistance());
    ASSERT_TRUE(ui.setSlider(at("DrawDistance/Track"), 0.3f)) << ui.lastError();
    // 500 + 0.3 x 1000 = 800; the tolerance of 10 equals a slider error of 0.01.
    EXPECT_NEAR(h->settings().getInt("cameraDistance"), 800, 10);

    const bool fog = MyGameManager::fog();
    ASSERT_TRUE(ui.toggle(at("Fog/Box")));
    EXPECT_EQ(MyGameManager::fog(), !fog);

    // Drops whatever the controls above logged, so the comparison below sees only the calls caused
    // by the quality choice.
    fake->calls.clear();
    ASSERT_TRUE(ui.choose(at("Quality/Select"), 0)) << ui.lastError();
    // The default of -1 tells a missing key from a stored level 0.
    EXPECT_EQ(h->settings().getInt("qualityLevel", -1), 0);
    EXPECT_EQ(MyGameManager::cameraDistance(), 500) << "the level brings its draw distance";
    // 500 is the low end of the distance range, so the refreshed slider stands at 0.
    EXPECT_FLOAT_EQ(ui.sliderValue(at("DrawDistance/Track")), 0) << "and the page is refreshed";
    EXPECT_EQ(ui.text(at("Quality/Select")), "Low");
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"distance changed"}));

    // The view is not a stored setting; the page passes the change to SwitchView, which flips the
    // fake's flag.
    ASSERT_TRUE(ui.toggle(at("FirstView/Box")));
    EXPECT_TRUE(fake->firstPerson);
}

TEST_F(SettingsScreen, TheCloudToggleFollowsTheSignInAndTheSlotsCloudCopy) {
    // Not signed in: the toggle comes back off and a sign-in starts.
    ASSERT_TRUE(ui.toggle(at("Cloud/Box")));
    EXPECT_FALSE(ui.isOn(at("Cloud/Box")));
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"sign in"}));

    // Signed in: the player picks a slot; the chosen name turns the toggle on.
    fake->calls.clear();
    fake->signedIn = true;
    fake->pick = "cloud_slot_1";
    ASSERT_TRUE(ui.toggle(at("Cloud/Box")));
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"pick cloud slot"}));
    // The page must hand the picked name back to the services, as the toggle's state follows from
    // that name.
    EXPECT_EQ(fake->cloudName, "cloud_slot_1");
    EXPECT_TRUE(ui.isOn(at("Cloud/Box")));

    // Switching it off forgets the slot's cloud copy.
    ASSERT_TRUE(ui.toggle(at("Cloud/Box")));
    // An empty name means the slot has no cloud copy.
    EXPECT_EQ(fake->cloudName, "");
    EXPECT_FALSE(ui.isOn(at("Cloud/Box")));

    // A picker that returns nothing leaves it off.
    fake->pick.reset();
    ASSERT_TRUE(ui.toggle(at("Cloud/Box")));
    EXPECT_FALSE(ui.isOn(at("Cloud/Box")));

    // The market is global, so TearDown sets it back to GOOGLE. The page shows or hides the cloud
    // row when it is updated.
    BuildSettings::Market = TargetMarket::AMAZON;
    page->UpdateAll();
    EXPECT_FALSE(ui.active(at("Cloud"))) << "other markets have no cloud saving";
}

TEST_F(SettingsScreen, MoveToBedCostsFiftyGoldOrOpensTheShop) {
    // 50 and 49 sit on both sides of the price: exactly 50 is enough, one less opens the shop and
    // takes nothing. With 500 the price is still 50, and the move is logged before the payment.
    struct Case {
        int gold;
        std::vector<std::string> calls;
    } cases[] = {{50, {"to bed", "take 50"}}, {49, {"shop coins"}}, {500, {"to bed", "take 50"}}};
    for (const auto& c : cases) {
        fake->calls.clear();
        fake->gold = c.gold;
        ASSERT_TRUE(ui.click(at("MoveToBed"))) << ui.lastError();
        EXPECT_EQ(fake->calls, c.calls) << c.gold;
    }
}

TEST_F(SettingsScreen, SaveAndExitSavesRequestsTheMenuThenClosesUpAndLogsTheExit) {
    // Starting from another scene and with no forced level, the "menu requested" entry can only
    // come from the exit itself.
    SceneLoader::NextScene = "Island";
    MyGameManager::ResetForcedQualityLevel();
    ASSERT_TRUE(ui.click(at("SaveAndExit"))) << ui.lastError();
    // The game menu and the tutorial are closed inside the save callback, as their entries lie
    // between "save" and "menu requested". The quest menu and the exit log follow after SaveGame
    // has returned.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"save", "close game menu", "tutorial off",
                                                     "menu requested", "quest menu off", "exit 4,9"}));
    EXPECT_TRUE(h.runUntil([&] { return h->scenes().activeScene()->name() == "Menu"; }, 50));
}

TEST_F(SettingsScreen, WithoutASaveManagerTheExitStillReachesTheMenu) {
    // With no services there is nobody to run the save callback, so the page has to request the
    // menu on its own.
    PanelSettings::SetServices(nullptr);
    ASSERT_TRUE(ui.click(at("SaveAndExit")));
    EXPECT_TRUE(SceneLoader::IsMenu());
    EXPECT_TRUE(h.runUntil([&] { return h->scenes().activeScene()->name() == "Menu"; }, 50));
}
