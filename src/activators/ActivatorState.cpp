/*
 * Gives the activator states their shared link to the activator and to the slot's quests. A state
 * finds its activator on its own object, compares itself with the live state and asks to be
 * progressed. Quests are tied to a state by name alone, so CreateQuest and RemoveQuest must both
 * go through GetQuestName.
 */
#include "activators/ActivatorState.h"

#include "activators/Activator.h"

#include "quests/CurrentIncendentsCollection.h"

#include "base/CurrentIsland.h"
#include "core/Events.h"
#include "core/ExtensionMethods.h"
#include "core/WorldEvents.h"

#include "engine/objects/GameObject.h"

#include <memory>

using Verdane::Incendent::Activator;
using Verdane::Incendent::CurrentIncendentsCollection;

Activator* ActivatorState::activator() const {
    return gameObject().getComponent<Activator>();
}

bool ActivatorState::IsStateActive() const {
    const Activator* a = activator();
    return a && a->GetCurrentState() == this;
}

void ActivatorState::Next() {
    if (Activator* a = activator()) a->ProgressState(this);
}

std::string ActivatorState::CleanName() const {
    return ExtensionMethods::ClearCloneName(gameObject().name());
}

// The island id keeps equal objects on different islands apart: "Old Well" on island 3 gives
// "OldWell(3)".
std::string ActivatorState::GetQuestName() const {
    return CleanName() + "(" + std::to_string(CurrentIsland::Id()) + ")";
}

void ActivatorState::RemoveQuest() {
    CurrentIncendentsCollection::List& started = CurrentIncendentsCollection::Current().GetStarted();
    const std::string name = GetQuestName();
    for (auto it = started.begin(); it != started.end(); ++it)
        if (*it && (*it)->Name == name) {
            // Erasing invalidates the iterator, so the loop has to end here.
            started.erase(it);
            return;
        }
}

void ActivatorState::CreateQuest() {
    CurrentIncendentsCollection& quests = CurrentIncendentsCollection::Current();
    const std::string name = GetQuestName();
    if (CurrentIncendentsCollection::Contains(quests.GetStarted(), name)) return;
    auto quest = std::make_shared<::Incendent>();
    quest->Name = name;
    quest->Properties.emplace();
    Verdane::Incendent::Quest shown;
    shown.Properties.emplace();
    if (const Activator* a = activator()) shown.Properties->Icon = a->questIcon;
    shown.Properties->Description = "desc" + name;
    quest->Quest = std::move(shown);
    // The kind's override fills the quest before it is added and announced, so listeners of
    // EventNewQuest see its conditions and rewards.
    ModQuest(*quest);
    quests.AddStartedIncident(quest);
    Events::instance().Raise(EventNewQuest{quest.get()});
}
