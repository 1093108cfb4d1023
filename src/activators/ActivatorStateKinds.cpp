/*
 * Carries out the states that need no quest of their own: talk, guard, signal, scenery switch and
 * loot. The activator calls OnStateCome on progress, and OnStateLoad or OnStateSkip when a loaded
 * record stands at or past the state. Signal, switch and loot do their work on coming live and
 * call Next themselves, so a chain of them can run through in one go. The guard polls in Update
 * instead, and the talk waits for its dialogue to end.
 */
#include "activators/ActivatorStateKinds.h"

#include "activators/Activator.h"
#include "activators/ActivatorManager.h"

#include "player/MyPlayer.h"
#include "player/UserControlPerson.h"

#include "base/PlayerActionLog.h"
#include "base/UniqueObject.h"
#include "base/ItemCollection.h"
#include "core/ParseObjects.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"

using Verdane::Incendent::Activator;

// Only reports; the list is left unchanged. When the item table is missing, item names count as
// unknown and are logged too.
void CheckRewardNames(const std::vector<Reward>& rewards, const std::string& objectName) {
    auto items = ParseObjects::instance().items();
    for (const Reward& r : rewards)
        if (r.type == RewardType::item && (!items || !items->GetTemplate(r.itemName)))
            engine::Log::error("Wrong itemName '{}' in {}", r.itemName, objectName);
}

// Dialogue ----------------------------------------------------------------------------------

bool ActivatorStateDialogue::OnDialogueComplete() {
    // A second call (the dialogue's button pressed twice) must not run the next state again.
    if (!IsStateActive()) return false;
    GiveReward();
    Next();
    return true;
}

// Guard -------------------------------------------------------------------------------------

void ActivatorStateDestroyCheck::reveal() {
    engine::GameObject* o = check.get();
    if (!o) return;
    // The guard has to be active before Update looks at it, or one placed hidden would count as
    // destroyed at once.
    o->setActive(true);
    if (UniqueObject* u = o->getComponent<UniqueObject>()) {
        u->setDynamic(true);
        u->SpawnObject();
        if (u->myCell) u->SetDynamicId();
    }
}

void ActivatorStateDestroyCheck::OnStateSkip() {
    // A guard already beaten in the loaded slot must not stand there again.
    if (engine::GameObject* o = check.get()) o->setActive(false);
    setEnabled(false);
}

void ActivatorStateDestroyCheck::Update() {
    if (!IsStateActive()) return;
    engine::GameObject* o = check.get();
    // A hidden parent counts as gone too, and so does a reference that was not set.
    if (o && o->activeInHierarchy()) return;
    // Switched off before handing on, so this state does not poll again after it has passed.
    setEnabled(false);
    Next();
}

// Signal ------------------------------------------------------------------------------------

void ActivatorStateSignal::OnStateCome() {
    PlayerAction used;
    used.kind = PlayerAction::Kind::Use;
    used.whatKind = PlayerAction::What::Building;
    used.what = CleanName();
    // The logged place is the player's, not the activator's; without a player the entry keeps its
    // default x and z.
    if (const UserControlPerson* p = UserControlPerson::instance()) {
        used.x = p->position().x;
        used.z = p->position().z;
    }
    PlayerActionLog::Current().AddAction(used);
    Next();
}

// Switch ------------------------------------------------------------------------------------

void ActivatorStateSwitcher::OnStateLoad() {
    if (disable.empty() && enable.empty()) {
        if (Activator* a = activator()) a->save().mark = false;
        gameObject().setActive(false);
    }
    for (auto& o : disable)
        if (engine::GameObject* g = o.get()) g->setActive(false);
    // Runs after the hiding, so an object in both lists ends up shown.
    for (auto& o : enable)
        if (engine::GameObject* g = o.get()) g->setActive(true);
}

void ActivatorStateSwitcher::OnStateCome() {
    // Progress and load share the switching, so the scenery looks the same either way; only
    // progress hands on.
    OnStateLoad();
    Next();
}

// Loot --------------------------------------------------------------------------------------

void ActivatorStateLootCreator::Start() {
    CheckRewardNames(rewards, gameObject().name());
}

void ActivatorStateLootCreator::OnStateCome() {
    auto items = ParseObjects::instance().items();
    std::vector<SavePlayerItems> bag;
    for (const Reward& r : rewards) {
        if (r.type == RewardType::gold) {
            engine::Log::error("Only items supported");
            continue;
        }
        // Skipped without a message, as Start has already logged the unknown name.
        if (!items || !items->GetTemplate(r.itemName)) continue;
        for (SavePlayerItems& stack : PlayerItemsColection::ItemFoSave(r.itemName, r.count)) bag.push_back(stack);
    }
    // With nothing an item, no bag is dropped; the state still passes.
    if (!bag.empty()) MyPlayer::instance().dropBox.PlayerDropItem(bag, spawnPosition, DropBox::DropType::no);
    Next();
}
