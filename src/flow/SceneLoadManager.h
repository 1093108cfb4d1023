#pragma once

#include "flow/GameStartServices.h"

#include "engine/objects/Component.h"

class SaveManager;

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// On every island: loads the island's interface scenes on top of it one after another, in
/// list order, and starts the game once the last one is in. The interface-loaded message is
/// raised by the scene-loaded notice that finds the list empty, so its handlers run before the
/// game starts; an island with an empty list raises it and never starts.
class SceneLoadManager : public engine::Component {
public:
    std::vector<std::string> scenelist;

    /// Set by the new-game flow before the island loads.
    static bool IsNewGame;
    static bool IsTutorial;
    /// The last interface scene is in and the game has started; false while more scenes load.
    static bool loaded;

    /// The action log and the tutorial director's part of the start; none: skipped.
    static void SetServices(std::shared_ptr<GameStartServices> services);
    static GameStartServices* Services();

    void StartGame();
    void YesTutorial();
    void NoTutorial();

    void Start() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded();
    void LoadSceneList();
    engine::Routine LoadLast(std::string scene);
    int StoredDifficult();
    SaveManager* saveManager();
    void setQuestSteps();
    int m_listener = -1;
};
