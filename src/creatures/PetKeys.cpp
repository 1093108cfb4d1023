/*
 * Polls the keyboard and mouse each update and turns them into pet actions. Calling and mounting
 * work through PetKeeper and TameManager at any time, while climbing, diving, biting and picking a
 * target go to the ride panel and need it to be showing.
 */
#include "creatures/PetKeys.h"

#include "creatures/NPCCollection.h"
#include "creatures/PanelInteractionRide.h"
#include "creatures/PanelInteractionTame.h"
#include "creatures/PetController.h"
#include "creatures/PetKeeper.h"
#include "creatures/TameManager.h"

#include "core/ParseObjects.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"

void PetKeys::TogglePet() {
    PetKeeper& pets = PetKeeper::Instance();
    if (pets.pet.IsInit()) {
        pets.pet.PetDie();
        return;
    }
    auto table = ParseObjects::instance().npcs();
    if (!table) return;
    // The first match in table order is called, whatever order the creatures were acquired in.
    for (const NPCTemplate& t : table->NPCs)
        if (pets.petCollection.isTame(t.name) && !pets.petCollection.isDie(t.name)) {
            pets.petCollection.CallPet(t, NPCColorEnum::NORMAL);
            return;
        }
}

void PetKeys::ToggleRide() {
    PetKeeper& pets = PetKeeper::Instance();
    TameManager* tame = TameManager::Instance();
    if (!tame || !pets.pet.IsInit() || !pets.pet.template_) return;
    if (pets.pet.isRiding) {
        const PetController* c = tame->petController;
        // A flying pet that is off the ground keeps its rider, and the key press is still used up.
        if (!(c && pets.pet.template_->tame.can_fly && c->isFly)) tame->Ride(false);
        return;
    }
    const engine::GameObject* pet = tame->Pet.get();
    if (!pet || !pets.pet.template_->tame.can_ride) return;
    const glm::vec3 a = pet->transform().position(), b = tame->player().position;
    const float dx = a.x - b.x, dz = a.z - b.z;
    // Both sides are squared distances, so no root is taken: offsets of 3 and 4 give 25. Height is
    // left out.
    if (dx * dx + dz * dz <= PanelInteractionTame::TAME_DIST) tame->Ride(true);
}

void PetKeys::Update() {
    const engine::Input* in = engine().system<engine::Input>();
    if (!in) return;
    using engine::Key;
    if (in->getKeyDown(Key::T)) TogglePet();
    if (in->getKeyDown(Key::G)) ToggleRide();
    PanelInteractionRide* ride = PanelInteractionRide::Instance();
    if (!ride || !ride->isShow) return;
    const float axis = (in->getKey(Key::Space) ? 1.0f : 0.0f) - (in->getKey(Key::C) ? 1.0f : 0.0f);
    // The panel is told only when the axis changes, so a held key sends one press. Space and C
    // together cancel to 0, which counts as a release.
    if (axis != m_axis) {
        m_axis = axis;
        if (axis > 0)
            ride->BtnMoveUpPointerDown();
        else if (axis < 0)
            ride->BtnMoveDownPointerDown();
        else
            ride->BtnMovePointerUp();
    }
    if (in->getKeyDown(Key::E)) ride->BtnActionClick();
    if (in->getMouseButtonDown(engine::MouseButton::Left)) ride->OnPointerDown(in->mousePosition());
}
