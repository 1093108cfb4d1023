// The main menu's panel, slot widgets and links on the shipped menu layout, and the island
// manager the menu hands the chosen island to.
#include "services/GPGSLogin.h"
#include "services/GPGSSave.h"
#include "flow/MessageBox.h"
#include "flow/PanelMenu.h"
#include "flow/PanelMenuSlot.h"
#include "flow/PanelNewGame.h"
#include "flow/PanelSettings.h"
#include "flow/SaveController.h"
#include "flow/SceneLoadManager.h"
#include "base/SceneLoader.h"
#include "flow/SceneMenu.h"
#include "services/SlotStore.h"
#include "game/GameScenes.h"
#include "world/IslandLinks.h"
#include "world/MetaIslandManager.h"
#include "world/SceneIsland.h"

#include "core/BuildSettings.h"
#include "core/DoOnMainThread.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/LocalizationPackage.h"
#include "core/MyGameManager.h"
#include "environment/QualityManager.h"
#include "player/MyPlayer.h"

#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include "support/FakeServices.h"
#include "support/LocalGamesRig.h"

#include <gtest/gtest.h>

#include "GameRunState.h"
#include "support/LanguageRestore.h"

#include <filesystem>
#include <fstream>
#include <string>

using engine::testing::Harness;

namespace {

constexpr const char* kMain = "SceneMenu/Windows/MainMenu";
// A std::string, so that tests can append a button's name with a plus.
const std::string kButtons = std::string(kMain) + "/NormalType";

// An absent island leaves the record without a player position, which differs from island 0.
SaveLoad gameOnIsland(std::optional<std::int16_t> island, std::int64_t playedSeconds = 0) {
    SaveLoad r;
    if (island) {
        SavePlayerPos pos;
        pos.islandId = *island;
        r.playerPos = pos;
    }
    r.playerStatistic->time = playedSeconds;
    return r;
}

// Returns once the file is on disk. Writing a slot that already has a file also moves that file
// into the backup, which the continue test relies on.
void writeSlot(int slot, const SaveLoad& r) {
    SaveController::Save(slot, &r, false);
    SaveController::WaitForWrites();
}

// Overwrites the file behind the controller's back, so what it has cached about the slot may no
// longer match.
void breakFile(const std::string& path) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a slot";
}

class MainMenu : public ::testing::Test {
protected:
    LanguageRestore language; // first, so it is put back after everything else
    void SetUp() override {
        game_run_state::startFresh();
        h->createObject("main thread")->addComponent<DoOnMainThread>();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
    }
    void TearDown() override { game_run_state::leave(); }
    // Loads the menu on first use and returns the same panel afterwards. The load is additive, so
    // objects made earlier, such as the main thread object or the island manager, stay. EXPECT is
    // used because ASSERT needs a function that returns nothing.
    PanelMenu& menu() {
        if (!PanelMenu::Instance()) {
            EXPECT_TRUE(h.loadScene("UI_Menu", engine::LoadSceneMode::Additive));
            // Without the backdrop nothing switches the interface on; do it as it would.
            SceneMenu::instance()->canvas()->setEnabled(true);
            h.frames(2);
        }
        return *PanelMenu::Instance();
    }
    // Id 3 is listed twice on purpose: looking it up must give "Island_3", the first entry, and
    // never "Island_3b". The list is filled in before the step, so the manager has it from its
    // first frame.
    MetaIslandManager& islands() {
        if (!MetaIslandManager::Instance()) {
            auto* m = h->createObject("MetaIslandManager")->addComponent<MetaIslandManager>();
            m->islands = {{0, "Island_0"}, {3, "Island_3"}, {3, "Island_3b"}};
            h.step();
        }
        return *MetaIslandManager::Instance();
    }

    // Declared before the driver, which is built from this harness's engine; members are
    // initialised in the order they are declared.
    Harness h;
    engine::UiDriver ui{h.engine()};
};

} // namespace

