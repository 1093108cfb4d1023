/*
 * Copies tutorial progress between the manager's fields and a save record, in both directions.
 */
#include "player/TutorialManager.h"

#include "base/SaveLoad.h"

void TutorialManager::FillSave(SaveLoad& r) const {
    r.TutorialQuest = tutorialQuest;
    r.TutorialStep = TutorialStep;
    // The cast takes its type from the save field itself, so it keeps compiling if that type
    // changes. Load casts back to int, so a step added here needs its matching line there or its
    // progress is lost on loading.
    r.AppleQuestTutorialStep = decltype(r.AppleQuestTutorialStep)(AppleQuestTutorialStep);
    r.EnergyQuestTutorialStep = decltype(r.EnergyQuestTutorialStep)(EnergyQuestTutorialStep);
    r.RopeQuestTutorialStep = decltype(r.RopeQuestTutorialStep)(RopeQuestTutorialStep);
    r.BonfireQuestTutorialStep = decltype(r.BonfireQuestTutorialStep)(BonfireQuestTutorialStep);
    r.HuntQuestTutorialStep = decltype(r.HuntQuestTutorialStep)(HuntQuestTutorialStep);
    r.DinoQuestTutorialStep = decltype(r.DinoQuestTutorialStep)(DinoQuestTutorialStep);
}

void TutorialManager::Load(const SaveLoad& r) {
    // Values are taken as stored, without a range check.
    tutorialQuest = r.TutorialQuest;
    TutorialStep = r.TutorialStep;
    AppleQuestTutorialStep = static_cast<int>(r.AppleQuestTutorialStep);
    EnergyQuestTutorialStep = static_cast<int>(r.EnergyQuestTutorialStep);
    RopeQuestTutorialStep = static_cast<int>(r.RopeQuestTutorialStep);
    BonfireQuestTutorialStep = static_cast<int>(r.BonfireQuestTutorialStep);
    HuntQuestTutorialStep = static_cast<int>(r.HuntQuestTutorialStep);
    DinoQuestTutorialStep = static_cast<int>(r.DinoQuestTutorialStep);
}
