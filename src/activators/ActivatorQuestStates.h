#pragma once

#include "activators/ActivatorState.h"

#include "core/MySound.h"

#include <string>
#include <vector>

// The state kinds that make a quest of their own: the use point and the donation point.

/// The base of the quest-making kinds: its rewards become the quest's reward or are paid at once.
class ActivatorStateQuestGenerator : public ActivatorState {
public:
    std::vector<Reward> rewards;

    void Start() override;
    /// With rewards: the quest's aftermaths become one of them, gold as money, items as items.
    void ModQuest(::Incendent& quest) override;
    /// Gold to the wallet, items to the inventory.
    void GiveReward() override;
};

/// A thing the player uses; it may set a quest of using it.
class ActivatorStateUse : public ActivatorStateQuestGenerator {
public:
    bool createQuest = false;
    int questCount = 1;
    std::string questTextDesc;
    bool localQuest = false; ///< the placer's note

    bool IsActivable() override { return true; }
    void OnActivate() override;
    /// The generator's rewards, then one condition: use this object questCount times.
    void ModQuest(::Incendent& quest) override;
    void GiveReward() override {}
};

/// A donation point: asks for items, pays its rewards for them; a skipped donation may leave a
/// reminder quest in the journal.
class ActivatorStateDonator : public ActivatorStateQuestGenerator {
public:
    std::vector<Reward> donates; ///< the asked items
    bool addQuest = false;
    engine::Ref<MySound> completeSound;

    bool IsActivable() override { return true; }
    /// Opens the donation window and turns the player to face the point.
    void OnActivate() override;
    /// One condition: each asked item held, then the return here. It carries no reward: the
    /// donation pays, so a quest completed some other way pays nothing twice.
    void ModQuest(::Incendent& quest) override;
    /// Takes the asked items, pays, removes the reminder quest and hands on; false, with nothing
    /// changed, when an asked item is short or this state is not the live one.
    bool OnDonateComplete();
    /// The player declined: the reminder quest, when the point sets one.
    void OnDonateSkipped();
    /// Units the player holds of that item, over all stacks.
    static int HeldCount(const std::string& itemName);
};
