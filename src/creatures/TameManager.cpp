/*
 * Keeps at most one pet object in the world and answers questions about the player, the ground and
 * the navigation mesh. The tame event swaps the placed object for one taken from PullObjects and
 * set up from PetKeeper's pet; PetDie gives it back and clears both Pet and petController. Riding
 * hands a mount built from the placed object to UserControlPerson, then sets the ride controls
 * from the keeper's riding flag.
 */
#include "creatures/TameManager.h"

#include "creatures/AnimalAnimator.h"
#include "creatures/AnimalComponentManager.h"
#include "creatures/AnimalObject.h"
#include "creatures/NPCSound.h"
#include "creatures/NPCTemplate.h"
#include "creatures/PanelInteractionRide.h"
#include "creatures/PetController.h"
#include "creatures/PetKeeper.h"

#include "player/ThirdPersonCharacter.h"
#include "player/UserControlPerson.h"
#include "world/PullObjects.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/navigation/Navigation.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

engine::Ref<TameManager> TameManager::s_instance;

void TameManager::Awake() {
    s_instance = this;
    PetSurroundings::Install(this);
    Events::instance().AddListener<EventTameNewPet>(this, &TameManager::ActionTameNewPet);
}

void TameManager::OnDestroy() {
    Events::instance().RemoveListener<EventTameNewPet>(this, &TameManager::ActionTameNewPet);
    // Withdraws only its own installation, so a service installed later stays in place.
    if (&PetSurroundings::Current() == this) PetSurroundings::Install(nullptr);
    if (s_instance.get() == this) s_instance = nullptr;
}

void TameManager::ActionTameNewPet(const EventTameNewPet&) {
    // The former object goes back first, so no old pet stays in the world when one of the checks
    // below ends the placing early.
    PetDie();
    const PlayerPet& pet = PetKeeper::Instance().pet;
    if (!pet.IsInit() || !pet.template_) return;
    engine::GameObject* obj = PullObjects::Get(pet.template_->name);
    if (!obj) return;
    obj->transform().setParent(&transform(), false);
    // The pose is written after the parent is set, so the change of parent cannot shift it.
    obj->transform().setPosition(pet.position);
    obj->transform().setRotation(pet.rotation);
    auto* hub = obj->getComponent<AnimalComponentManager>();
    if (!hub) {
        // Without the component manager there is no pet controller to set up, so the object is
        // returned before Pet ever refers to it.
        PullObjects::Return(obj, true);
        return;
    }
    petController = hub->SetPet();
    petController->player = playerObject.get();
    petController->SetTemplate(pet.template_);
    if (auto* a = obj->getComponent<AnimalObject>()) a->template_ = pet.template_;
    Pet = obj;
    petController->UpdateColor();
    // Activated last, when the controller has its player, template and colour and Pet already
    // names the object.
    obj->setActive(true);
}

void TameManager::PetDie() {
    if (engine::GameObject* obj = Pet.get()) PullObjects::Return(obj, true);
    Pet = nullptr;
    petController = nullptr;
}

void TameManager::AttackButtonClick() {
    engine::GameObject* obj = Pet.get();
    if (!obj || !petController) return;
    if (auto* hub = obj->getComponent<AnimalComponentManager>(); hub && hub->snd) hub->snd->Attack();
    petController->isBusy = true;
    if (AnimalAnimator* an = petController->animator()) an->SetAttack();
}

PetSurroundings::Player TameManager::player() const {
    Player p;
    const UserControlPerson* control = UserControlPerson::instance();
    // The user control's own object is preferred. When playerObject stands in for it, the pose is
    // filled but the water flags keep their defaults; with neither, the whole answer is a default
    // Player.
    const engine::GameObject* who = control ? &control->gameObject() : playerObject.get();
    if (!who) return p;
    p.position = who->transform().position();
    p.rotation = who->transform().rotation();
    p.forward = who->transform().forward();
    p.right = who->transform().right();
    if (control && control->m_Character) {
        p.underWater = control->m_Character->underWater;
        p.onWater = control->m_Character->onWater;
    }
    return p;
}