// 86399 is the last second without a day part. 90061 is 86400 + 3600 + 60 + 1, hence "1.01:01:01".
// The smallest 64-bit value has no positive counterpart, so simply negating it would overflow; it
// still has to give its 106751991167300 days and the 55808 seconds left over, which are 15:30:08.
TEST(PlayTime, ReadsAsHoursMinutesAndSecondsWithDaysInFrontFromOneDayOn) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"},       {59, "00:00:59"},
                 {3600, "01:00:00"},    {86399, "23:59:59"},
                 {90061, "1.01:01:01"}, {864000, "10.00:00:00"},
                 {-59, "-00:00:59"},    {INT64_MIN, "-106751991167300.15:30:08"}};
    for (const auto& c : cases)
        EXPECT_EQ(PanelMenuSlot::PlayTimeText(c.seconds), c.text) << c.seconds;
}

TEST_F(MainMenu, TheButtonsFollowWhetherThereIsAGameToContinue) {
    // A slot of -1 means none was chosen. Load stays on for GOOGLE even without a readable game,
    // while AMAZON needs one. The caption's alpha follows Continue: 1 when it can be pressed, 0.5
    // when not. The scales show which button is put forward, 1.25 against 0.7. A pixel slot counts
    // in low mode alone, and there it turns on Load and enlarges Continue without making it
    // pressable.
    struct Case {
        const char* name;
        int normalSlot, pixelSlot;
        bool low, readable;
        TargetMarket market;
        bool load, cont;
        float captionAlpha, contScale, newScale;
    } cases[] = {
        {"first launch", -1, -1, false, false, TargetMarket::GOOGLE, true, false, 0.5f, 0.7f, 1.25f},
        {"first launch, other store", -1, -1, false, false, TargetMarket::AMAZON, false, false, 0.5f, 0.7f,
         1.25f},
        {"a game in the current slot", 1, -1, false, true, TargetMarket::AMAZON, true, true, 1, 1.25f, 0.7f},
        {"both files unreadable", 1, -1, false, false, TargetMarket::AMAZON, false, false, 0.5f, 0.7f, 1.25f},
        {"both files unreadable, service store", 1, -1, false, false, TargetMarket::GOOGLE, true, false, 0.5f,
         0.7f, 1.25f},
        {"only a pixel slot, normal mode", -1, 1, false, true, TargetMarket::AMAZON, false, false, 0.5f, 0.7f,
         1.25f},
        {"only a pixel slot, low mode", -1, 1, true, true, TargetMarket::AMAZON, true, false, 0.5f, 1.25f,
         0.7f},
    };
    PanelMenu& m = menu();
    for (const auto& c : cases) {
        SaveController::Clear();
        // The backup is removed as well, or one left by an earlier case could stand in for a
        // missing or broken current file.
        std::filesystem::remove(SaveController::GetPathOldData(1));
        if (c.readable)
            writeSlot(1, gameOnIsland(0));
        else if (c.normalSlot != -1) {
            // Both copies are broken, since a readable backup would still count as a game to
            // continue.
            breakFile(SaveController::GetPathData(1));
            breakFile(SaveController::GetPathOldData(1));
        }
        h->settings().setInt("CurrentSlot", c.normalSlot);
        h->settings().setInt("CurrentPixelSlot", c.pixelSlot);
        // The slot numbers were put straight into the settings, so the cache has to go before the
        // menu asks for them.
        SaveController::ResetCache();
        QualityManager::isLow = c.low;
        BuildSettings::Market = c.market;
        // The same panel is shown again for each row, so Show must work out every state anew and
        // undo what the previous row left. Mode and market have to be set before it.
        m.Show();
        EXPECT_EQ(m.btnNormalLoad->interactable(), c.load) << c.name;
        EXPECT_EQ(m.btnNormalContinue->interactable(), c.cont) << c.name;
        EXPECT_FLOAT_EQ(m.textNormalContinue->colour().a, c.captionAlpha) << c.name;
        EXPECT_FLOAT_EQ(m.btnNormalContinue->transform().localScale().x, c.contScale) << c.name;
        EXPECT_FLOAT_EQ(m.btnNewGame->transform().localScale().x, c.newScale) << c.name;
        EXPECT_FLOAT_EQ(m.btnNormalLoad->transform().localScale().x, 0.7f) << c.name;
    }
}

