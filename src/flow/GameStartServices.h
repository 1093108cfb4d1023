#pragma once

#include <glm/glm.hpp>

/// What the start of a game on an island asks of the action log, the player hub, the save
/// manager, the tutorial and the island manager. The island installs the real one; until an
/// island has one, the start does only its own part (the in-game controls).
class GameStartServices {
public:
    virtual ~GameStartServices() = default;

    // Action log.
    virtual void SetGameActive(bool active) = 0;
    /// An island-entered action at the player's x and z, stamped with the network clock's UTC
    /// time, logged as automatic.
    virtual void AddEnterAction(float x, float z) = 0;
    // Player hub.
    virtual glm::vec3 PlayerPosition() = 0;
    virtual void SetInMenu(bool inMenu) = 0;
    virtual void SetDifficult(int difficult) = 0;
    virtual void SetTutorialQuest(bool done) = 0;
    virtual void AddStartItemsTutorial() = 0;
    virtual void AddStartItemsNoTutorial() = 0;
    // Save manager.
    virtual void SetLastVersion(int version) = 0;
    virtual void NewGame() = 0;
    virtual void LoadGame(int slot) = 0;
    virtual int CurrentSlot() = 0;
    /// No after-save action, cloud copy requested, not split over frames.
    virtual void SaveGame() = 0;
    // Tutorial.
    virtual void ActivateTutorialController() = 0;
    virtual void ResetTutorialSteps() = 0;
    virtual void SetTutorial(bool withTutorial) = 0;
    virtual void SetQuestTutorialSteps(int appleStep, int dinoStep) = 0;
    // Island manager.
    virtual void OnIslandLoaded() = 0;
};
