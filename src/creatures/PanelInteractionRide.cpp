/*
 * Runs the controls for a ridden pet while the panel is enabled. Three tasks repeat every
 * WAIT_TIME: one seeks a target and repeats a held attack, one refreshes the buttons, and one
 * drops a target that is out of reach. A tap or the auto-target sets selectObject, CheckAnimal
 * confirms it and fills _uniqueObject, and ClearSelectObject empties both. An attack click goes to
 * TameManager; ActionAttackStart then marks the pet's controller busy, which blocks further clicks
 * until AttackEnd.
 */
#include "creatures/PanelInteractionRide.h"

#include "creatures/AnimalComponentManager.h"
#include "creatures/AnimalObject.h"
#include "creatures/AnimalsAutoTarget.h"
#include "creatures/NPCTemplate.h"
#include "creatures/PetController.h"
#include "creatures/PetKeeper.h"
#include "creatures/TameManager.h"

#include "player/UserControlPerson.h"

#include "core/Events.h"
#include "core/MyGameManager.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualAxis.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

#include <glm/gtx/norm.hpp>

engine::Ref<PanelInteractionRide> PanelInteractionRide::s_instance;

namespace {

// Looked up afresh on each call and null without a TameManager, so callers test the result before
// using it.
PetController* controller() {
    TameManager* tame = TameManager::Instance();
    return tame ? tame->petController : nullptr;
}

} // namespace

void PanelInteractionRide::Awake() {
    s_instance = this;
}

void PanelInteractionRide::OnDestroy() {
    // Clears the shared pointer only if it still points here, so a panel that has since taken its
    // place is kept.
    if (s_instance.get() == this) s_instance = nullptr;
}

void PanelInteractionRide::OnEnable() {
    isShow = true;
    m_putAway.clear();
    // Only controls that are active now are hidden and remembered. OnDisable therefore does not
    // switch on one that was already hidden before riding began.
    for (const auto& ref : groundControls)
        if (engine::GameObject* o = ref.get(); o && o->activeSelf()) {
            o->setActive(false);
            m_putAway.push_back(ref);
        }
    if (auto* in = engine().system<engine::Input>())
        m_flyingVirtualAxis = in->registerVirtualAxis(FLYING_AXIS_NAME);
    m_tasks[0] = invokeRepeating([this] { AutoTarget(); }, WAIT_TIME, WAIT_TIME);
    m_tasks[1] = invokeRepeating([this] { UpdateBtnsStatus(); }, WAIT_TIME, WAIT_TIME);
    m_tasks[2] = invokeRepeating([this] { RangeCheck(); }, WAIT_TIME, WAIT_TIME);
    Events::instance().AddListener<EventAnimalDespawn>(this, &PanelInteractionRide::ActionAnimalDespawn);
    // The repeating task first runs after WAIT_TIME, so this call sets the buttons right at once.
    UpdateBtnsStatus();
}

void PanelInteractionRide::OnDisable() {
    isShow = false;
    for (const auto& ref : m_putAway)
        if (engine::GameObject* o = ref.get()) o->setActive(true);
    m_putAway.clear();
    // The axis is held by shared pointer and may outlive this panel's hold on it, so it is set
    // back to 0 before it is let go; a held up or down press does not linger.
    if (m_flyingVirtualAxis) m_flyingVirtualAxis->update(0);
    if (auto* in = engine().system<engine::Input>()) in->unregisterVirtualAxis(FLYING_AXIS_NAME);
    m_flyingVirtualAxis.reset();
    for (engine::InvokeHandle& h : m_tasks)
        cancelInvoke(h);
    UpdateBtnsStatus();
    Events::instance().RemoveListener<EventAnimalDespawn>(this, &PanelInteractionRide::ActionAnimalDespawn);
}

void PanelInteractionRide::OnApplicationFocus(bool hasFocus) {
    // The release of the button may not arrive once focus is lost, and AutoTarget would go on
    // attacking for as long as the flag is set.
    if (!hasFocus) btnActionIsDown = false;
}

