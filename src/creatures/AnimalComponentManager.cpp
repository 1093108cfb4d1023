/*
 * Switches one creature object between wild and pet behaviour by enabling one controller and
 * disabling the other. Each controller is added the first time its mode is chosen and then kept,
 * so later switches reuse it. Both modes also set the object's tag and the tags its target zone
 * looks for, which makes wild creatures and pets each other's targets. The shared parts are looked
 * up in Awake, and the controllers reach them through their componentManager pointer.
 */
#include "creatures/AnimalComponentManager.h"

#include "creatures/AnimalFlying.h"
#include "creatures/AnimalsAutoTarget.h"
#include "creatures/NPCAnimalController.h"
#include "creatures/NPCCollection.h"
#include "creatures/NPCSound.h"
#include "creatures/PanelAnimalIndicators.h"
#include "creatures/PetController.h"

#include "base/UniqueObject.h"

#include "core/ParseObjects.h"

#include "engine/app/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"

void AnimalComponentManager::Awake() {
    FindComponent();
}

// Looks up just the parts that are still null, so references assigned earlier are kept and calling
// it again is harmless. A part that isn't found stays null, which is why its users test the
// pointer first.
void AnimalComponentManager::FindComponent() {
    if (!snd) snd = gameObject().getComponentInChildren<NPCSound>(true);
    if (!autoTarget) autoTarget = gameObject().getComponentInChildren<AnimalsAutoTarget>(true);
    if (!AnimalIndicators)
        AnimalIndicators = gameObject().getComponentInChildren<PanelAnimalIndicators>(true);
    if (!patParticles)
        if (engine::Transform* t = gameObject().transform().find("PatParticles"))
            patParticles = t->gameObject().getComponent<engine::ParticleSystem>();
}

NPCAnimalController* AnimalComponentManager::SetNPC() {
    if (engine::GameObject* saddle = sedloObj.get()) saddle->setActive(false);
    if (autoTarget) autoTarget->Targets = {"Player", "PlayerPet"};
    gameObject().setTag("Animals");
    if (!npcController) {
        const NPCTemplate* t = nullptr;
        if (auto* u = gameObject().getComponent<UniqueObject>())
            if (auto table = ParseObjects::instance().npcs()) t = table->GetTemplateById(u->typeId);
        // Without a UniqueObject, a loaded table or a matching template, t stays null and the
        // creature gets the ground controller.
        if (t && t->tame.can_fly) {
            npcController = gameObject().addComponent<NPCFlyAnimalController>();
            animalFlying = gameObject().addComponent<AnimalFlying>();
            // Its own flying speed, and a turn tight enough to reach each point of the path.
            if (t->stats.fly_speed > 0) animalFlying->Speed = float(t->stats.fly_speed);
            animalFlying->RotationSpeed = 3;
            // Flight starts switched off, and returning to wild mode switches it off again below.
            animalFlying->setEnabled(false);
        } else {
            npcController = gameObject().addComponent<NPCAnimalController>();
        }
        // The controller finds its sounds, target zone and pat particles through this pointer, so
        // it must be set for a newly added one.
        npcController->componentManager = this;
    }
    npcController->setEnabled(true);
    if (animalFlying) animalFlying->setEnabled(false);
    // The other mode's parts are disabled, not removed, so two controllers never drive the body
    // together after a switch.
    if (petController) petController->setEnabled(false);
    if (characterController) characterController->setEnabled(false);
    return npcController;
}

PetController* AnimalComponentManager::SetPet() {
    if (engine::GameObject* saddle = sedloObj.get()) saddle->setActive(true);
    if (autoTarget) autoTarget->Targets = {"Animals"};
    gameObject().setTag("PlayerPet");
    if (!petController) {
        petController = gameObject().addComponent<PetController>();
        petController->componentManager = this;
    }
    if (!characterController) {
        characterController = gameObject().addComponent<engine::CharacterController>();
        characterController->setSlopeLimit(90);
        // Needs characterController assigned already, as the call returns early on null. A rate of
        // 1 gives the agent's full size.
        DecreaseCharacterControllerRadius(1);
        // The ridden body moves through its own colliders (its body box and target zone).
        if (auto* physics = engine().system<engine::PhysicsWorld>())
            for (engine::Collider* own : gameObject().getComponentsInChildren<engine::Collider>(true))
                if (own != characterController) physics->ignoreCollision(*characterController, *own);
    }
    // The collider moves the pet only while it is ridden (the pet controller switches it).
    characterController->setEnabled(false);
    // Enabled on each call, since an earlier SetNPC may have switched it off.
    petController->setEnabled(true);
    if (npcController) npcController->setEnabled(false);
    if (animalFlying) animalFlying->setEnabled(false);
    return petController;
}

void AnimalComponentManager::DecreaseCharacterControllerRadius(float rate) {
    if (!characterController || rate <= 0) return;
    const engine::NavMeshAgent* a = gameObject().getComponent<engine::NavMeshAgent>();
    // A larger rate gives a smaller collider: an agent of radius 1 and height 3 at rate 2 gives
    // 0.5 and 1.5. Without an agent, 0.5 and 2 are the base sizes. The early return keeps zero and
    // negative rates out of the division.
    const float radius = (a ? a->radius : 0.5f) / rate;
    characterController->setRadius(radius);
    characterController->setHeight((a ? a->height : 2.0f) / rate);
    characterController->setCenter({0, radius, 0});
}
