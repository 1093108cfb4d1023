#include "player/TutorialManager.h"

#include "flow/SaveLoad.h"

void TutorialManager::FillSave(SaveLoad& r) const {
    r.TutorialQuest = tutorialQuest;
    r.TutorialStep = TutorialStep;
    r.AppleQuestTutorialStep = AppleQuestTutorialStep;
    r.EnergyQuestTutorialStep = EnergyQuestTutorialStep;
    r.RopeQuestTutorialStep = RopeQuestTutorialStep;
    r.BonfireQuestTutorialStep = BonfireQuestTutorialStep;
    r.HuntQuestTutorialStep = HuntQuestTutorialStep;
    r.DinoQuestTutorialStep = DinoQuestTutorialStep;
}

void TutorialManager::Load(const SaveLoad& r) {
    tutorialQuest = r.TutorialQuest;
    TutorialStep = r.TutorialStep;
    AppleQuestTutorialStep = r.AppleQuestTutorialStep;
    EnergyQuestTutorialStep = r.EnergyQuestTutorialStep;
    RopeQuestTutorialStep = r.RopeQuestTutorialStep;
    BonfireQuestTutorialStep = r.BonfireQuestTutorialStep;
    HuntQuestTutorialStep = r.HuntQuestTutorialStep;
    DinoQuestTutorialStep = r.DinoQuestTutorialStep;
}
