// The whole road from the first scene to an island and back, driven through the interface the
// way a player's taps go: boot, the main menu, a new game, the island, save and exit, continue.
#include "services/GPGSIds.h"
#include "services/GPGSLogin.h"
#include "flow/PanelMenu.h"
#include "flow/PanelSettings.h"
#include "flow/MainMenuDemo.h"
#include "flow/SaveController.h"
#include "flow/SceneLoadManager.h"
#include "hud/PanelOption.h"
#include "economy/EconomyWindows.h"
#include "base/SceneLoader.h"
#include "game/GameScenes.h"
#include "hud/SceneController.h"
#include "items/ItemScreenActions.h"
#include "base/PlayerItemsTemplate.h"
#include "world/BuildBlock.h"
#include "world/BuildScript.h"
#include "world/IslandLinks.h"
#include "world/MetaIslandManager.h"
#include "world/PanelBuilding.h"
#include "world/SceneIsland.h"
#include "world/SpawnBuildingController.h"

#include "admin/PanelAdmin.h"
#include "core/BuildSettings.h"
#include "core/DoOnMainThread.h"
#include "core/Events.h"
#include "core/MyGameManager.h"
#include "core/PanelBigSystemMsg.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"
#include "creatures/NPCCollection.h"
#include "creatures/PetKeeper.h"
#include "creatures/TameManager.h"
#include "environment/AtmosphereCreator.h"
#include "environment/QualityManager.h"
#include "environment/SkyTime.h"
#include "items/Balance.h"
#include "base/DropBox.h"
#include "world/DropBoxObject.h"
#include "base/ItemCollection.h"
#include "hud/PanelInventoryFast.h"
#include "hud/PanelNewItemSlotTemplate.h"
#include "player/MyPlayer.h"
#include "world/AdminIsland.h"

#include "environment/CameraClipLayer.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include "support/FakeServices.h"
#include "support/LocalGamesRig.h"
#include "support/TutorialSkip.h"

#include <gtest/gtest.h>

#include "GameRunState.h"
#include "core/Localization.h"
#include "SmallHouse.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using engine::testing::Harness;

namespace {

// Object paths from the scene root, as the UI driver takes them. Renaming an object in the menu
// breaks every test that builds on these.
constexpr const char* kMain = "SceneMenu/Windows/MainMenu";
const std::string kButtons = std::string(kMain) + "/NormalType";
const std::string kNewGame = std::string(kMain) + "/PanelNewGame/Box";

/// What the island's interface-loaded handlers saw when they ran: the game not started yet.
struct StartWatch {
    std::vector<std::string> lines;
    // The listener is a plain static function and carries no object, so it finds its watch through
    // this pointer. Only one watch can be active at a time.
    static StartWatch* current;
    static void onUILoaded(const EventUILoaded&) {
        // The destructor clears the pointer but does not take the listener off the bus, so an
        // event raised after the watch is gone ends here.
        if (!current) return;
        engine::Engine* e = engine::Engine::current();
        engine::GameObject* controls = e ? e->find("SceneController/Controls") : nullptr;
        // Either sign counts as started: the load manager's flag or the in-game controls being
        // active. A test expecting "not started" therefore fails if any one of them comes too
        // early.
        current->lines.push_back(
            std::string("ui loaded, game ") +
            (SceneLoadManager::loaded || (controls && controls->activeSelf()) ? "started" : "not started"));
    }
    /// The bus is emptied when an island is entered, so the watch listens from then on.
    void listen() {
        current = this;
        Events::instance().AddListener<EventUILoaded>(&StartWatch::onUILoaded);
    }
    ~StartWatch() { current = nullptr; }
};
StartWatch* StartWatch::current = nullptr;

// Runs each test on its own Harness with the real scenes registered. The helpers build on each
// other: newGameOnTheIsland boots to the menu, taps New Game and waits for the island, and
// saveAndExit goes back and waits for the menu again. An ASSERT inside a helper returns from that
// helper only; the test is marked failed but carries on with its next line.
class MenuFlow : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so the scenes are registered and loaded on the state of a fresh run and not
        // on what the previous test left in the process.
        game_run_state::startFresh();
        h->addSystem(std::make_unique<engine::PhysicsWorld>()); // as the game runs, with its ground
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
    }
    void TearDown() override { game_run_state::leave(); }

    /// From the first scene until the menu's buttons have come in.
    void bootToMenu() {
        ASSERT_TRUE(h.loadScene(kFirstScene));
        menuUp();
    }
    void menuUp() {
        // The backdrop island is the sign that the menu is complete, so the wait is for that scene
        // and not for Menu itself.
        ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
        h.runRealSeconds(3); // the staged appearance and the splash
        ASSERT_TRUE(ui.active(kButtons + "/NewGame"));
    }
    /// The island's game started; a first game's tutorial is skipped unless the test keeps it.
    void islandUp(bool keepTheTutorial = false) {
        // The scene's name alone is not enough: the island is already active while its interface
        // loads, and the game starts only after that. Both must hold before a test may play.
        ASSERT_TRUE(h.runUntil(
            [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; },
            3000))
            << "the game on the island starts";
        // Saves are written in the background. The first save must have landed before a test looks
        // at the slot's file.
        SaveController::WaitForWrites();
        if (!keepTheTutorial) skipTutorial(ui);
    }
    // For tests that begin with no saved game. New Game then starts at once; with a game on disk
    // it would open the slot window and islandUp would wait in vain.
    void newGameOnTheIsland() {
        bootToMenu();
        click(kButtons + "/NewGame");
        islandUp();
    }
    /// The texts of the item feed's live rows on the HUD, oldest first.
    std::vector<std::string> feedRows() {
        std::vector<std::string> rows;
        engine::GameObject* list = h->find("SceneController/ItemFeed/Feed/List");
        // No list means no rows, so a HUD without the feed shows up as a failed count in the test
        // and not as a crash here.
        if (!list) return rows;
        for (int i = 0; i < list->transform().childCount(); ++i) {
            engine::GameObject& o = list->transform().child(i)->gameObject();
            // Inactive rows and children that are no feed rows are skipped. A row without a text
            // object still counts, as an empty string, so the number of rows stays right.
            if (auto* r = o.getComponent<PanelNewItemSlotTemplate>(); r && o.activeSelf())
                rows.push_back(r->text ? r->text->text() : "");
        }
        return rows;
    }
    void click(const std::string& path) { ASSERT_TRUE(ui.click(path)) << path << ": " << ui.lastError(); }
    // Needs the in-game controls on screen, since it starts from their menu button. The write is
    // waited for before the menu, so Continue and the load window find the finished save.
    void saveAndExit() {
        click("SceneController/Controls/MenuButton");
        click("SceneOption/PanelOption/Settings/SaveAndExit");
        SaveController::WaitForWrites();
        menuUp();
    }

    // Declared before the UI driver, which is built from its engine. Members are destroyed in
    // reverse order, so the driver also goes first.
    Harness h;
    engine::UiDriver ui{h.engine()};
    FakeAnalytics analytics;
};

} // namespace

