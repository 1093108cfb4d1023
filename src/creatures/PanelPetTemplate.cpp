/*
 * Shows one creature in the pet list and reports clicks on it. Set just stores the creature;
 * UpdateData then writes the name and status, while LoadImage and HideImage handle the icon apart
 * from them.
 */
#include "creatures/PanelPetTemplate.h"

#include "creatures/NPCTemplate.h"
#include "creatures/PanelPet.h"
#include "creatures/PetKeeper.h"
#include "creatures/PetPictures.h"

#include "base/TutorialController.h"
#include "player/MyPlayer.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

void PanelPetTemplate::Set(int rowId, const NPCTemplate* creature) {
    id = rowId;
    npc = creature;
}

// The first match wins, so a dead creature shows spDie even if it is still the current pet. The
// reference points into this row and lives as long as it does.
const std::string& PanelPetTemplate::StatusSprite() const {
    const PetKeeper& pets = PetKeeper::Instance();
    if (!npc || !pets.petCollection.isTame(npc->name)) return spNotTame;
    if (pets.petCollection.isDie(npc->name)) return spDie;
    if (pets.pet.IsInit() && pets.pet.id == npc->npc_id) return spCall;
    return spAlive;
}

void PanelPetTemplate::UpdateData() {
    if (!npc) return;
    if (engine::Text* t = txtName.get()) t->setText(npc->GetNameLocalization());
    if (engine::UiImage* s = imgStatus.get()) s->setSprite(PetPictures::Named(StatusSprite()));
}

void PanelPetTemplate::Select(bool on) {
    if (engine::GameObject* o = objSelect.get(); o && o->activeSelf() != on) o->setActive(on);
}

void PanelPetTemplate::Click() {
    // The row is selected before the tutorial moves on, so the next step starts with this creature
    // chosen.
    if (panelPet) panelPet->SelectSlot(id);
    // The creature tutorial's pointer stands on the tutorial creature's row.
    const TutorialManager& tutorial = MyPlayer::instance().tutorial;
    if (tutorial.DinoQuestTutorialStep == TutorialManager::DinoSelect && npc && npc->name == tutorial.DinoQuestTutorialName)
        TutorialController::Current().NextStepDino();
}

void PanelPetTemplate::LoadImage() {
    if (engine::UiImage* i = imgIcon.get(); i && npc) i->setSprite(PetPictures::Icon(*npc));
}

// Releases just the icon; name and status stay, and LoadImage brings the picture back.
void PanelPetTemplate::HideImage() {
    if (engine::UiImage* i = imgIcon.get()) i->setSprite(nullptr);
}
