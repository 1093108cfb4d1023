/*
 * Turns a placed activator's use or donation into quest data and pays its rewards. CreateQuest,
 * inherited from the state base, calls the ModQuest overrides here, which fill the new quest from
 * the placed fields. A use point advances at once, while a donation point hands itself to the
 * window and waits for OnDonateComplete or OnDonateSkipped. A completed donation advances the
 * point; a skipped one leaves it live, so it can be opened again.
 */
#include "activators/ActivatorQuestStates.h"

#include "activators/Activator.h"
#include "activators/ActivatorStateKinds.h"
#include "activators/DonatorWindow.h"

#include "quests/Incendent.h"

#include "items/Balance.h"
#include "player/MyPlayer.h"
#include "player/UserControlPerson.h"

#include "core/Currency.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

#include <memory>

namespace Q = Verdane::Incendent;

// Generator ---------------------------------------------------------------------------------

void ActivatorStateQuestGenerator::Start() {
    CheckRewardNames(rewards, gameObject().name());
}

// An empty reward list leaves the quest's aftermaths as they are. Otherwise gold and items share
// one aftermath: 50 gold and 2 apples give a single entry with one Money and one Items element.
void ActivatorStateQuestGenerator::ModQuest(::Incendent& quest) {
    if (rewards.empty()) return;
    Q::Aftermath pay;
    for (const Reward& r : rewards) {
        if (r.type == RewardType::gold)
            pay.Money.emplace_back("GOLD", Currency::GOLD, r.count, false);
        else
            pay.Items.emplace_back(r.itemName, r.count, false);
    }
    quest.Aftermaths.clear();
    quest.Aftermaths.push_back(std::move(pay));
}

void ActivatorStateQuestGenerator::GiveReward() {
    for (const Reward& r : rewards) {
        if (r.type == RewardType::gold)
            Balance::Add(Currency::GOLD, float(r.count));
        else
            MyPlayer::instance().AddItem(r.itemName, r.count, false);
    }
}

// Use ---------------------------------------------------------------------------------------

void ActivatorStateUse::OnActivate() {
    if (!IsStateActive()) return;
    // The quest is started before Next, so a following state that acts on coming live finds it in
    // the started list.
    if (createQuest) CreateQuest();
    Next();
}

void ActivatorStateUse::ModQuest(::Incendent& quest) {
    ActivatorStateQuestGenerator::ModQuest(quest);
    auto use = std::make_unique<Q::Use>();
    if (const Q::Activator* a = activator()) use->Icon = a->questIcon;
    use->Amount = float(questCount);
    use->Text = questTextDesc;
    auto what = std::make_shared<Q::ActionEntityWhatBuilding>();
    // ActivatorStateSignal logs a used building under the same CleanName, so the two must keep
    // naming the object alike.
    what->Name = CleanName();
    use->Whats = Q::WhatList{what};
    Q::Condition done;
    done.Actions.push_back(std::move(use));
    quest.Completes.push_back(std::move(done));
}

// Donation ----------------------------------------------------------------------------------

void ActivatorStateDonator::OnActivate() {
    if (!IsStateActive()) return;
    if (Q::DonatorWindow* window = Q::DonatorWindow::Instance()) window->Show(this);
    if (UserControlPerson* p = UserControlPerson::instance()) p->BlockAndLook(transform().position(), 1);
}

void ActivatorStateDonator::ModQuest(::Incendent& quest) {
    Q::Condition done;
    for (const Reward& asked : donates) {
        auto get = std::make_unique<Q::Get>();
        get->Accumulate = false;
        get->Amount = float(asked.count);
        get->Text = "TaskDonate";
        auto what = std::make_shared<Q::ActionEntityWhatItem>();
        what->Name = asked.itemName;
        get->Whats = Q::WhatList{what};
        done.Actions.push_back(std::move(get));
    }
    // The return joins the same condition as the items: two asked items give one condition with
    // three actions.
    auto back = std::make_unique<Q::ReturnTo>();
    if (const Q::Activator* a = activator()) back->Icon = a->mapIcon;
    back->Text = "TaskReturn";
    Q::RectCoords here;
    // The quest's coordinates are flat: world x and z become AX and AY, and the height is dropped.
    here.AX = transform().position().x;
    here.AY = transform().position().z;
    back->Coords = here;
    done.Actions.push_back(std::move(back));
    quest.Completes.push_back(std::move(done));
}

int ActivatorStateDonator::HeldCount(const std::string& itemName) {
    return MyPlayer::instance().items.GetItemCountByTemplateId(itemName);
}

bool ActivatorStateDonator::OnDonateComplete() {
    if (!IsStateActive()) return false;
    for (const Reward& asked : donates)
        if (HeldCount(asked.itemName) < asked.count) return false;
    // The asked items leave first, so the reward's stacks find the room they free and a full
    // bag cannot swallow what was asked.
    for (const Reward& asked : donates) MyPlayer::instance().DeleteItem(asked.itemName, asked.count);
    GiveReward();
    // Does nothing when no reminder was set, since RemoveQuest then finds no started quest of this
    // name.
    RemoveQuest();
    Next();
    if (MySound* s = completeSound.get()) {
        s->play();
    }
    return true;
}

void ActivatorStateDonator::OnDonateSkipped() {
    if (addQuest) CreateQuest();
}