TEST_F(MenuFlow, AFirstNewGameStartsInSlotZeroAndContinueBringsBackTheSameGame) {
    bootToMenu();
    EXPECT_FALSE(ui.interactable(kButtons + "/Continue")) << "nothing to continue on a first launch";
    // Created before the tap but listening only after it, because a listener added earlier would
    // be lost when the island is entered.
    StartWatch watch;
    click(kButtons + "/NewGame");
    EXPECT_FALSE(ui.active(kNewGame)) << "the first game needs no window";
    watch.listen();
    // The tutorial is kept here so that its state can be checked before it is skipped below.
    islandUp(true);
    // Comparing the whole list also proves that the event came exactly once.
    EXPECT_EQ(watch.lines, std::vector<std::string>{"ui loaded, game not started"});
    EXPECT_EQ(h->scenes().activeScene()->name(), "Island_0");
    EXPECT_EQ(h->settings().getInt("CurrentSlot", -1), 0);
    // The stored 1 is the same difficulty as HARD on the player below; a first game takes it
    // without asking.
    EXPECT_EQ(h->settings().getInt("Difficult", -1), 1);
    EXPECT_TRUE(SaveController::IsDataExists(0)) << "the new game's first save";
    EXPECT_EQ(MyPlayer::instance().difficult.difficult, Difficult::HARD);
    EXPECT_FALSE(MyPlayer::instance().tutorial.tutorialQuest) << "the first game runs the tutorial";
    skipTutorial(ui);
    EXPECT_TRUE(ui.active("SceneController/Controls")) << "the HUD is up";

    // Play a little: walk somewhere and pick something up.
    SceneIsland::instance()->Teleport({12, 1, -7}, glm::quat(1, 0, 0, 0));
    // Gives the save something to lose: the number of stacks is noted now and compared after
    // Continue.
    MyPlayer::instance().AddItem("StoneAxe", 1, false);
    const std::size_t stacks = MyPlayer::instance().items.Items.size();
    ASSERT_GT(stacks, 0u);

    saveAndExit();
    EXPECT_EQ(h->scenes().activeScene()->name(), "Menu");
    EXPECT_EQ(h->time().timeScale(), 1) << "leaving the paused game menu resumes time";
    ASSERT_TRUE(ui.interactable(kButtons + "/Continue"));

    MyPlayer::NewGame(); // whatever the hub holds now, Continue must bring the slot back
    click(kButtons + "/Continue");
    islandUp();
    EXPECT_EQ(SaveController::CurrentSlot(), 0);
    EXPECT_EQ(MyPlayer::instance().items.Items.size(), stacks);
    // Only x and z are compared; the height is left open.
    const glm::vec3 at = SceneIsland::instance()->position();
    EXPECT_NEAR(at.x, 12, 1e-3);
    EXPECT_NEAR(at.z, -7, 1e-3) << "the island manager puts the player back where the game was saved";
    EXPECT_EQ(MetaIslandManager::CurrentId(), 0);
}

TEST_F(MenuFlow, AFirstNewGameThatEndedBeforeItsFirstSaveLeavesNoGameBehind) {
    // The run was killed after the slot was chosen and before its save landed.
    h->settings().setInt("CurrentSlot", 0);
    // Makes sure the key stands alone. A slot number without a save counts as no game, both for
    // Continue and for the choice between starting at once and opening the slot window.
    ASSERT_FALSE(SaveController::IsDataExists(0));
    bootToMenu();
    EXPECT_FALSE(ui.interactable(kButtons + "/Continue")) << "nothing to continue";
    click(kButtons + "/NewGame");
    EXPECT_FALSE(ui.active(kNewGame)) << "still the first game: no slot window";
    islandUp();
    EXPECT_TRUE(SaveController::IsDataExists(0)) << "the new game's first save";
}

