/*
 * Loads a small island scene into a test engine and checks what the start of a game does and in
 * which order: interface scenes, the interface-loaded message, service calls and the save. The
 * fake services, the scene-loaded hook and the message listener write to one journal, so a test
 * compares plain lists of lines. SetUp wires these up and resets the static flags, island() builds
 * the scene and waits for the start, and TearDown unhooks them while the journal still exists. A
 * test has to set its flags before island(), because the start happens inside that call.
 */
#include "environment/QualityManager.h"
#include "flow/AutoSave.h"
#include "flow/FlowUiComponents.h"
#include "flow/PanelController.h"
#include "flow/SaveController.h"
#include "flow/SaveManager.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"

#include "core/BuildSettings.h"
#include "core/CoreUiComponents.h"
#include "core/DoOnMainThread.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/WorldEvents.h"
#include "player/MyPlayer.h"
#include "base/PlayerScene.h"

#include "engine/log/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Every call the start of a game makes, in order, in one log shared with the scene loads and
// the interface-loaded message.
struct Journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
};

// The action log and the tutorial director, which the start reaches through its interface.
struct FakeStart : GameStartServices {
    explicit FakeStart(Journal& j) : j(j) {}
    // Held by reference, so the journal must outlive the fake; TearDown drops the services before
    // the fixture's members are destroyed.
    Journal& j;
    void SetGameActive(bool a) override { j.add(a ? "log on" : "log off"); }
    void AddEnterAction(float x, float z) override {
        // The casts cut off fractions and the height is not passed, so a character at {7, 1, -3}
        // gives "enter 7,-3".
        j.add("enter " + std::to_string(int(x)) + "," + std::to_string(int(z)));
    }
    void ActivateTutorialController() override { j.add("tutorial controller on"); }
    void SetTutorial(bool with) override { j.add(with ? "start tutorial" : "skip tutorial"); }
};

// The character stands here when the game starts.
struct StandingPlayer : PlayerScene {
    // The scene is registered by raw pointer, so the destructor has to clear it or a dead object
    // would stay installed.
    StandingPlayer() { PlayerScene::Install(this); }
    ~StandingPlayer() override { PlayerScene::Install(nullptr); }
    glm::vec3 position() const override { return {7, 1, -3}; }
};

// The listener is a plain function and cannot capture the fixture, so it reaches the journal
// through this pointer. It is null outside a test, and a message is then ignored.
Journal* g_journal = nullptr;
void onUILoaded(const EventUILoaded&) {
    if (g_journal) g_journal->add("ui loaded");
}

