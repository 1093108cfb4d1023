/*
 * Carries a creature through set-up, death and return. Init picks the controller and gives it the
 * template; Show and SpawnObject bring the creature in and put it on the mesh, while DespawnObject
 * starts its death and leaves a timer to deactivate it. Both ways in cancel that timer, since it
 * would otherwise switch off a creature that has just come back.
 */
#include "creatures/AnimalObject.h"

#include "creatures/AnimalAttractor.h"
#include "creatures/AnimalComponentManager.h"
#include "creatures/AnimalLedger.h"
#include "creatures/NPCAnimalController.h"
#include "creatures/NPCCollection.h"
#include "creatures/PetController.h"

#include "world/PullObjects.h"

#include "core/ParseObjects.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/objects/GameObject.h"

void AnimalObject::Start() {
    Init(false);
}

void AnimalObject::Init(bool edit) {
    if (m_initDone) return;
    if (!template_)
        if (auto table = ParseObjects::instance().npcs()) template_ = table->GetTemplateById(typeId);
    // Edit mode leaves before m_initDone is set, so a later call outside it still does the full
    // set-up.
    if (edit) return;
    if (!template_) {
        engine::Log::error("{} {}", typeId, gameObject().name());
        gameObject().setActive(false);
        return;
    }
    m_initDone = true;
    if (!m_controller)
        if (auto* hub = gameObject().getComponent<AnimalComponentManager>())
            // A pet's object was switched to pet mode before its first frame.
            m_controller =
                hub->petController ? static_cast<AnimalController*>(hub->petController) : hub->SetNPC();
    // An object without the component hub, or whose hub gave no controller, falls back to a
    // controller sitting directly on it.
    if (!m_controller) m_controller = gameObject().getComponent<AnimalController>();
    if (m_controller) m_controller->SetTemplate(template_);
}

void AnimalObject::Show(bool edit) {
    if (CheckOnBuilding()) {
        Hide();
        return;
    }
    cancelInvoke(m_despawn);
    UniqueObject::Show(edit);
    // Taken before PlaceOnMesh can warp the agent, so home is the placed position and not the mesh
    // point found for it.
    m_home = transform().position();
    m_homeKnown = true;
    if (!m_initDone) Init(edit);
    if (!edit) PlaceOnMesh();
}

void AnimalObject::PlaceOnMesh() {
    // A creature placed by its cell stands on its part of the navigation mesh from its first
    // frame: where it is, or at the nearest point of its areas (a flyer baked in the air lands).
    auto* agent = gameObject().getComponent<engine::NavMeshAgent>();
    // The search runs only when the warp to the current position fails. It looks up to 50 units
    // away on the agent's own areas; if nothing is found the creature stays where it is.
    if (!agent || agent->warp(transform().position())) return;
    auto* nav = engine().system<engine::Navigation>();
    engine::NavMeshHit hit;
    if (nav &&
        nav->samplePosition(transform().position(), AnimalController::kSampleDistance, agent->areaMask, hit))
        agent->warp(hit.position);
}

void AnimalObject::SpawnObject() {
    if (CheckOnBuilding()) {
        Hide();
        return;
    }
    cancelInvoke(m_despawn);
    // A swimmer sank when it died: it comes back where its cell placed it.
    if (m_homeKnown && template_ && template_->tame.InWater()) transform().setPosition(m_home);
    UniqueObject::SpawnObject();
    SetCollider(true);
    PlaceOnMesh();
    if (!m_initDone) Init(false);
}

void AnimalObject::DespawnObject() {
    // The collider goes off at once while the body stays for the template's delay, or 1 s without
    // a template; SpawnObject turns the collider on again.
    SetCollider(false);
    if (m_controller) m_controller->SetDie();
    const float delay = template_ ? float(template_->properties.despawn_delay) : 1.0f;
    DespawnObjectAfter(delay);
}

void AnimalObject::DespawnObjectAfter(float seconds) {
    // Clears this component's pending calls, so a second request restarts the wait instead of
    // adding another timer.
    cancelAllInvokes();
    m_despawn = invoke([this] { Despawn(); }, seconds);
}

void AnimalObject::Despawn() {
    gameObject().setActive(false);
}

void AnimalObject::OnCellUnload() {
    if (!m_controller) return;
    // The food goes back to the pool before the reference is cleared, as the reference is what
    // finds it.
    if (AnimalAttractor* food = m_controller->currentAttractor.get())
        PullObjects::Return(&food->gameObject(), false);
    m_controller->currentAttractor = nullptr;
}

void AnimalObject::DebugHeal() {
    if (!template_) return;
    // GetAnimal gives null for a despawned creature, so healing does not revive one that was
    // killed.
    if (AttackAnimal* a = AnimalLedger::Instance().GetAnimal(uniqueId, typeId))
        a->hp = template_->stats.max_hp;
}