TEST_F(MenuFlow, AGameInSlotZeroWithoutACurrentSlotKeyIsNotReplacedWithoutAsking) {
    // A game that outlived its settings: slot 0 holds it, no slot key is stored.
    SaveLoad kept;
    // The bag size serves as a marker: 33 on disk later means the old game is still there, any
    // other value that it was replaced.
    kept.BagSize = 33;
    SaveController::Save(0, &kept, false);
    SaveController::WaitForWrites();
    bootToMenu();

    click(kButtons + "/NewGame");
    ASSERT_TRUE(ui.active(kNewGame)) << "the window asks for a slot instead of writing slot 0";
    // The window's slots are named from 1 while slot numbers start at 0, so Slot1 is slot 0 and
    // Slot3 is slot 2.
    EXPECT_FALSE(ui.active(kNewGame + "/Slot1/Empty")) << "slot 1 shows its game";
    EXPECT_TRUE(ui.active(kNewGame + "/Slot1/Texts"));
    EXPECT_TRUE(ui.interactable(kNewGame + "/Slot3")) << "an empty slot can be chosen";

    click(kNewGame + "/Slot1");
    EXPECT_TRUE(ui.active(kNewGame + "/Accept")) << "a used slot asks first";
    EXPECT_EQ(SaveController::CurrentSlot(), 0) << "and is already current";
    click(kNewGame + "/Accept/Box/No");
    EXPECT_FALSE(ui.active(kNewGame + "/Accept"));
    // Read from the file and not from the running game, because it is the file that a wrong
    // overwrite would destroy.
    SaveLoad stillThere;
    ASSERT_TRUE(SaveController::LoadFromDisk(0, stillThere));
    EXPECT_EQ(stillThere.BagSize, 33) << "declining keeps the game";

    // The same path again, this time accepted. Declining must leave the window usable for a second
    // try.
    click(kNewGame + "/Slot1");
    click(kNewGame + "/Accept/Box/Yes");
    ASSERT_TRUE(ui.active(kNewGame + "/Tutorial")) << "hard is taken and the tutorial question comes";
    StartWatch watch;
    click(kNewGame + "/Tutorial/Box/No");
    watch.listen();
    islandUp();
    EXPECT_EQ(watch.lines, std::vector<std::string>{"ui loaded, game not started"});
    // The difficulty window was never opened, so the default of 1 is what gets stored.
    EXPECT_EQ(h->settings().getInt("Difficult", -1), 1);
    EXPECT_TRUE(MyPlayer::instance().tutorial.tutorialQuest) << "the tutorial was skipped";
    EXPECT_NE(std::find(analytics.calls.begin(), analytics.calls.end(), "Tutorial/SKIP/SKIP"),
              analytics.calls.end());
    SaveLoad fresh;
    // islandUp has already waited for the writes, so the file read here holds the new game.
    ASSERT_TRUE(SaveController::LoadFromDisk(0, fresh));
    EXPECT_NE(fresh.BagSize, 33) << "the accepted replacement wrote the new game";
}

TEST_F(MenuFlow, AGameLeftOnlyInTheBackupAsksBeforeANewGameAndTheBrokenFileIsKeptAside) {
    // Slot 0's current file is damaged; its backup still holds the game.
    SaveLoad kept;
    kept.BagSize = 33;
    SaveController::Save(0, &kept, false);
    // The second save pushes the first into the backup. With one save only, damaging the current
    // file would leave no game to protect.
    SaveController::Save(0, &kept, false);
    SaveController::WaitForWrites();
    // The stream is a temporary that closes at the end of the statement, so the damaged bytes are
    // on disk before the menu reads the slot.
    std::ofstream(SaveController::GetPathData(0), std::ios::binary | std::ios::trunc) << "damaged";
    bootToMenu();

    click(kButtons + "/NewGame");
    ASSERT_TRUE(ui.active(kNewGame));
    EXPECT_TRUE(ui.active(kNewGame + "/Slot1/Empty")) << "the caption shows the current file only";
    // The caption says empty, yet the tap must still lead to the question: the caption looks at
    // the current file, the question also at the backup.
    click(kNewGame + "/Slot1");
    ASSERT_TRUE(ui.active(kNewGame + "/Accept")) << "the backup's game is not replaced without asking";
    EXPECT_FALSE(ui.active(kNewGame + "/Tutorial"));
    click(kNewGame + "/Accept/Box/Yes");
    click(kNewGame + "/Tutorial/Box/No");
    islandUp();

    std::ifstream aside(SaveController::GetPathBroken(0, false), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "damaged") << "the unreadable file went aside before the new game saved";
    SaveLoad fresh;
    EXPECT_TRUE(SaveController::LoadFromDisk(0, fresh));
}

TEST_F(MenuFlow, ASlotNamingAnUnknownIslandStillLoadsItsGameOnTheFirstIsland) {
    // A slot from another build: its game stood on an island this build does not have.
    SaveLoad other;
    other.BagSize = 44;
    other.playerPos = SavePlayerPos{};
    // Island 99 does not exist here. The bag size of 44 shows later that the game was loaded, and
    // the pose near 30, 30 belongs to the unknown island and must not be used.
    other.playerPos->islandId = 99;
    other.SetPlayer(30, 1, 30, 0, 0, 0, 1);
    SaveController::Save(0, &other, false);
    SaveController::WaitForWrites();
    SaveController::SetCurrentSlot(0);
    bootToMenu();

    // Captures only from here on, so an error logged while booting cannot satisfy the check. The
    // message is expected right after the tap, before the island has loaded.
    engine::LogCapture log;
    click(kButtons + "/Continue");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Wrong island Id"));
    islandUp();
    EXPECT_EQ(MyPlayer::instance().bag.size, 44) << "the slot's game is the one played";
    EXPECT_EQ(MetaIslandManager::CurrentId(), 0);
    EXPECT_EQ(SceneIsland::instance()->position(), SceneIsland::instance()->EnterPoint().position)
        << "not the other island's pose: the entry point";
}