TEST_F(MainMenu, ContinueOpensTheIslandOfTheGameThatWillActuallyLoad) {
    struct Case {
        const char* name;
        // The two copies hold different islands in the first row, so opening "Island_0" there
        // would mean the backup was read although the current file is good.
        std::optional<std::int16_t> current, backup; ///< none: the file does not read
        const char* scene;
    } cases[] = {
        {"current file", 3, 0, "Island_3"},
        {"only the backup reads", std::nullopt, 3, "Island_3"},
        {"neither file reads: nothing starts", std::nullopt, std::nullopt, nullptr},
    };
    MetaIslandManager& m = islands();
    menu();
    for (const auto& c : cases) {
        SaveController::Clear();
        std::filesystem::remove(SaveController::GetPathOldData(2));
        if (c.backup) {
            // The first write creates the current file and the second pushes it into the backup.
            // For the first row the later write of island 3 rotates once more, leaving 3 as
            // current and 0 as backup.
            writeSlot(2, gameOnIsland(*c.backup));
            writeSlot(2, gameOnIsland(*c.backup)); // the first copy rotates into the backup
        }
        if (c.current)
            writeSlot(2, gameOnIsland(*c.current));
        else
            breakFile(SaveController::GetPathData(2));
        SaveController::SetCurrentSlot(2);
        // A marker value: if it is still "Menu" after Continue, no scene was requested. The
        // tutorial flag is reset for the same purpose, as a successful Continue turns it on.
        SceneLoader::NextScene = "Menu";
        MyPlayer::instance().tutorial.tutorialQuest = false;
        menu().Continue();
        if (!c.scene) {
            EXPECT_EQ(SceneLoader::NextScene, "Menu") << c.name;
            EXPECT_FALSE(MyPlayer::instance().tutorial.tutorialQuest) << c.name;
            continue;
        }
        EXPECT_EQ(SceneLoader::NextScene, c.scene) << c.name;
        EXPECT_EQ(m.GetCurrentIsland()->sceneName, c.scene) << c.name << ": the first island with the id";
        EXPECT_TRUE(MyPlayer::instance().tutorial.tutorialQuest) << c.name;
        EXPECT_FALSE(SceneLoadManager::IsNewGame) << c.name;
    }
}

TEST_F(MainMenu, TheIslandManagerRefusesUnknownIdsAndPlacesThePlayerOnArrival) {
    engine::LogCapture log;
    MetaIslandManager& m = islands();
    // 0 is also the id of a real island, so the id alone does not tell whether there is a current
    // one; GetCurrentIsland returns null in that case.
    EXPECT_EQ(m.GetCurrentIslandId(), 0) << "no island yet";
    // Arriving without a current island is logged as an error and must not crash, and the same
    // goes for the id 7, which is not in the list.
    m.OnIslandLoaded();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "null island"));
    m.LoadIsland(7);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Wrong island Id"));
    EXPECT_EQ(m.GetCurrentIsland(), nullptr) << "nothing changed";

    // An island scene: a character and an entry point.
    engine::GameObject* root = h->createObject("SceneIsland");
    auto* island = root->addComponent<SceneIsland>();
    // The player and the entry point are assigned after their components are added, so the step
    // below comes last, when the scene is complete.
    island->player = h->createObject("Player", &root->transform());
    engine::GameObject* links = h->createObject("IslandLinks");
    engine::GameObject* enter = h->createObject("EnterPoint", &links->transform());
    enter->transform().setPosition({50, 2, 60});
    links->addComponent<IslandLinks>()->enterPoint = enter;
    h.step();

    // A saved pose is used when the save belongs to the island being entered. One at the origin
    // counts as never set, so the character stays at {9, 9, 9}. A save from island 0 does not fit
    // island 3, so its pose is ignored and the entry point is used.
    struct Case {
        const char* name;
        std::int16_t savedIsland;
        glm::vec3 savedPose, expected;
    } cases[] = {
        {"back where the game was saved", 3, {4, 1, 5}, {4, 1, 5}},
        {"a save that never stood anywhere", 3, {0, 0, 0}, {9, 9, 9}},
        {"arriving from another island", 0, {4, 1, 5}, {50, 2, 60}},
    };
    for (const auto& c : cases) {
        m.LoadIsland(3);
        // Put back for each case, so a position reached in the case before cannot pass as the
        // result of this one.
        island->player->transform().setPosition({9, 9, 9});
        MyPlayer& p = MyPlayer::instance();
        p.playerPos.islandId = c.savedIsland;
        p.savePosition = c.savedPose;
        // A quaternion of zeros has no length and is not a rotation; the position is expected to
        // be restored all the same.
        p.saveRotation = glm::quat(0, 0, 0, 0);
        m.OnIslandLoaded();
        EXPECT_EQ(island->position(), c.expected) << c.name;
        EXPECT_EQ(p.playerPos.islandId, 3) << c.name << ": the island becomes the player's";
        EXPECT_EQ(MetaIslandManager::CurrentId(), 3) << c.name;
    }
}