void PanelInteractionRide::setAxis(float value) {
    if (m_flyingVirtualAxis) m_flyingVirtualAxis->update(value);
}

// Without a ridden pet t is null and every ability reads false, which leaves up, down and attack
// off and run on. A flyer on the ground gets up and run; once it flies it gets up and down, while
// run is hidden and dismounting is blocked.
void PanelInteractionRide::UpdateBtnsStatus() {
    const PlayerPet& pet = PetKeeper::Instance().pet;
    const NPCTemplate* t = pet.isRiding ? pet.template_ : nullptr;
    const PetController* c = t ? controller() : nullptr;
    const bool canFly = t && t->tame.can_fly, canUnderwater = t && t->tame.canUnderwater;
    const bool canBottom = t && t->tame.canBottom;
    const bool isFly = c && c->isFly, inWater = c && c->inWater, onWater = c && c->onWater;
    const bool canAttack = c && t->tame.can_attack;
    bool up = false, down = false;
    // A canBottom creature gets neither up nor down and keeps run even in water. For the others,
    // down on the surface needs canUnderwater, unless the creature is flying.
    if (!canBottom) {
        up = canFly || inWater;
        down = inWater || (canFly && isFly) || (canUnderwater && onWater);
    }
    const bool airborne = canFly && isFly;
    const bool run = canBottom || (!airborne && !inWater && !onWater);
    if (engine::GameObject* b = btnMoveUp.get()) b->setActive(up);
    if (engine::GameObject* b = btnMoveDown.get()) b->setActive(down);
    if (engine::GameObject* b = btnRun.get()) b->setActive(run);
    if (engine::Button* b = btnUnSaddle.get()) b->setInteractable(!airborne);
    if (engine::Button* b = btnAction.get()) b->setInteractable(canAttack);
}

// Compares squared distances, so a reach of 3 is tested as 9, with the limit itself included. If
// the pet, its object or its controller is missing, the answer is false.
bool PanelInteractionRide::InRange(engine::GameObject* obj) const {
    TameManager* tame = TameManager::Instance();
    const PetController* c = controller();
    if (!PetKeeper::Instance().pet.IsInit() || !obj || !tame || !tame->Pet.get() || !c) return false;
    return glm::distance2(obj->transform().position(), tame->Pet.get()->transform().position()) <=
           c->stoppingDistanceToTargetSqr();
}

void PanelInteractionRide::showSword(bool target) {
    if (engine::UiImage* img = imgAction.get()) img->setSprite(target ? spSwordAttack : spSword);
}

void PanelInteractionRide::ClearSelectObject() {
    selectObject = nullptr;
    _uniqueObject = nullptr;
    showSword(false);
}

// A tap that hits no body leaves the selection alone, and one on a body out of reach clears it. A
// tap on the selected body attacks, and one on another body in reach tries to select it.
void PanelInteractionRide::OnPointerDown(const glm::vec2& screenPoint) {
    const engine::Camera* cam = engine::Camera::main();
    const engine::PhysicsWorld* physics = engine().system<engine::PhysicsWorld>();
    if (!cam || !physics) return;
    engine::RaycastHit hit;
    // The creatures' target zones are trigger spheres around them, the pet's own among them
    // round the rider: a tap means a body, never a zone.
    engine::QueryFilter bodies;
    bodies.triggers = engine::QueryTriggers::Ignore;
    if (!physics->raycast(cam->screenPointToRay(screenPoint), engine::PhysicsWorld::kUnlimited, hit, bodies) ||
        !hit.collider)
        return;
    engine::GameObject* obj = &hit.collider->gameObject();
    if (!InRange(obj)) {
        ClearSelectObject();
        return;
    }
    if (obj == selectObject.get()) {
        BtnActionClick();
        return;
    }
    selectObject = obj;
    CheckAll();
}

void PanelInteractionRide::CheckAll() {
    // A body in reach that is not a creature fails the check, so tapping it also drops the earlier
    // selection.
    if (!selectObject.get() || !CheckAnimal()) ClearSelectObject();
}