TEST_F(MenuFlow, AnEmptySlotTappedAndLeftInTheNewGameWindowIsNeverContinuedWithTheOldGame) {
    newGameOnTheIsland();
    // Marks the old game in memory. If 77 turns up again at the end, the previous game was carried
    // into the empty slot.
    MyPlayer::instance().bag.size = 77; // the game played in slot 0
    saveAndExit();
    ASSERT_TRUE(ui.interactable(kButtons + "/Continue"));

    click(kButtons + "/NewGame");
    click(kNewGame + "/Slot3");
    ASSERT_EQ(SaveController::CurrentSlot(), 2) << "the tapped slot is current at once";
    click(kNewGame + "/Close");
    EXPECT_FALSE(ui.interactable(kButtons + "/Continue")) << "the empty slot now current has no game";
    // Calls the menu directly, past the disabled button, to show that Continue itself also refuses
    // a slot without a game.
    PanelMenu::Instance()->Continue();
    h.step();
    EXPECT_EQ(h->scenes().activeScene()->name(), "Menu") << "nothing to continue";

    // Should the island start on a slot that does not read, the old game does not play on.
    ASSERT_TRUE(MetaIslandManager::Instance()->LoadIsland(0));
    // The current slot is still the empty one, so the island has nothing to read and has to begin
    // a new game.
    islandUp();
    EXPECT_NE(MyPlayer::instance().bag.size, 77) << "a fresh game, not the previous one";
}

TEST_F(MenuFlow, AnEmptySlotGoesStraightToTheChoicesAndTheDifficultyCanBeChanged) {
    // A game was played before, in another slot (its save landed: a key alone is no game).
    SaveLoad played;
    // Without a saved game somewhere, New Game would start at once in slot 0 and the window under
    // test would never open.
    SaveController::Save(1, &played, false);
    SaveController::WaitForWrites();
    SaveController::SetCurrentSlot(1);
    bootToMenu();
    click(kButtons + "/NewGame");
    ASSERT_TRUE(ui.active(kNewGame));
    click(kNewGame + "/Slot3");
    EXPECT_EQ(SaveController::CurrentSlot(), 2);
    // An empty slot has nothing to replace, so the tutorial question comes without the Accept step
    // that a used slot shows.
    ASSERT_TRUE(ui.active(kNewGame + "/Tutorial"));
    // Asking for the cloud and answering No leads to the difficulty choice; choosing one returns
    // to the tutorial question, whose answer starts the game.
    click(kNewGame + "/Tutorial/Box/CloudButton");
    click(kNewGame + "/CloudChoice/Box/No");
    EXPECT_TRUE(ui.active(kNewGame + "/Difficulty")) << "no cloud copy, then the difficulty";
    EXPECT_EQ(SaveController::GetCloudFileName(2), "");
    click(kNewGame + "/Difficulty/Box/Easy");
    click(kNewGame + "/Tutorial/Box/Yes");
    islandUp();
    // Easy is stored as 0 and reaches the player as EASY, against the 1 that a game gets when
    // nothing is chosen.
    EXPECT_EQ(h->settings().getInt("Difficult", -1), 0);
    EXPECT_EQ(MyPlayer::instance().difficult.difficult, Difficult::EASY);
    // The save must land in the tapped slot, number 2, and nothing may appear in slot 0, where a
    // first game would go.
    EXPECT_TRUE(SaveController::IsDataExists(2));
    EXPECT_FALSE(SaveController::IsDataExists(0));
}