class IslandStart : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing comes before the listener is added; the other way round it would remove that
        // listener too.
        Events::instance().ClearAllListeners();
        g_journal = &journal;
        Events::instance().AddListener<EventUILoaded>(&onUILoaded);
        SceneLoadManager::SetServices(std::make_shared<FakeStart>(journal));
        // These flags are static and outlive a test. A loaded flag left true would end the wait in
        // island() at once.
        SceneLoadManager::IsNewGame = SceneLoadManager::IsTutorial = SceneLoadManager::loaded = false;
        engine::Log::setStderr(false);
        Localization::instance().Unload();
        DoOnMainThread::Clear();
        // Kept across scene loads, so that it is still there after island() has loaded a scene of
        // its own.
        h->dontDestroyOnLoad(h->createObject("main thread"));
        h->find("main thread")->addComponent<DoOnMainThread>();
        SaveController::ResetCache();
        MyPlayer::NewGame();
        h->scenes().addSceneLoaded([this](engine::Scene& s, engine::LoadSceneMode) {
            // rfind from position 0 matches at the start of the name alone, so "Island" and
            // "Island2" are both left out and the journal shows the interface scenes.
            if (s.name().rfind("Island", 0) != 0) journal.add("scene " + s.name());
        });
        // Plain and low names both exist, so a wrong choice of suffix appears as a wrong journal
        // line instead of a failed load.
        for (const char* ui : {"A", "B", "A_low", "B_low"})
            h->scenes().registerScene(ui, [](engine::Engine& e, engine::Scene&) { e.createObject("ui"); });
    }
    void TearDown() override {
        // Writes still under way have to end before the cache is reset, or they could run on into
        // the next test.
        SaveController::WaitForWrites();
        SaveController::ResetCache();
        DoOnMainThread::Clear();
        engine::Log::setStderr(true);
        SceneLoadManager::SetServices(nullptr);
        QualityManager::isLow = false;
        Events::instance().ClearAllListeners();
        g_journal = nullptr;
    }
    // Waits up to 200 frames for the start but does not assert that it came, since an empty list
    // never sets the flag; tests judge the outcome themselves. A failed ASSERT in here leaves this
    // helper, not the calling test.
    void island(std::vector<std::string> list) {
        h->scenes().registerScene("Island", [list](engine::Engine& e, engine::Scene&) {
            e.createObject("Controls")->addComponent<PanelController>()->Hide();
            engine::GameObject* root = e.createObject("SceneIsland");
            root->addComponent<AutoSave>();
            root->addComponent<SaveManager>();
            e.createObject("SceneLoadManager")->addComponent<SceneLoadManager>()->scenelist = list;
        });
        ASSERT_TRUE(h.loadScene("Island"));
        h.runUntil([] { return SceneLoadManager::loaded; }, 200);
    }
    // Returns the journal from the first "log on" onwards, that line included, and nothing if the
    // game never started. From "scene A", "ui loaded", "log on", "enter 7,-3" the last two remain.
    std::vector<std::string> startCalls() const {
        std::vector<std::string> out;
        bool started = false;
        for (const auto& l : journal.lines) {
            started = started || l == "log on";
            if (started) out.push_back(l);
        }
        return out;
    }

    engine::testing::Harness h;
    StandingPlayer standing;
    Journal journal;
};

} // namespace

TEST_F(IslandStart, InterfaceScenesLoadInListOrderWithTheLowSuffixAndTheMessageComesBeforeTheStart) {
    QualityManager::isLow = true;
    island({"A", "B"});
    ASSERT_TRUE(SceneLoadManager::loaded);
    // Needs at least four lines; the assertion on the loaded flag stops the test first when the
    // start did not come.
    const std::vector<std::string> head(journal.lines.begin(), journal.lines.begin() + 4);
    EXPECT_EQ(head, (std::vector<std::string>{"scene A_low", "scene B_low", "ui loaded", "log on"}));
    EXPECT_EQ(h->scenes().getSceneByName("A"), nullptr);
    EXPECT_TRUE(h->findObjectOfType<PanelController>()) << "the in-game controls are shown";
}

TEST_F(IslandStart, AnIslandWithNoInterfaceScenesRaisesTheMessageAndNeverStarts) {
    island({});
    // island() has already waited its full 200 frames here; these 30 would still catch a late
    // start.
    h.frames(30);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"ui loaded"}));
    EXPECT_FALSE(SceneLoadManager::loaded);
    EXPECT_FALSE(h->findObjectOfType<PanelController>()) << "the controls stay hidden";
}

TEST_F(IslandStart, ASceneThatCannotLoadIsSkippedAndTheIslandStillStarts) {
    engine::LogCapture log;
    island({"Missing", "A"});
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Missing"));
    ASSERT_TRUE(SceneLoadManager::loaded);
    const std::vector<std::string> head(journal.lines.begin(), journal.lines.begin() + 3);
    EXPECT_EQ(head, (std::vector<std::string>{"scene A", "ui loaded", "log on"}));

    // Second half: here the missing scene is the last one and no other follows, so the wait cannot
    // be ended by a scene that loads. Both the journal and the flag are reset, or the first
    // island's results would pass for the second's.
    journal.lines.clear();
    SceneLoadManager::loaded = false;
    h->scenes().registerScene("Island2", [](engine::Engine& e, engine::Scene&) {
        e.createObject("SceneLoadManager")->addComponent<SceneLoadManager>()->scenelist = {"Gone"};
    });
    ASSERT_TRUE(h.loadScene("Island2"));
    ASSERT_TRUE(h.runUntil([] { return SceneLoadManager::loaded; }, 50))
        << "a missing last scene ends the wait";
    EXPECT_EQ(journal.lines.front(), "ui loaded");
}

