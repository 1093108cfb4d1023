#include "flow/FlowUiComponents.h"
#include "flow/GameScenes.h"
#include "flow/PanelController.h"
#include "flow/SceneLoadManager.h"

#include "core/CoreUiComponents.h"
#include "core/Events.h"
#include "core/WorldEvents.h"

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

struct FakeStart : GameStartServices {
    explicit FakeStart(Journal& j) : j(j) {}
    Journal& j;
    void SetGameActive(bool a) override { j.add(a ? "log on" : "log off"); }
    void AddEnterAction(float x, float z) override {
        j.add("enter " + std::to_string(int(x)) + "," + std::to_string(int(z)));
    }
    glm::vec3 PlayerPosition() override { return {7, 1, -3}; }
    void SetInMenu(bool m) override { j.add(m ? "in menu" : "out of menu"); }
    void SetDifficult(int d) override { j.add("difficult " + std::to_string(d)); }
    void SetTutorialQuest(bool done) override { j.add(done ? "tutorial done" : "tutorial not done"); }
    void AddStartItemsTutorial() override { j.add("tutorial items"); }
    void AddStartItemsNoTutorial() override { j.add("plain items"); }
    void SetLastVersion(int) override { j.add("version"); }
    void NewGame() override { j.add("new game"); }
    void LoadGame(int slot) override { j.add("load " + std::to_string(slot)); }
    int CurrentSlot() override { return 2; }
    void SaveGame() override { j.add("save"); }
    void ActivateTutorialController() override { j.add("tutorial controller on"); }
    void ResetTutorialSteps() override { j.add("reset steps"); }
    void SetTutorial(bool with) override { j.add(with ? "start tutorial" : "skip tutorial"); }
    void SetQuestTutorialSteps(int a, int d) override {
        j.add("quest steps " + std::to_string(a) + "," + std::to_string(d));
    }
    void OnIslandLoaded() override { j.add("place player"); }
};

Journal* g_journal = nullptr;
void onUILoaded(const EventUILoaded&) {
    if (g_journal) g_journal->add("ui loaded");
}

class IslandStart : public ::testing::Test {
protected:
    void SetUp() override {
        Events::instance().ClearAllListeners();
        g_journal = &journal;
        Events::instance().AddListener<EventUILoaded>(&onUILoaded);
        SceneLoadManager::SetServices(std::make_shared<FakeStart>(journal));
        SceneLoadManager::IsNewGame = SceneLoadManager::IsTutorial = SceneLoadManager::loaded = false;
        h->scenes().addSceneLoaded([this](engine::Scene& s, engine::LoadSceneMode) {
            if (s.name().rfind("Island", 0) != 0) journal.add("scene " + s.name());
        });
        for (const char* ui : {"A", "B", "A_low", "B_low"})
            h->scenes().registerScene(ui, [](engine::Engine& e, engine::Scene&) { e.createObject("ui"); });
    }
    void TearDown() override {
        SceneLoadManager::SetServices(nullptr);
        SceneLoadManager::SetScenePrefix({});
        Events::instance().ClearAllListeners();
        g_journal = nullptr;
    }
    void island(std::vector<std::string> list) {
        h->scenes().registerScene("Island", [list](engine::Engine& e, engine::Scene&) {
            e.createObject("Controls")->addComponent<PanelController>()->Hide();
            e.createObject("SceneLoadManager")->addComponent<SceneLoadManager>()->scenelist = list;
        });
        ASSERT_TRUE(h.loadScene("Island"));
        h.runUntil([] { return SceneLoadManager::loaded; }, 200);
    }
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
    Journal journal;
};

} // namespace

TEST_F(IslandStart, InterfaceScenesLoadInListOrderWithTheLowSuffixAndTheMessageComesBeforeTheStart) {
    SceneLoadManager::SetScenePrefix([] { return std::string("_low"); });
    island({"A", "B"});
    ASSERT_TRUE(SceneLoadManager::loaded);
    const std::vector<std::string> head(journal.lines.begin(), journal.lines.begin() + 4);
    EXPECT_EQ(head, (std::vector<std::string>{"scene A_low", "scene B_low", "ui loaded", "log on"}));
    EXPECT_EQ(h->scenes().getSceneByName("A"), nullptr);
    EXPECT_TRUE(h->findObjectOfType<PanelController>()) << "the in-game controls are shown";
}

TEST_F(IslandStart, AnIslandWithNoInterfaceScenesRaisesTheMessageAndNeverStarts) {
    island({});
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
    } cases[] = {
        {"continue",
         false,
         false,
         {"log on", "enter 7,-3", "out of menu", "load 2", "tutorial done", "place player"}},
        {"new game with the tutorial",
         true,
         true,
         {"log on", "enter 7,-3", "out of menu", "version", "tutorial controller on", "new game",
          "difficult 1", "reset steps", "tutorial not done", "tutorial items", "save", "quest steps 0,-1",
          "start tutorial", "place player"}},
        {"new game without it",
         true,
         false,
         {"log on", "enter 7,-3", "out of menu", "version", "tutorial controller on", "new game",
          "difficult 1", "plain items", "tutorial done", "quest steps 0,-1", "save", "skip tutorial",
          "place player"}},
    };
    h->settings().setInt("Difficult", 1);
    for (const auto& c : cases) {
        journal.lines.clear();
        SceneLoadManager::loaded = false;
        SceneLoadManager::IsNewGame = c.newGame;
        SceneLoadManager::IsTutorial = c.tutorial;
        island({"A"});
        EXPECT_EQ(startCalls(), c.calls) << c.name;
        EXPECT_FALSE(SceneLoadManager::IsNewGame) << c.name;
        EXPECT_FALSE(SceneLoadManager::IsTutorial) << c.name;
    }
}

TEST_F(IslandStart, LaterScenesClearTheLoadedFlagAndRaiseTheMessageAgain) {
    island({"A"});
    ASSERT_TRUE(SceneLoadManager::loaded);
    journal.lines.clear();
    h->scenes().loadSceneAsync("B", engine::LoadSceneMode::Additive);
    h.runUntil([&] { return h->scenes().getSceneByName("B") != nullptr; }, 50);
    EXPECT_FALSE(SceneLoadManager::loaded);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"scene B", "ui loaded"}));
}