TEST_F(MenuFlow, TheFirstMenuComesInStagesAndLaterOnesAtOnce) {
    const std::string logo = std::string(kMain) + "/Logo";
    // Does not use bootToMenu, which waits until the stages under test are over.
    ASSERT_TRUE(h.loadScene(kFirstScene));
    ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
    h.step();
    EXPECT_TRUE(ui.active(std::string(kMain) + "/Splash")) << "the splash fades out over the first start";
    EXPECT_FALSE(ui.active(kButtons + "/NewGame"));
    EXPECT_FALSE(ui.active(logo + "/Underline"));
    // The buttons wait for the backdrop's creature to reach its prey.
    MainMenuDemo* demo = h->findObjectOfType<MainMenuDemo>();
    ASSERT_TRUE(demo && demo->currentDino);
    EXPECT_TRUE(demo->uiHidden);
    ASSERT_TRUE(h.runUntil([&] { return !demo->uiHidden; }, 600));
    // From the arrival on, the checks fall at 0.3 s with the logo still growing, at 1.1 s with the
    // splash gone, and at 2.7 s with everything in place.
    h.runRealSeconds(0.3);
    ASSERT_TRUE(ui.active(logo));
    const float growing = h->find(logo.c_str())->transform().localScale().x;
    EXPECT_GT(growing, 0.25f);
    EXPECT_LT(growing, 1.f) << "the logo grows in first";
    EXPECT_FALSE(ui.active(kButtons + "/Load"));
    h.runRealSeconds(0.8);
    EXPECT_FALSE(ui.active(std::string(kMain) + "/Splash")) << "gone after a second";
    h.runRealSeconds(1.6);
    for (const char* b : {"/Load", "/NewGame", "/Continue"})
        EXPECT_TRUE(ui.active(kButtons + b)) << b;
    EXPECT_TRUE(ui.active(logo + "/Underline")) << "the decoration comes last";
    // The size in the layout is 1.25 and not 1, so an appearance that always ended at scale 1
    // would shrink the button and fail here.
    EXPECT_FLOAT_EQ(h->find((kButtons + "/NewGame").c_str())->transform().localScale().x, 1.25f)
        << "each button grows back to the size the menu gave it";
    EXPECT_EQ(h->settings().getInt("demo", 0), 1);

    // A later run with a game to continue: everything is there at once.
    SaveController::SetCurrentSlot(0);
    SceneLoader::LoadMenu();
    // The first menu's Island_menu is still loaded at this point. Waiting for the loader scene
    // first keeps the next wait from being met at once by the old one.
    ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("SceneLoader") != nullptr; }, 100));
    ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
    // A single step is enough: with slot 0 current and the demo flag set, the start is the short
    // one and nothing is staged.
    h.step();
    EXPECT_FALSE(ui.active(std::string(kMain) + "/Splash"));
    EXPECT_TRUE(ui.active(kButtons + "/NewGame"));
    EXPECT_TRUE(ui.active(logo + "/Underline"));
}

TEST_F(MenuFlow, TheBedOnTheIslandMakesThePlayersSpotTheSavedRespawnPoint) {
    bootToMenu();
    click(kButtons + "/NewGame");
    islandUp();
    // glm's quaternion takes w first, so 1, 0, 0, 0 is no rotation.
    SceneIsland::instance()->Teleport({3, 1, 4}, glm::quat(1, 0, 0, 0));
    WorldEvents::SaveBedPosition();
    ASSERT_TRUE(ui.active("SceneController/SavePosition")) << "the save point dialog opens";
    click("SceneController/SavePosition/Box/Save");
    EXPECT_FALSE(ui.active("SceneController/SavePosition"));
    // The dialog's button only starts the save; the file can be read once the write has finished.
    SaveController::WaitForWrites();
    SaveLoad r;
    ASSERT_TRUE(SaveController::LoadFromDisk(0, r));
    EXPECT_EQ(glm::vec3(r.bedPosition.x, r.bedPosition.y, r.bedPosition.z), glm::vec3(3, 1, 4));

    // Far away, the settings page takes the player back to the bed for gold.
    SceneIsland::instance()->Teleport({40, 1, 40}, glm::quat(1, 0, 0, 0));
    // Sets a known amount, so the price is the whole difference afterwards. The price comes from
    // the game's constant, and a change to it needs no change here.
    Balance::golds(120);
    click("SceneController/Controls/MenuButton");
    click("SceneOption/PanelOption/Settings/MoveToBed");
    EXPECT_EQ(SceneIsland::instance()->position(), glm::vec3(3, 1, 4));
    EXPECT_FLOAT_EQ(Balance::golds(), 120 - float(MyGameManager::teleportPrice));
}

TEST_F(MenuFlow, OnTheIslandAGainMakesAFeedRowTheQuickSlotBarIsUpAndTheSkyClockRuns) {
    newGameOnTheIsland();
    // Starting a game may already have put rows in the feed, so the gain is measured against this
    // list and not against zero.
    const std::vector<std::string> before = feedRows();
    MyPlayer::instance().AddItem("StoneAxe", 1, false);
    // Read without stepping a frame: the row has to be there as soon as AddItem returns.
    std::vector<std::string> after = feedRows();
    ASSERT_EQ(after.size(), before.size() + 1) << "the HUD carries the item feed";
    EXPECT_EQ(after.back(),
              ParseObjects::instance().items()->GetTemplate("StoneAxe")->GetNameLocalization() + " x 1");

    SceneController* hud = SceneController::instance();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->panelInventoryFast.get(), nullptr);
    EXPECT_EQ(h->findObjectOfType<PanelInventoryFast>(true), hud->panelInventoryFast.get())
        << "one bar, the one the save manager reloads";
    EXPECT_TRUE(ui.active("SceneController/Controls/HudQuickSlots/Bar")) << "shown with the in-game controls";

    AtmosphereCreator* sky = AtmosphereCreator::Instance();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->gameObject().name(), "Sun");
    const float hour = sky->currentHour;
    const glm::quat sun = sky->transform().rotation();
    h.runRealSeconds(2);
    // timeOfDaySpeed is in game hours per second, so two seconds move the clock by twice its
    // value. The tolerance covers the frames at both ends.
    EXPECT_NEAR(sky->currentHour - hour, 2 * sky->timeOfDaySpeed, 0.05f) << "the day goes on";
    EXPECT_NE(sky->transform().rotation(), sun) << "and the sun with it";

    // A player's build has no admin panel, no control for it and no frame-rate overlay.
    EXPECT_EQ(h->find("SceneController/Controls/AdminButton"), nullptr);
    EXPECT_EQ(h->findObjectOfType<PanelAdmin>(true), nullptr);
    EXPECT_FALSE(AdminIsland::Current().FpsActive().has_value());
}

