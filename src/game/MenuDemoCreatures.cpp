/*
 * Hands a creature body over to the menu backdrop and plays single actions on it. Stage comes
 * first: it switches off the body's own controller and agent and reports the pace and abilities
 * found. Walk, Idle, Eat and Roar look the components up again on each call, so no body is
 * remembered here.
 */
#include "game/MenuDemoCreatures.h"

#include "creatures/AnimalAnimator.h"
#include "creatures/AnimalComponentManager.h"
#include "creatures/AnimalObject.h"
#include "creatures/NPCAnimalController.h"
#include "creatures/NPCCollection.h"
#include "creatures/NPCSound.h"
#include "creatures/PanelAnimalIndicators.h"

#include "core/ParseObjects.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/objects/GameObject.h"

#include <algorithm>

MenuDemoCreatures& MenuDemoCreatures::Instance() {
    static MenuDemoCreatures stage;
    return stage;
}

// Gives nullopt before changing the body when the hub, the animal, the table or its template for
// the typeId is missing.
std::optional<DemoCreatureStage::Creature> MenuDemoCreatures::Stage(engine::GameObject& body, float force) {
    auto* hub = body.getComponent<AnimalComponentManager>();
    auto* animal = body.getComponent<AnimalObject>();
    auto table = ParseObjects::instance().npcs();
    const NPCTemplate* t = table && animal ? table->GetTemplateById(animal->typeId) : nullptr;
    if (!hub || !t) return std::nullopt;
    // A wild body that only acts: the backdrop walks it, no behaviour of its own, no agent.
    if (NPCAnimalController* wild = hub->SetNPC()) wild->setEnabled(false);
    if (auto* agent = body.getComponent<engine::NavMeshAgent>()) agent->setEnabled(false);
    if (hub->AnimalIndicators) hub->AnimalIndicators->gameObject().setActive(false);
    Creature c;
    // Both values are floored at 1, so a table entry of 0 becomes 1.0 while 5 stays 5.0.
    c.walkSpeed = float(std::max(t->stats.walk_speed, 1));
    c.stoppingDistance = float(std::max(t->properties.stopping_distance, 1));
    // Without an animator the creature is still staged, with canRoar and haveEatAnim left at their
    // defaults.
    if (auto* animator = body.getComponent<AnimalAnimator>()) {
        animator->forcedCameraShake = force;
        c.canRoar = animator->CanRoar();
        c.haveEatAnim = animator->haveEatAnim;
    }
    return c;
}

void MenuDemoCreatures::Walk(engine::GameObject& body) {
    if (auto* a = body.getComponent<AnimalAnimator>()) a->SetWalk();
}

void MenuDemoCreatures::Idle(engine::GameObject& body) {
    if (auto* a = body.getComponent<AnimalAnimator>()) a->SetIdle();
}

void MenuDemoCreatures::Eat(engine::GameObject& body) {
    if (auto* a = body.getComponent<AnimalAnimator>()) a->SetEat();
}

void MenuDemoCreatures::Roar(engine::GameObject& body) {
    if (auto* a = body.getComponent<AnimalAnimator>()) a->SetRoar();
    // The sound does not depend on the animator: a body without one still roars aloud.
    if (auto* hub = body.getComponent<AnimalComponentManager>(); hub && hub->snd) hub->snd->Roar();
}
