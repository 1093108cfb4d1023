#include "flow/SceneLoadManager.h"

#include "services/AdsFrontEnd.h"

#include "flow/PanelController.h"
#include "flow/SaveController.h"
#include "flow/SaveManager.h"
#include "world/MetaIslandManager.h"

#include "environment/QualityManager.h"

#include "core/BuildSettings.h"
#include "core/WorldEvents.h"
#include "base/TutorialController.h"
#include "player/MyPlayer.h"
#include "player/ThirdPersonCameraController.h"
#include "base/PlayerScene.h"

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
} // namespace

void SceneLoadManager::SetServices(std::shared_ptr<GameStartServices> s) {
    services() = std::move(s);
}
GameStartServices* SceneLoadManager::Services() {
    return services().get();
}

void SceneLoadManager::Start() {
    // The flag still tells of the island played before; this one has not started yet.
    loaded = false;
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
    std::string name = scenelist.front() + QualityManager::prefixScene();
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

int SceneLoadManager::StoredDifficult() {
    return engine().settings().getInt("Difficult", 0);
}

SaveManager* SceneLoadManager::saveManager() {
    return engine().findObjectOfType<SaveManager>();
}

void SceneLoadManager::StartGame() {
    GameStartServices* s = Services();
    if (s) s->SetGameActive(true);
    MyPlayer::instance().inMenu(false);
    if (PanelController* controls = engine().findObjectOfType<PanelController>(true)) controls->Show();
    SaveManager* save = saveManager();
    if (!save) engine::Log::error("island without a save manager: the game is neither loaded nor saved");
    const bool newGame = IsNewGame;
    if (IsNewGame) {
        SaveManager::lastVersion() = BuildSettings::version;
        if (s) s->ActivateTutorialController();
        if (save) save->NewGame();
        IsNewGame = false;
        if (IsTutorial)
            YesTutorial();
        else
            NoTutorial();
        const bool withTutorial = IsTutorial;
        IsTutorial = false;
        if (s) s->SetTutorial(withTutorial);
    } else {
        // A slot that does not read leaves a fresh hub, never the previous game's, which the
        // first autosave would write into this slot; the load has told the player when there
        // was anything to lose. The rest of the start still runs.
        if (save && !save->LoadGame(SaveController::CurrentSlot())) MyPlayer::NewGame();
        MyPlayer::instance().tutorial.tutorialQuest = true;
    }
    // The arrival is logged once the slot is in place: a new game empties the slot's log first.
    const glm::vec3 p = PlayerScene::Current().position();
    if (s) s->AddEnterAction(p.x, p.z);
    if (MetaIslandManager* islands = MetaIslandManager::Instance()) islands->OnIslandLoaded();
    // A new game opens on the camera's intro move, from where the castaway stands.
    if (newGame)
        if (ThirdPersonCameraController* camera = ThirdPersonCameraController::Instance()) camera->PlayIntro();
    AdsFrontEnd::Current().OnIslandLoaded();
}

void SceneLoadManager::YesTutorial() {
    MyPlayer& p = MyPlayer::instance();
    p.difficult.difficult = static_cast<::Difficult>(StoredDifficult());
    TutorialController::Current().ResetStep();
    p.tutorial.tutorialQuest = false;
    p.AddStartItemsTutorial();
    // The save comes first, so the slot keeps the steps as the reset left them.
    if (SaveManager* save = saveManager()) save->SaveGame(nullptr, true, false);
    setQuestSteps();
}

void SceneLoadManager::NoTutorial() {
    MyPlayer& p = MyPlayer::instance();
    p.difficult.difficult = static_cast<::Difficult>(StoredDifficult());
    p.AddStartItemsNoTutorial();
    p.tutorial.tutorialQuest = true;
    setQuestSteps();
    if (SaveManager* save = saveManager()) save->SaveGame(nullptr, true, false);
}

void SceneLoadManager::setQuestSteps() {
    TutorialManager& t = MyPlayer::instance().tutorial;
    t.AppleQuestTutorialStep = TutorialManager::ApplePressQuestMenu;
    t.DinoQuestTutorialStep = TutorialManager::None;
}