TEST_F(MenuFlow, InADebugRunTheHudsAdminControlOpensTheAdminPanelAtTheIslandsPoints) {
    // Set before the island loads. In a run without it the HUD has no admin button at all, as the
    // test above checks.
    BuildSettings::isDebug = true;
    newGameOnTheIsland();
    EXPECT_FALSE(ui.active("SceneOther/Admin/Panel")) << "hidden until asked for";
    click("SceneController/Controls/AdminButton");
    ASSERT_TRUE(ui.active("SceneOther/Admin/Panel"));
    PanelAdmin* admin = h->findObjectOfType<PanelAdmin>(true);
    ASSERT_NE(admin, nullptr);
    ASSERT_FALSE(admin->Positions().empty());
    ASSERT_NE(IslandLinks::Instance(), nullptr);
    EXPECT_EQ(admin->Positions().front(), IslandLinks::Instance()->enterPoint->transform().position())
        << "the island's entry point comes first";

    // The panel switches the island's frame-rate overlay.
    EXPECT_EQ(AdminIsland::Current().FpsActive(), std::optional<bool>(true));
    // A toggle, so one tap turns the overlay from true to false. An FpsActive without a value
    // would mean there is no overlay to switch.
    click("SceneOther/Admin/Panel/ToggleUseFPS");
    EXPECT_EQ(AdminIsland::Current().FpsActive(), std::optional<bool>(false));
}

TEST_F(MenuFlow, PlayTimeRunsOnTheIslandAndTheLoadWindowShowsItAfterSaving) {
    newGameOnTheIsland();
    const std::int64_t start = MyPlayer::instance().statistic.time;
    // The extra half second keeps the check away from the moment a second is added: 65.5 s must
    // count as 65, even if a frame more or less has run.
    h.runScaledSeconds(65.5);
    EXPECT_EQ(MyPlayer::instance().statistic.time - start, 65)
        << "one second of play per second of game time";
    // With a time scale of 0 the frames go on but game time stands still, which is how the clock
    // must tell a pause from play.
    h->time().setTimeScale(0);
    h.runRealSeconds(5);
    EXPECT_EQ(MyPlayer::instance().statistic.time - start, 65) << "a paused game does not count";
    // Game time must run again before the exit. The short rest of play does not complete another
    // second, so 65 seconds are saved and the window shows 00:01:05.
    h->time().setTimeScale(1);
    saveAndExit();
    click(kButtons + "/Load");
    EXPECT_EQ(ui.text(std::string(kMain) + "/PanelLoad/Box/Slot1/Texts/Time"), "00:01:05");
}

TEST_F(MenuFlow, OnTheIslandDroppedItemsLieInABagAndTheSkyCalendarCountsTheDays) {
    newGameOnTheIsland();
    MyPlayer::instance().AddItem("StoneAxe", 1, false);
    // The saved form of the newest stack, which is the shape the drop event takes.
    std::vector<SavePlayerItems> items{MyPlayer::instance().items.Items.back()->ItemFoSave()};
    WorldEvents::PlayerDropItem(&items, DropBox::DropType::manual);
    auto bags = h->findObjectsOfType<DropBoxObject>();
    ASSERT_EQ(bags.size(), 1u) << "the bag shows in the world";
    const glm::vec3 player = SceneIsland::instance()->position();
    const glm::vec3 bag = bags[0]->transform().position();
    // Compared on the ground plane only: the bag lands 5 units from the player, and its height is
    // checked against the terrain below.
    EXPECT_NEAR(glm::distance(glm::vec2(bag.x, bag.z), glm::vec2(player.x, player.z)), 5, 1e-3);
    // Down onto the island's ground, which the terrain's height field holds.
    engine::GameObject* terrain = h->findWithTag("Map");
    ASSERT_NE(terrain, nullptr);
    auto* ground = terrain->getComponentInChildren<engine::HeightFieldCollider>();
    // The height field is asked in its own coordinates, so the bag's world position is converted
    // first.
    const glm::vec3 local = ground->transform().inverseTransformPoint(bag);
    EXPECT_NEAR(bag.y, ground->heightAt(local.x, local.z), 0.05f) << "on the ground";
    // Removed through the player's data and not through the scene object, which has to follow on
    // the next step.
    MyPlayer::instance().dropBox.DestroyDropBox(bags[0]->dropBoxData());
    h.step();
    EXPECT_TRUE(h->findObjectsOfType<DropBoxObject>().empty());

    SkyTime* calendar = h->findObjectOfType<SkyTime>();
    ASSERT_NE(calendar, nullptr);
    const float hour = calendar->sky()->Cycle.Hour;
    h.runScaledSeconds(10);
    // Thirty minutes for 24 hours makes the sky run 48 times as fast as the clock, so 10 s are 480
    // game seconds, or about 0.133 hours.
    EXPECT_NEAR(calendar->sky()->Cycle.Hour - hour, 10 * 48.0 / 3600, 0.01) << "a day of thirty minutes";
    const int days = MyPlayer::instance().statistic.daysCount;
    // A full 24 hours passes midnight exactly once, whatever the hour is now.
    calendar->Advance(24);
    EXPECT_EQ(MyPlayer::instance().statistic.daysCount, days + 1);
}