TEST_F(MainMenu, SlotWidgetsShowTheirGamesAndOnlyTheNewGameWindowTakesEmptySlots) {
    // Slots are counted from 0 but the widgets from 1, so this game belongs to "Slot2" and "Slot1"
    // is the empty one. 90061 seconds must read "1.01:01:01".
    writeSlot(1, gameOnIsland(0, 90061));
    SaveController::SetCurrentSlot(1);
    menu();
    const std::string load = std::string(kMain) + "/PanelLoad/Box";
    const std::string fresh = std::string(kMain) + "/PanelNewGame/Box";
    ASSERT_TRUE(ui.click(kButtons + "/Load")) << ui.lastError();
    EXPECT_FALSE(ui.interactable(load + "/Slot1")) << "an empty slot cannot be loaded";
    EXPECT_TRUE(ui.interactable(load + "/Slot2"));
    EXPECT_EQ(ui.text(load + "/Slot2/Texts/Time"), "1.01:01:01");
    EXPECT_TRUE(ui.active(load + "/Slot2/Last")) << "the current slot is marked";
    EXPECT_FALSE(ui.active(load + "/Slot1/Last"));
    EXPECT_TRUE(ui.active(load + "/Slot2/Line"));
    EXPECT_TRUE(ui.active(load + "/Slot1/Empty"));
    ASSERT_TRUE(ui.click(load + "/Close")) << ui.lastError();

    // The load window has to be closed first, as its buttons are not the ones this window is
    // opened from.
    ASSERT_TRUE(ui.click(kButtons + "/NewGame")) << ui.lastError();
    EXPECT_TRUE(ui.interactable(fresh + "/Slot1")) << "an empty slot can take a new game";
    EXPECT_TRUE(ui.interactable(fresh + "/Slot2"));
    ASSERT_TRUE(ui.click(fresh + "/Close")) << ui.lastError();
    // Index 1 is the widget "Slot2", which had a game to show while the window was open.
    EXPECT_FALSE(PanelMenu::Instance()->panelNewGame->slots[1]->data) << "a closed window drops what it read";
}