TEST_F(IslandStart, StartGameRunsItsStepsInOrderForEveryKindOfStart) {
    struct Case {
        const char* name;
        bool newGame, tutorial;
        std::vector<std::string> calls;
        // Expected in the player after the start. The slot itself holds false, so the true of the
        // "continue" case is not simply the saved value.
        bool tutorialDone;
        int savedAppleStep; ///< in the slot file the start wrote (or the continued one)
    } cases[] = {
        {"continue", false, false, {"log on", "enter 7,-3"}, true, 4},
        {"new game with the tutorial",
         true,
         true,
         {"log on", "tutorial controller on", "start tutorial", "enter 7,-3"},
         false,
         TutorialManager::None},
        {"new game without it",
         true,
         false,
         {"log on", "tutorial controller on", "skip tutorial", "enter 7,-3"},
         true,
         TutorialManager::ApplePressQuestMenu},
    };
    // Set once for the three cases, but checked just for new games, where 1 must come out as HARD.
    h->settings().setInt("Difficult", 1);
    SaveController::SetCurrentSlot(2);
    for (const auto& c : cases) {
        // Slot 2 holds a game with a bag of 31 cells whose apple tutorial stands at step 4.
        SaveLoad saved;
        saved.BagSize = 31;
        saved.TutorialQuest = false;
        saved.AppleQuestTutorialStep = decltype(saved.AppleQuestTutorialStep)(4);
        SaveController::Save(2, &saved, false);
        // The slot must be on disk before the island loads. It is written anew for each case
        // because the start of the case before may have replaced it.
        SaveController::WaitForWrites();
        journal.lines.clear();
        SceneLoadManager::loaded = false;
        SceneLoadManager::IsNewGame = c.newGame;
        SceneLoadManager::IsTutorial = c.tutorial;
        island({"A"});
        EXPECT_EQ(startCalls(), c.calls) << c.name;
        EXPECT_FALSE(SceneLoadManager::IsNewGame) << c.name;
        EXPECT_FALSE(SceneLoadManager::IsTutorial) << c.name;
        MyPlayer& p = MyPlayer::instance();
        EXPECT_EQ(p.tutorial.tutorialQuest, c.tutorialDone) << c.name;
        SaveController::WaitForWrites();
        SaveLoad onDisk;
        ASSERT_TRUE(SaveController::LoadFromDisk(2, onDisk)) << c.name;
        // With the tutorial the file holds None while the player in memory already stands at
        // ApplePressQuestMenu. Without it the file holds ApplePressQuestMenu too, and a continued
        // game keeps its 4.
        EXPECT_EQ(static_cast<int>(onDisk.AppleQuestTutorialStep), c.savedAppleStep)
            << c.name << ": the tutorial's save comes before its quest steps are set";
        if (c.newGame) {
            EXPECT_EQ(p.difficult.difficult, Difficult::HARD) << c.name << ": from the stored choice";
            EXPECT_EQ(p.tutorial.AppleQuestTutorialStep, TutorialManager::ApplePressQuestMenu) << c.name;
            EXPECT_EQ(p.tutorial.DinoQuestTutorialStep, TutorialManager::None) << c.name;
            EXPECT_EQ(SaveManager::lastVersion(), BuildSettings::version) << c.name;
        } else {
            // 31 comes from the slot prepared above, so this tells a loaded game from a fresh one.
            EXPECT_EQ(p.bag.size, 31) << c.name << ": the slot was loaded";
        }
    }
}

TEST_F(IslandStart, LaterScenesClearTheLoadedFlagAndRaiseTheMessageAgain) {
    island({"A"});
    ASSERT_TRUE(SceneLoadManager::loaded);
    // Drops the lines of the first start, so the comparison below also proves that no second "log
    // on" follows the later scene.
    journal.lines.clear();
    h->scenes().loadSceneAsync("B", engine::LoadSceneMode::Additive);
    h.runUntil([&] { return h->scenes().getSceneByName("B") != nullptr; }, 50);
    EXPECT_FALSE(SceneLoadManager::loaded);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"scene B", "ui loaded"}));
}