TEST_F(MenuFlow, TheGameSignsInOnceAtStartAndTheMenusButtonsOpenTheServiceScreens) {
    LocalGamesRig rig(h.dataDir() / "games", GPGSIds::leaderboardIds(), GPGSIds::achievementDefinitions());
    GPGSLogin::Install(rig.service.get());
    // Declared after the rig and so destroyed before it: the login lets go of the service while it
    // still exists, even when an ASSERT leaves the test early.
    struct Uninstall {
        ~Uninstall() { GPGSLogin::Install(nullptr); }
    } uninstall;
    ASSERT_TRUE(h.loadScene(kFirstScene));
    ASSERT_TRUE(h.runUntil(
        [&] {
            // The service's answers arrive only when the rig delivers them, so they are pumped on
            // each turn of the wait. That is why bootToMenu is not used here.
            rig.deliver();
            return h->scenes().getSceneByName("Island_menu") != nullptr;
        },
        3000));
    h.runRealSeconds(3);
    rig.deliver();
    EXPECT_TRUE(GPGSLogin::authenticated());
    // Noted as 1 now and compared again after the trip to the island, where a second count would
    // show up as 2.
    EXPECT_EQ(GPGSLogin::LaunchGame(), 1) << "the first start counts one launch";
    ASSERT_TRUE(ui.active(kButtons + "/Achievements"));
    // Each screen covers the game, which loses the focus until it is closed.
    for (const char* button : {"/Achievements", "/Leaderboards"}) {
        click(kButtons + button);
        // Losing and regaining the focus stands for the screen opening and being closed, so the
        // second button is tapped in a menu that has its focus back.
        h->sendApplicationFocus(false);
        h->sendApplicationFocus(true);
    }
    EXPECT_EQ(rig.screens, (std::vector<std::string>{"achievements", "leaderboards"}));

    click(kButtons + "/NewGame");
    ASSERT_TRUE(h.runUntil(
        [&] {
            rig.deliver();
            return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded;
        },
        3000));
    SaveController::WaitForWrites();
    skipTutorial(ui);
    saveAndExit();
    rig.deliver();
    EXPECT_EQ(GPGSLogin::LaunchGame(), 1) << "coming back to the menu is no new start";
}

TEST_F(MenuFlow, EveryTestStartsWithTheTextsOfAFreshRun) {
    // What an earlier test in the same process may leave: no tables at all.
    Localization::instance().Unload();
    // SetUp has already done this once; the second call shows that it also restores texts that
    // were unloaded in between.
    game_run_state::startFresh();
    // A key without a text comes back as itself, so a result that differs from the key proves the
    // tables are loaded.
    EXPECT_NE(Localization::GetText("#MoveToBedNeedsGold"), "#MoveToBedNeedsGold");
}

TEST_F(MenuFlow, TheSettingsPageOnTheIslandActsOrSaysWhyNot) {
    newGameOnTheIsland();
    click("SceneController/Controls/MenuButton");

    // Short of gold for the bed: the shop opens at its gold packs and the player stays put.
    Balance::golds(49);
    SceneIsland::instance()->Teleport({40, 1, 40}, glm::quat(1, 0, 0, 0));
    click("SceneOption/PanelOption/Settings/MoveToBed");
    EXPECT_EQ(SceneIsland::instance()->position(), glm::vec3(40, 1, 40));
    // Nothing may be charged when the move is refused.
    EXPECT_FLOAT_EQ(Balance::golds(), 49);
    PanelShop* shop = PanelShop::Instance();
    ASSERT_TRUE(shop && shop->IsShown());
    ASSERT_FALSE(shop->Listed().empty());
    EXPECT_EQ(shop->Listed().front()->type, ShopItemType::GOLD);
    // The shop took the place of the settings page, so the page is brought back before its
    // controls are tapped.
    PanelOption::Instance()->ShowGroup(int(OptionTabs::Settings));
    h.frames(2);

    // The view switch puts the camera at the player's eyes and back.
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Remembered relative to the camera's parent, so the comparison after switching back does not
    // depend on where the player stands.
    const glm::vec3 behind = camera->transform().localPosition();
    click("SceneOption/PanelOption/Settings/FirstView/Box");
    EXPECT_LT(glm::length(camera->transform().localPosition()), 1.0f);
    click("SceneOption/PanelOption/Settings/FirstView/Box");
    EXPECT_EQ(camera->transform().localPosition(), behind);

    // A new quality level takes the camera's draw distance with it.
    auto* settings = h->findObjectOfType<PanelSettings>(true);
    ASSERT_NE(settings, nullptr);
    const int creatures = h->system<engine::PhysicsWorld>()->layers().nameToLayer("NPC");
    // The layer number is used as an index below, so a missing layer has to stop the test here.
    ASSERT_GE(creatures, 0);
    ASSERT_NE(CameraClipLayer::Current(), nullptr);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 1300) << "the island starts at the view distance of its level";
    EXPECT_FLOAT_EQ(camera->layerCullDistances[std::size_t(creatures)], 1300);
    // Calls the dropdown's handler directly. Level 1 lowers the distance from 1300 to 800, and the
    // far plane and the creatures' own cull distance must both change without reloading the
    // island.
    settings->DropdownQuality(1);
    EXPECT_EQ(MyGameManager::cameraDistance(), 800);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 800);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[std::size_t(creatures)], 800) << "and its creatures with it";
}