TEST_F(MainMenu, FeedbackGoesThroughTheLinkOpenerAndMoreGamesOpensTheOtherGamesList) {
    FakeLinkOpener links;
    menu();
    ASSERT_TRUE(h.loadScene("UI_Other", engine::LoadSceneMode::Additive));
    h.frames(2);
    // Changed after both scenes are loaded; the feedback address must follow the language at the
    // time of the click, which shows in its "ru" part.
    Localization::instance().SetLanguage("RU", false);
    LocalizationPackage::instance().SetCurrentLanguage("Russian");
    ASSERT_TRUE(ui.click(kButtons + "/Feedback")) << ui.lastError();
    ASSERT_TRUE(ui.click(kButtons + "/MoreGames")) << ui.lastError();
    h.frames(1);
    // No content server in this run: the list says it is not available, and nothing is opened.
    ASSERT_TRUE(ui.active("SceneOther/OtherApps"));
    EXPECT_TRUE(ui.active("SceneOther/OtherApps/Box/NotWork"));
    EXPECT_EQ(ui.text("SceneOther/OtherApps/Box/NotWork"), Localization::GetText("#OtherAppsNotWork"));
    ASSERT_TRUE(ui.click("SceneOther/OtherApps/Box/Close")) << ui.lastError();
    EXPECT_FALSE(ui.active("SceneOther/OtherApps"));
    // Comparing the full list also proves that the More games button sent nothing to the link
    // opener.
    EXPECT_EQ(links.calls, (std::vector<std::string>{
                               "open https://tessarine.example/ru/feedback/tessarine?ver=460&platform=Android"}));
    Localization::instance().SetLanguage("EN", false);
    LocalizationPackage::instance().SetCurrentLanguage("English");
}

TEST_F(MainMenu, ACloudGameComesIntoASlotFromTheLoadWindowAfterTheMenuAsksAboutTheGameThere) {
    LocalGamesRig rig{h.dataDir() / "games"};
    // The service must be installed before Login, which goes through it.
    GPGSLogin::Install(rig.service.get());
    SlotStore::Install(&SaveController::Store());
    GPGSLogin::Login();
    // Answers from the service arrive when the rig delivers them, so a deliver follows the login,
    // the upload and the import before their results are checked.
    rig.deliver();
    ASSERT_TRUE(GPGSLogin::authenticated());
    // A game of two hours in the cloud; slot 3 (index 2) holds a short local game.
    SaveLoad cloudGame = gameOnIsland(0, 7200);
    // The play time is given twice, once inside the record and once beside it, and 7200 seconds
    // must later read "02:00:00".
    GPGSSave::instance().SaveToCloud("Save0_cloud", SaveController::ObjectToByteArray(&cloudGame),
                                     std::nullopt, 7200);
    rig.deliver();
    // One minute against two hours lets the slot's time text show which game the slot holds.
    writeSlot(2, gameOnIsland(0, 60));
    menu();
    const std::string slot = std::string(kMain) + "/PanelLoad/Box/Slot3";
    ASSERT_TRUE(ui.click(kButtons + "/Load")) << ui.lastError();
    ASSERT_TRUE(ui.active(slot + "/Cloud")) << "signed in on the service's store";
    EXPECT_EQ(ui.text(slot + "/Texts/Time"), "00:01:00");

    // The choice is set before the click, so the picker has an answer when it is opened; index 0
    // picks the one game uploaded above.
    rig.pickerChoice = engine::SavedGamesPickerChoice{engine::SavedGamesPickerChoice::Kind::Chosen, 0};
    ASSERT_TRUE(ui.click(slot + "/Cloud")) << ui.lastError();
    rig.deliver();
    const std::string box = "SceneMenu/Windows/MessageBox/Box";
    ASSERT_TRUE(ui.active("SceneMenu/Windows/MessageBox")) << "the slot holds a game: the menu asks";
    EXPECT_EQ(ui.text(box + "/Message"), Localization::GetText("#CloudImportReplacesSlot"));
    ASSERT_TRUE(ui.click(box + "/Ok")) << ui.lastError();
    // Checked before the wait for writes, so the widget must not depend on the file being
    // finished. The cloud name is checked after the wait, because the slot is bound once its file
    // is written.
    EXPECT_EQ(ui.text(slot + "/Texts/Time"), "02:00:00") << "the widget shows the imported game";
    SaveController::WaitForWrites();
    SaveLoad onDisk;
    ASSERT_TRUE(SaveController::LoadFromDisk(2, onDisk));
    EXPECT_EQ(onDisk.GetStatisticTime(), 7200);
    EXPECT_EQ(SaveController::GetCloudFileName(2), "Save0_cloud") << "the slot is bound once written";

    // Both were installed as raw pointers. The rig is local to this test, so the service has to be
    // cleared before the rig is destroyed.
    SlotStore::Install(nullptr);
    GPGSLogin::Install(nullptr);
}