bool PanelInteractionRide::CheckAnimal() {
    engine::GameObject* obj = selectObject.get();
    if (!obj || obj->tag() != "Animals") return false;
    auto* animal = obj->getComponent<AnimalObject>();
    if (!animal) return false;
    _uniqueObject = animal;
    showSword(true);
    return true;
}

void PanelInteractionRide::AutoTarget() {
    // While the button is held this clicks again on each run, and the busy flag keeps it to one
    // attack at a time. It comes before the early returns, so it works with auto-target off or a
    // target already chosen.
    if (btnActionIsDown) BtnActionClick();
    if (!MyGameManager::autoTarget() || selectObject.get()) return;
    PetController* c = controller();
    if (!c || !c->componentManager || !c->componentManager->autoTarget) return;
    engine::GameObject* target = c->componentManager->autoTarget->GetTaret(-1);
    // The controller is given the target even when it is out of reach or null; only one in reach
    // becomes the panel's selection.
    c->SetTarget(target);
    if (target && InRange(target)) {
        selectObject = target;
        CheckAll();
    }
}

void PanelInteractionRide::RangeCheck() {
    // InRange is also false when there is no pet, so without the IsInit test a missing pet would
    // count as a target out of reach.
    if (PetKeeper::Instance().pet.IsInit() && selectObject.get() && !InRange(selectObject.get()))
        ClearSelectObject();
}

void PanelInteractionRide::BtnActionClick() {
    PetController* c = controller();
    if (!c || c->isBusy) return;
    if (TameManager* tame = TameManager::Instance()) tame->AttackButtonClick();
}

void PanelInteractionRide::BtnUnSaddleClick() {
    if (TameManager* tame = TameManager::Instance()) tame->Ride(false);
}

void PanelInteractionRide::BtnRunClick() {
    if (UserControlPerson* control = UserControlPerson::instance()) control->RunClick();
}

void PanelInteractionRide::ActionAttackStart(float delaySeconds) {
    if (PetController* c = controller()) {
        c->SetTarget(_uniqueObject && selectObject.get() ? selectObject.get() : nullptr);
        c->isBusy = true;
    }
    if (engine::UiImage* img = imgActionCD.get()) img->setFillAmount(1);
    delay = time = delaySeconds;
    // Timers left from an earlier attack are cancelled first; otherwise the old AttackEnd would
    // clear the busy flag in the middle of this attack.
    cancelInvoke(m_attackEnd);
    cancelInvoke(m_cooldown);
    m_attackEnd = invoke([this] { AttackEnd(); }, delaySeconds);
    m_cooldown = invokeRepeating(
        [this] {
            // The overlay shows the share of time left: with a delay of 2 the first tick leaves
            // 1.9 and a fill of 0.95. A delay of 0 gives 0 rather than a division by zero.
            time -= WAIT_TIME;
            if (engine::UiImage* img = imgActionCD.get()) img->setFillAmount(delay > 0 ? time / delay : 0);
        },
        WAIT_TIME, WAIT_TIME);
}

void PanelInteractionRide::AttackEnd() {
    cancelInvoke(m_cooldown);
    if (PetController* c = controller()) c->isBusy = false;
    // The ticks need not land on zero: a delay of 0.25 leaves 0.05 after two of them, a fill of
    // 0.2. The overlay is therefore emptied here.
    if (engine::UiImage* img = imgActionCD.get()) img->setFillAmount(0);
}

void PanelInteractionRide::ActionAnimalDespawn(const EventAnimalDespawn& e) {
    if (!_uniqueObject || !selectObject.get() || _uniqueObject->uniqueId != e.objectUniqueId) return;
    // The target is removed from the auto-target list before the selection is cleared, because the
    // removal still needs selectObject. Without it AutoTarget could be handed the despawned
    // creature again.
    if (PetController* c = controller(); c && c->componentManager && c->componentManager->autoTarget)
        c->componentManager->autoTarget->Remove(selectObject.get());
    ClearSelectObject();
}
