#pragma once

#include "engine/objects/Component.h"

#include <string>

class Incendent;

namespace Verdane::Incendent {
class Activator;
}

enum class RewardType : int { item = 0, gold = 1 };

/// One entry of a state's reward or donation list, set where the activator is placed.
struct Reward {
    RewardType type = RewardType::item;
    std::string itemName;
    int count = 0;
};

/// One step of a world activator. The activator's states are the components of this kind on its
/// object, in the order they were added; the activator's index says which one is live.
class ActivatorState : public engine::Component {
public:
    /// The player acts on the live state (the HUD's action button).
    virtual void OnActivate() {}
    /// Whether the HUD may offer the live state to the player.
    virtual bool IsActivable() { return false; }
    /// The state became live by progress.
    virtual void OnStateCome() {}
    /// A loaded activator stands at this state.
    virtual void OnStateLoad() {}
    /// A loaded activator is past this state.
    virtual void OnStateSkip() {}
    /// Adds this activator's quest to the slot's started quests, once.
    virtual void CreateQuest();
    /// Fills the quest being created with the kind's conditions and rewards.
    virtual void ModQuest(::Incendent& /*quest*/) {}
    virtual void GiveReward() {}

    /// The activator on the same object (none before it is there).
    Verdane::Incendent::Activator* activator() const;
    /// The activator's live state is this one.
    bool IsStateActive() const;
    /// Advances the activator past this state.
    void Next();
    /// The object's name without spaces and clone part, then "(" island id ")".
    std::string GetQuestName() const;
    /// Removes the first started quest of that name from the current slot.
    void RemoveQuest();
    /// The object's name without spaces and clone part: what quests name it by.
    std::string CleanName() const;
};
