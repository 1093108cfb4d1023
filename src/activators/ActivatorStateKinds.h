#pragma once

#include "activators/ActivatorState.h"

#include "engine/objects/Object.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// The state kinds that advance by themselves or by one use, without a quest of their own.

/// Hands on at once when it comes (its quest is the scene's).
class ActivatorStateQuestGiver : public ActivatorState {
public:
    std::string questName; ///< the placer's note
    void OnStateCome() override { Next(); }
};

/// Waits for its quest; never offered to the player.
class ActivatorStateWaitingQuest : public ActivatorState {
public:
    std::string questName; ///< the placer's note
    void OnActivate() override { Next(); }
};

/// A talk: the dialogue's end pays and hands on, only while this state is live.
class ActivatorStateDialogue : public ActivatorState {
public:
    /// The dialogue ended; false (and nothing done) when this state is not the live one.
    bool OnDialogueComplete();
};

/// Waits until its object is gone or hidden (destroyed by the player).
class ActivatorStateDestroyCheck : public ActivatorState {
public:
    engine::Ref<engine::GameObject> check;

    void OnStateCome() override { reveal(); }
    void OnStateLoad() override { reveal(); }
    void OnStateSkip() override;
    void Update() override;

private:
    void reveal();
};

/// Reports itself to the quests as used, then hands on.
class ActivatorStateSignal : public ActivatorState {
public:
    void OnStateCome() override;
};

/// Shows and hides scenery; with nothing to switch it hides its own activator.
class ActivatorStateSwitcher : public ActivatorState {
public:
    std::vector<engine::Ref<engine::GameObject>> disable, enable;

    void OnStateLoad() override;
    void OnStateCome() override;
};

/// Drops a bag of its item rewards, then hands on.
class ActivatorStateLootCreator : public ActivatorState {
public:
    glm::vec3 spawnPosition{0};
    std::vector<Reward> rewards;

    void Start() override;
    void OnStateCome() override;
};

/// Logs every item reward whose name the item table does not know.
void CheckRewardNames(const std::vector<Reward>& rewards, const std::string& objectName);