bool TameManager::RayTerrain(const glm::vec3& from, const glm::vec3& direction, float length) const {
    const engine::PhysicsWorld* physics = engine().system<engine::PhysicsWorld>();
    if (!physics || length <= 0) return false;
    engine::QueryFilter ground;
    // The island's ground lies on the default layer unless a layer is named for it.
    const int named = physics->layers().nameToLayer("Terrain");
    // The mask has one bit per layer: a "Terrain" layer at index 8 gives 256, and a negative index
    // for an unknown name falls back to layer 0, mask 1.
    ground.layers = 1u << (named >= 0 ? named : 0);
    // Trigger volumes are not ground, so the ray passes through them.
    ground.triggers = engine::QueryTriggers::Ignore;
    engine::RaycastHit hit;
    return physics->raycast({from, direction}, length, hit, ground);
}

std::optional<glm::vec3> TameManager::SamplePosition(const glm::vec3& point, float radius,
                                                     PetArea area) const {
    auto* nav = engine().system<engine::Navigation>();
    if (!nav) return std::nullopt;
    const engine::NavMeshAreas& areas = nav->areas();
    std::uint32_t mask = 0;
    switch (area) {
    case PetArea::All:
        mask = engine::NavMeshAreas::kAllAreas;
        break;
    case PetArea::Walkable:
        mask = 1u << engine::NavMeshAreas::kWalkable;
        break;
    case PetArea::Water:
        mask = areas.mask({"Water"});
        break;
    case PetArea::OnWater:
        mask = areas.mask({"OnWater"});
        break;
    case PetArea::Dno:
        mask = areas.mask({"Dno"});
        break;
    case PetArea::None:
        return std::nullopt;
    }
    // An area name that yields no bit leaves nothing to search, so the answer is the same as for
    // no hit.
    if (mask == 0) return std::nullopt;
    engine::NavMeshHit hit;
    if (!nav->samplePosition(point, radius, mask, hit)) return std::nullopt;
    return hit.position;
}

void TameManager::PetLeft() {
    // Getting off comes before the removal, because Ride builds the mount from Pet, which PetDie
    // clears.
    Ride(false);
    PetDie();
}

namespace {

// What the rider needs of the pet's body: its seat, the riding camera and its controller.
RideMount mountOf(engine::GameObject* pet) {
    RideMount mount;
    auto* hub = pet ? pet->getComponent<AnimalComponentManager>() : nullptr;
    // A missing pet or one without its component manager gives an empty mount, which Ride also
    // passes on when the rider gets off after the object is gone.
    if (!hub) return mount;
    mount.object = pet;
    // The pet's root serves as the seat when the body has no seat of its own.
    mount.seat = hub->ridePositions ? hub->ridePositions : &pet->transform();
    mount.cameraOffset = hub->CameraOffset;
    if (PetController* c = hub->petController) {
        // Half the distance at which the pet stops: 3 would give 1.5.
        mount.getOffDistance = c->STOPPING_DISTANCE * 0.5f;
        // Both callbacks hold the controller by raw pointer, so they may be called only while the
        // pet's object exists.
        mount.updateRiding = [c] { c->UpdateRiding(); };
        mount.resetRotationX = [c] { c->ResetRotationX(); };
    }
    return mount;
}

} // namespace

void TameManager::Ride(bool on) {
    UserControlPerson* control = UserControlPerson::instance();
    if (!control) return;
    if (on) {
        if (!Pet.get()) return;
        control->SetRide(mountOf(Pet.get()));
    } else if (PetKeeper::Instance().pet.isRiding ||
               (control->m_Character && control->m_Character->isRiding)) {
        // Either riding flag is enough to get here, so the rider gets off even when the keeper and
        // the character disagree.
        control->SetUnRide(mountOf(Pet.get()));
    }
    // The riding controls live in the HUD, which comes with the island after this service.
    if (!rideControls.get())
        if (auto* panel = engine().findObjectOfType<PanelInteractionRide>(true))
            rideControls = &panel->gameObject();
    if (engine::GameObject* panel = rideControls.get()) {
        // Saddling again while riding puts away the walking controls that were shown meanwhile.
        if (on && panel->activeSelf()) panel->setActive(false);
        // Follows the keeper's flag and not the request, so the controls show what SetRide or
        // SetUnRide left behind.
        panel->setActive(PetKeeper::Instance().pet.isRiding);
    }
}

std::optional<std::pair<glm::vec3, glm::quat>> TameManager::PetPose() const {
    const engine::GameObject* obj = Pet.get();
    if (!obj) return std::nullopt;
    return std::make_pair(obj->transform().position(), obj->transform().rotation());
}