TEST_F(MenuFlow, ABaseBuiltOnTheIslandStandsAgainAfterSaveExitAndContinue) {
    newGameOnTheIsland();
    // Using a building piece from the bag opens build mode on it.
    MyPlayer& hub = MyPlayer::instance();
    std::vector<PlayerItemsTemplate*> wall = hub.AddItem("WoodWall", 4, true);
    ASSERT_FALSE(wall.empty());
    // Stands for tapping the item in the bag. The piece must arrive in build mode already
    // selected.
    ItemScreenActions::Current().OpenBuildMode(*wall[0]);
    ASSERT_TRUE(PanelBuilding::instance() && PanelBuilding::instance()->IsOpen());
    EXPECT_EQ(PanelBuilding::instance()->buildScript->selectItemName, "WoodWall");
    PanelBuilding::instance()->Close();

    // A small house with a bed and a chest that holds something.
    const glm::vec3 base{40, 0, 40};
    // Places the pieces directly, without build mode, so this part of the test depends on saving
    // and loading alone.
    small_house::build(base);
    h.step();
    ASSERT_EQ(SpawnBuildingController::instance()->buildings.size(), small_house::kPieces.size());
    // One entry goes into the chest, and the count of 1 at the end looks for it after the reload.
    hub.playerChest.boxs[small_house::kChest].stacks().emplace_back(
        ParseObjects::instance().items()->GetIdByName("Wood"), 0, 5, 0);

    saveAndExit();
    // Empties the game in memory, so anything found after Continue must have come from the save.
    MyPlayer::NewGame();
    click(kButtons + "/Continue");
    islandUp();
    // Fetched again: the island was left and loaded anew, and its controller is a new one.
    const SpawnBuildingController* placed = SpawnBuildingController::instance();
    ASSERT_TRUE(placed);
    ASSERT_EQ(placed->buildings.size(), small_house::kPieces.size());
    for (std::size_t i = 0; i < small_house::kPieces.size(); ++i) {
        const small_house::Piece& piece = small_house::kPieces[i];
        // Block numbers start at 1 and follow the building order, so piece 0 is block 1. Loading
        // has to keep these numbers, since clickObjectId links the pieces by them.
        const BuildBlock* b = placed->GetBuildBlock(int(i) + 1);
        ASSERT_TRUE(b) << piece.name;
        EXPECT_EQ(b->gameObject().name(), piece.name);
        EXPECT_NEAR(glm::distance(b->transform().position(), base + piece.at), 0, 1e-3f) << piece.name;
        EXPECT_EQ(b->clickObjectId, piece.under);
        EXPECT_TRUE(b->gameObject().activeInHierarchy());
    }
    EXPECT_EQ(MyPlayer::instance().playerChest.GetItemsCount(small_house::kChest), 1)
        << "the chest keeps its things";
}

// A pet the player owns comes at the pet key, takes its rider at the riding key, walks with the
// stick, lets its rider off at the HUD's dismount button, and is back beside the player after a
// save, exit and continue.
TEST_F(MenuFlow, AnOwnedPetComesAtItsKeyAndCarriesItsRiderUntilTheHudsDismount) {
    auto input = std::make_unique<engine::Input>();
    // Taken before the move: the engine owns the input system from the next line on, and the test
    // keeps only this pointer.
    engine::Input* in = input.get();
    h->addSystem(std::move(input));
    // Press and release each get a frame of their own, so the game sees the key go down and come
    // up before the next tap.
    auto tap = [&](engine::Key k) {
        in->next().key(k).press();
        h.step();
        in->next().key(k).release();
        h.step();
    };
    newGameOnTheIsland();
    PetKeeper& pets = PetKeeper::Instance();
    // Buying only adds the pet to the collection; it is the key below that brings it into the
    // world.
    pets.petCollection.BuyPet(*ParseObjects::instance().npcs()->GetTemplateByName("Stegosaurus"),
                              NPCColorEnum::NORMAL);
    tap(engine::Key::T);
    ASSERT_TRUE(pets.pet.IsInit());
    ASSERT_NE(TameManager::Instance(), nullptr);
    engine::GameObject* pet = TameManager::Instance()->Pet.get();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->tag(), "PlayerPet");
    EXPECT_TRUE(ui.active("SceneController/Controls/Bars/Pet")) << "the HUD shows the pet's health";

    tap(engine::Key::G);
    ASSERT_TRUE(pets.pet.isRiding);
    EXPECT_TRUE(ui.active("SceneController/Controls/Ride")) << "the riding controls are up";
    EXPECT_FALSE(ui.active("SceneController/Controls/Buttons")) << "in place of the on-foot ones";
    const glm::vec3 start = pet->transform().position();
    in->next().key(engine::Key::W).press();
    // The key stays down for all of this time. It is released before the distance is measured and
    // before the dismount is tapped.
    h.runRealSeconds(2);
    in->next().key(engine::Key::W).release();
    h.step();
    EXPECT_GT(glm::distance(pet->transform().position(), start), 3) << "the pet walked its rider";
    click("SceneController/Controls/Ride/Dismount");
    EXPECT_FALSE(pets.pet.isRiding);
    EXPECT_FALSE(ui.active("SceneController/Controls/Ride"));
    EXPECT_TRUE(ui.active("SceneController/Controls/Buttons"));

    saveAndExit();
    MyPlayer::NewGame();
    click(kButtons + "/Continue");
    islandUp();
    EXPECT_TRUE(PetKeeper::Instance().pet.IsInit()) << "the saved pet comes back";
    // Asked for again and not taken from the pointer above, because the pet of the first visit
    // went away with its island.
    ASSERT_NE(TameManager::Instance(), nullptr);
    EXPECT_NE(TameManager::Instance()->Pet.get(), nullptr);
}
