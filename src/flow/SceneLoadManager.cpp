#include "flow/SceneLoadManager.h"

#include "flow/PanelController.h"

#include "core/BuildSettings.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/settings/SettingsStore.h"

bool SceneLoadManager::IsNewGame = false;
bool SceneLoadManager::IsTutorial = false;
bool SceneLoadManager::loaded = false;

namespace {
std::shared_ptr<GameStartServices>& services() {
    static std::shared_ptr<GameStartServices> s;
    return s;
}
std::function<std::string()>& scenePrefix() {
    static std::function<std::string()> p;
    return p;
}
} // namespace

void SceneLoadManager::SetServices(std::shared_ptr<GameStartServices> s) {
    services() = std::move(s);
}
GameStartServices* SceneLoadManager::Services() {
    return services().get();
}
void SceneLoadManager::SetScenePrefix(std::function<std::string()> prefix) {
    scenePrefix() = std::move(prefix);
}

void SceneLoadManager::Start() {
    engine::Ref<SceneLoadManager> self(this);
    m_listener = engine().scenes().addSceneLoaded([self](engine::Scene&, engine::LoadSceneMode) {
        if (SceneLoadManager* m = self.get()) m->OnSceneLoaded();
    });
    LoadSceneList();
}

void SceneLoadManager::OnDestroy() {
    if (m_listener >= 0) engine().scenes().removeListener(m_listener);
}

void SceneLoadManager::OnSceneLoaded() {
    loaded = false;
    LoadSceneList();
}

void SceneLoadManager::LoadSceneList() {
    if (scenelist.empty()) {
        WorldEvents::UIIsLoaded();
        return;
    }
    std::string name = scenelist.front() + (scenePrefix() ? scenePrefix()() : std::string());
    const bool last = scenelist.size() == 1;
    scenelist.erase(scenelist.begin());
    if (last) {
        startRoutine(LoadLast(std::move(name)));
        return;
    }
    // A scene that cannot load sends no notice; go on with the next, or the island would
    // wait for it forever.
    if (!engine().scenes().loadSceneAsync(name, engine::LoadSceneMode::Additive)) LoadSceneList();
}

engine::Routine SceneLoadManager::LoadLast(std::string scene) {
    auto op = engine().scenes().loadSceneAsync(scene, engine::LoadSceneMode::Additive);
    if (!op) WorldEvents::UIIsLoaded(); // no notice will come; the handlers still run first
    while (op && !op->isDone())
        co_await engine::nextFrame();
    StartGame();
    loaded = true;
}

int SceneLoadManager::Difficult() {
    return engine().settings().getInt("Difficult", 0);
}

void SceneLoadManager::StartGame() {
    GameStartServices* s = Services();
    if (s) {
        s->SetGameActive(true);
        glm::vec3 p = s->PlayerPosition();
        s->AddEnterAction(p.x, p.z);
        s->SetInMenu(false);
    }
    if (PanelController* controls = engine().findObjectOfType<PanelController>(true)) controls->Show();
    if (!s) {
        engine::Log::warning("game started without its services: nothing is loaded or saved");
        IsNewGame = IsTutorial = false;
        return;
    }
    if (IsNewGame) {
        s->SetLastVersion(BuildSettings::version);
        s->ActivateTutorialController();
        s->NewGame();
        IsNewGame = false;
        if (IsTutorial)
            YesTutorial();
        else
            NoTutorial();
        const bool withTutorial = IsTutorial;
        IsTutorial = false;
        s->SetTutorial(withTutorial);
    } else {
        s->LoadGame(s->CurrentSlot());
        s->SetTutorialQuest(true);
    }
    s->OnIslandLoaded();
}

void SceneLoadManager::YesTutorial() {
    GameStartServices* s = Services();
    if (!s) return;
    s->SetDifficult(Difficult());
    s->ResetTutorialSteps();
    s->SetTutorialQuest(false);
    s->AddStartItemsTutorial();
    // The save comes first, so the slot keeps the steps as the reset left them.
    s->SaveGame();
    s->SetQuestTutorialSteps(0, -1);
}

void SceneLoadManager::NoTutorial() {
    GameStartServices* s = Services();
    if (!s) return;
    s->SetDifficult(Difficult());
    s->AddStartItemsNoTutorial();
    s->SetTutorialQuest(true);
    s->SetQuestTutorialSteps(0, -1);
    s->SaveGame();
}
