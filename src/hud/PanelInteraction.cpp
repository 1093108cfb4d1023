/*
 * Runs the HUD's action button: it picks a target, classifies it, and turns presses into attacks,
 * gathering or opening. Taps and the repeating AutoTargetRepeating set selectObject, and CheckAll
 * derives checkResult, the typed references and the icon from it. BtnActionClick then chooses
 * actionType and delay and starts the character's move. ActionStart runs the cooldown for that
 * delay, and ActionEvent applies the blow to the stored target. CheckDistanceRepeating and the
 * despawn messages clear targets that are no longer usable.
 */
#include "hud/PanelInteraction.h"

#include "hud/InteractionWorld.h"
#include "hud/SceneController.h"
#include "base/TutorialController.h"

#include "items/CraftPlace.h"
#include "world/DropBoxObject.h"
#include "base/ItemTemplate.h"
#include "hud/PanelInventoryFast.h"
#include "items/PlayerChest.h"
#include "player/MyPlayer.h"
#include "player/PlayerSounds.h"
#include "player/ShootController.h"
#include "player/ThirdPersonCharacter.h"
#include "world/BuildScript.h"
#include "world/SceneIsland.h"
#include "base/UniqueObject.h"

#include "core/Events.h"
#include "core/MyGameManager.h"
#include "core/MyLoad.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <string>

engine::Ref<PanelInteraction> PanelInteraction::s_instance;

namespace {

// The order must match the Icon enum: Awake fills icons by position in this list, and
// SetActionImage reads them by enum value.
constexpr const char* kIconNames[] = {"Hand",     "Axe",     "Kirk",      "Sword",       "SwordAttack",
                                      "BowShoot", "Dropbox", "SavePoint", "PlayerChest", "CraftDefault"};

// The layers a target and whatever stands before it can be on.
std::uint32_t targetLayers(const engine::PhysicsWorld& world) {
    return world.layers().mask(
        {"Terrain", "NPC", "Buildings", "Resources", "StaticBig", "StaticSmall", "Default", "NPCwalksThru"});
}

/// The item in the main hand: the right arm's, else the one held with both arms.
const PlayerItemsTemplate* mainHand() {
    const PlayerItemsColection& items = MyPlayer::instance().items;
    if (const PlayerItemsTemplate* r = items.GetItemInSlot(EquipedSlot::RightArm)) return r;
    return items.GetItemInSlot(EquipedSlot::BothArm);
}

bool canGatherWithWeapon(WeaponType tool) {
    const PlayerItemsTemplate* hand = mainHand();
    return hand && hand->itemInfo && hand->itemInfo->type == tool;
}

float statSeconds(StatEnum stat) {
    // These stats are in milliseconds while delay is in seconds, so 1500 becomes 1.5.
    return MyPlayer::instance().stats.GetStatValue(stat) / 1000.f;
}

PanelInventoryFast* quickSlots() {
    SceneController* hud = SceneController::instance();
    return hud ? hud->panelInventoryFast.get() : nullptr;
}

// The creature tutorial's step at which the player mounts the pet: the button waits for it.
constexpr int kDinoMountUp = 6;

// Swimming does not count as being in the air, and neither does a missing character.
bool inAir(const ThirdPersonCharacter* c) {
    return c && !c->isGrounded && !c->underWater && !c->onWater;
}

} // namespace

void PanelInteraction::Awake() {
    for (std::size_t i = 0; i < std::size(kIconNames); ++i) {
        const std::string path = std::string("UI/Hud/") + kIconNames[i];
        if (auto picture = MyLoad::sprite(path, true)) icons[i] = engine::Sprite::fromImage(path, picture);
    }
    // GetRange refills this one buffer for each ray, so reserving room spares repeated allocation
    // during the ticks.
    m_hits.reserve(32);
}

void PanelInteraction::OnEnable() {
    s_instance = this;
    isShow = true;
    // Without an island the player reference is left alone; while it is empty, GetRange returns 0
    // and no target can be chosen.
    if (SceneIsland* island = SceneIsland::instance()) player = island->player;
    m_autoTick = invokeRepeating([this] { AutoTargetRepeating(); }, WAIT_TIME, WAIT_TIME);
    m_distanceTick = invokeRepeating([this] { CheckDistanceRepeating(); }, WAIT_TIME, WAIT_TIME);
    listen(true);
    if (engine::Input* input = engine().system<engine::Input>())
        m_swimmingVirtualAxis = input->registerVirtualAxis(std::string(SWIMMING_AXIS_NAME));
    // Count marks that no icon has been set yet, so a later enabling keeps the icon already shown.
    if (m_icon == Icon::Count) SetActionImage(idleIcon());
}

void PanelInteraction::OnDisable() {
    isShow = false;
    cancelInvoke(m_autoTick);
    cancelInvoke(m_distanceTick);
    listen(false);
    if (engine::Input* input = engine().system<engine::Input>())
        input->unregisterVirtualAxis(SWIMMING_AXIS_NAME);
    m_swimmingVirtualAxis.reset();
}

// The two lists must stay in step: a message added to the first but not to the second would leave
// a disabled panel registered for it.
void PanelInteraction::listen(bool on) {
    Events& bus = Events::instance();
    if (on) {
        bus.AddListener<EventResourceDespawn>(this, &PanelInteraction::onResourceDespawn);
        bus.AddListener<EventAnimalDespawn>(this, &PanelInteraction::onAnimalDespawn);
        bus.AddListener<EventItemEqip>(this, &PanelInteraction::onItemEqip);
        bus.AddListener<EventBuildingSpawn>(this, &PanelInteraction::onBuildingSpawn);
        bus.AddListener<EventBuildingDespawn>(this, &PanelInteraction::onBuildingDespawn);
        bus.AddListener<EventDropItemDestroy>(this, &PanelInteraction::onDropItemDestroy);
        bus.AddListener<EventPlayerDie>(this, &PanelInteraction::onPlayerDie);
    } else {
        bus.RemoveListener<EventResourceDespawn>(this, &PanelInteraction::onResourceDespawn);
        bus.RemoveListener<EventAnimalDespawn>(this, &PanelInteraction::onAnimalDespawn);
        bus.RemoveListener<EventItemEqip>(this, &PanelInteraction::onItemEqip);
        bus.RemoveListener<EventBuildingSpawn>(this, &PanelInteraction::onBuildingSpawn);
        bus.RemoveListener<EventBuildingDespawn>(this, &PanelInteraction::onBuildingDespawn);
        bus.RemoveListener<EventDropItemDestroy>(this, &PanelInteraction::onDropItemDestroy);
        bus.RemoveListener<EventPlayerDie>(this, &PanelInteraction::onPlayerDie);
    }
}

void PanelInteraction::OnApplicationFocus(bool hasFocus) {
    // The release may never arrive once focus is lost, and the tick would go on clicking as if the
    // button were held.
    if (!hasFocus) btnActionIsDown = false;
}

// Range --------------------------------------------------------------------------------------

float PanelInteraction::GetRange(engine::GameObject* target) {
    engine::GameObject* me = player.get();
    if (!target || !me) return 0;
    engine::PhysicsWorld* world = engine().system<engine::PhysicsWorld>();
    // A child named TargetObject overrides the object's own position as the point to aim at.
    const engine::Transform* aim = target->transform().find("TargetObject");
    const glm::vec3 aimPoint = (aim ? *aim : target->transform()).position();
    const glm::vec3 mine = me->transform().position();
    const float distance = glm::length(aimPoint - mine);
    if (!world) return 0;
    // Rays start 10 units above the player's position, along the player's own up direction.
    const glm::vec3 origin = mine + me->transform().up() * 10.f;
    const float reach = MyPlayer::instance().stats.GetStatValue(StatEnum::ATTACK_RANGE);
    const std::string& tag = target->tag();
    engine::QueryFilter filter;
    filter.layers = targetLayers(*world);
    // A target is aimed at through its trigger; its own solid parts do not stand in the way.
    filter.triggers = engine::QueryTriggers::Collide;
    // Walks up from the hit object through its parents, so a collider on a nested child still
    // counts as the target.
    auto partOfTarget = [target](const engine::RaycastHit& h) {
        for (const engine::Transform* t = h.gameObject ? &h.gameObject->transform() : nullptr; t;
             t = t->parent())
            if (&t->gameObject() == target) return true;
        return false;
    };

    auto cast = [&](float k) {
        const glm::vec3 end = aimPoint + target->transform().up() * k;
        const glm::vec3 toEnd = end - origin;
        const float length = glm::length(toEnd);
        m_hits.clear();
        if (length <= 0) return false;
        // The ray ends at the aim point or at the attack range, whichever is nearer. With a reach
        // of 100 and a point 140 away it stops at 100, and a collider beyond that is not hit.
        world->raycastAll({origin, toEnd / length}, std::min(length, reach), m_hits, filter);
        return std::any_of(m_hits.begin(), m_hits.end(),
                           [&](const engine::RaycastHit& h) { return h.tag() == tag; });
    };
    const bool lowHits = cast(0);
    if (lowHits || !m_hits.empty())
        selectedHitpoint = m_hits.empty() ? selectedHitpoint : m_hits.front().point;
    // The next cast clears m_hits, so the point found by the low ray is kept aside first.
    const glm::vec3 lowPoint = selectedHitpoint;
    const bool highHits = cast(10);
    // One ray meeting the target's tag is enough, which lets a target count when only its lower or
    // upper part is hit.
    if (!lowHits && !highHits) return 0;
    selectedHitpoint = lowPoint;
    // m_hits now holds only the raised ray's hits, so the search for obstacles runs along that
    // ray. The player, objects with the target's tag and the target's own parts are let through.
    for (const engine::RaycastHit& h : m_hits) {
        if (h.tag() != "Player" && h.tag() != tag && !partOfTarget(h)) return 0; // something stands between
        selectedHitpoint = h.point;
    }
    return distance;
}

// Classification -----------------------------------------------------------------------------

bool PanelInteraction::CheckAll() {
    // Classifies selectObject by tag first and by component second. Each match sets checkResult
    // together with the icon; a target that fits no branch falls through to the end and is
    // dropped.
    engine::GameObject* target = selectObject.get();
    if (!target) {
        ClearSelectObject();
        return false;
    }
    InteractionWorld& world = InteractionWorld::Current();
    const std::string& tag = target->tag();
    auto found = [this](CheckResult kind, Icon icon) {
        checkResult = kind;
        SetActionImage(icon);
        return true;
    };
    if (tag == "Animals") {
        uniqueObject = target->getComponent<UniqueObject>();
        // A tool left over from an earlier resource would make BtnActionClick skip its animal
        // branch, which requires selectResource to be empty.
        selectResource.reset();
        if (uniqueObject && world.IsAnimal(*target)) return found(CheckResult::Animal, Icon::SwordAttack);
    }
    if (tag == "Resources") {
        uniqueObject = target->getComponent<UniqueObject>();
        selectResource.reset();
        if (UniqueObject* u = uniqueObject.get(); u && world.IsResource(*target)) {
            // The tool decides the icon: Pick shows Kirk, Axe and Hand show their own. With no
            // tool, or another type, the object is not accepted as a target.
            selectResource = world.ResourceTool(u->typeId);
            selectResourceType = u->typeId;
            if (selectResource) {
                switch (*selectResource) {
                case WeaponType::Pick:
                    return found(CheckResult::Resource, Icon::Kirk);
                case WeaponType::Axe:
                    return found(CheckResult::Resource, Icon::Axe);
                case WeaponType::Hand:
                    return found(CheckResult::Resource, Icon::Hand);
                default:
                    break;
                }
            }
        }
    }
    if (tag == "DropboxController") {
        dropBoxObject = target->getComponent<DropBoxObject>();
        if (dropBoxObject) return found(CheckResult::DropboxObject, Icon::Dropbox);
    }
    if (tag == "House") {
        // Buildings are tried as save point, then chest, then craft station, and the first match
        // wins.
        savePoint = world.IsSavePoint(*target) ? target : nullptr;
        if (savePoint) return found(CheckResult::SavePoint, Icon::SavePoint);
        playerChest = target->getComponent<PlayerChest>();
        if (playerChest) return found(CheckResult::PlayerChest, Icon::PlayerChest);
        craftPlace = target->getComponent<CraftPlace>();
        if (CraftPlace* place = craftPlace.get()) {
            checkResult = CheckResult::CraftPlace;
            // The station's own picture replaces the sprite directly, while m_icon stays
            // CraftDefault, so a later change to another icon still goes through.
            SetActionImage(Icon::CraftDefault);
            // A station with a picture of its own shows that one.
            if (place->useButton)
                if (engine::UiImage* img = imgAction.get())
                    img->setSprite(engine::Sprite::fromImage("CraftPlace", place->useButton));
            return true;
        }
    }
    if (tag == "InteractObject" && world.IsActivable(*target)) {
        activator = target;
        return found(CheckResult::Activator, Icon::Hand);
    }
    ClearSelectObject();
    return false;
}

// The references, the tool and checkResult are reset together so that a press cannot act on a
// leftover of the previous target.
void PanelInteraction::ClearSelectObject() {
    checkResult = CheckResult::None;
    selectObject = nullptr;
    uniqueObject = nullptr;
    selectResource.reset();
    savePoint = nullptr;
    playerChest = nullptr;
    craftPlace = nullptr;
    dropBoxObject = nullptr;
    activator = nullptr;
    SetActionImage(idleIcon());
}

namespace {
/// A bow in hand with arrows for it: a press with nothing targeted shoots.
bool bowReady() {
    return MyPlayer::instance().items.ShootingWeaponIsEqiped() && ShootController::CanAttack();
}
} // namespace

PanelInteraction::Icon PanelInteraction::idleIcon() const {
    return bowReady() ? Icon::BowShoot : Icon::Sword;
}

void PanelInteraction::SetActionImage(Icon icon) {
    // An unchanged icon also skips the target messages below.
    if (icon == m_icon) return;
    m_icon = icon;
    if (engine::UiImage* img = imgAction.get()) img->setSprite(icons[std::size_t(icon)]);
    const bool isDefault = icon == Icon::Sword;
    if (isDefault && gotTarget) {
        WorldEvents::TargetLost();
        gotTarget = false;
    } else if (!isDefault && questTargetPosition != glm::vec3(0)) {
        // A zero questTargetPosition means no target is being looked for. Once the selected object
        // lies within the radius, the position is zeroed, so TargetFind goes out once for each
        // position set.
        UniqueObject* u = uniqueObject.get();
        if (u && glm::length(u->gameObject().transform().position() - questTargetPosition) <
                     kTutorialTargetRadius) {
            questTargetPosition = glm::vec3(0);
            gotTarget = true;
            WorldEvents::TargetFind();
        }
    }
}

// Ticks --------------------------------------------------------------------------------------

bool PanelInteraction::hasTarget() const {
    return selectObject.get() || (uniqueObject.get() && selectResource);
}

void PanelInteraction::AutoTargetRepeating() {
    // During a cooldown time is below delay; ActionEnd makes them equal, which lets the tick
    // through again.
    if (time < delay) return;
    if (btnActionIsDown) {
        // A held button shoots again only once the nocked arrow has left.
        if (const ShootController* bow = ShootController::instance(); bow && bow->isShoot) return;
        BtnActionClick();
    }
    if (!MyGameManager::autoTarget()) return;
    autoSelectObject = nullptr;
    InteractionWorld& world = InteractionWorld::Current();
    engine::GameObject* candidate = nullptr;
    bool measured = false;
    // With a target already chosen, each listed resource is measured and the nearest reachable one
    // wins: ranges 0, 30 and 12 pick the third. Without one, the world offers a single candidate,
    // which is measured further down.
    if (hasTarget()) {
        float best = 0;
        for (engine::GameObject* t : world.Resources()) {
            const float r = GetRange(t);
            if (r > 0 && (!candidate || r < best)) candidate = t, best = r;
        }
        // Nothing is in reach, so the present target is kept here and left to
        // CheckDistanceRepeating.
        if (!candidate) return;
        measured = true;
    } else {
        candidate = world.GetResource();
    }
    autoSelectObject = candidate;
    if (candidate && (measured || GetRange(candidate) > 0)) {
        selectObject = candidate;
        CheckAll();
    }
}

void PanelInteraction::CheckDistanceRepeating() {
    engine::GameObject* target = selectObject.get();
    // A range of 0 covers both walking away and something coming between, so either one drops the
    // target.
    if (target && player.get() && GetRange(target) <= 0) ClearSelectObject();
}

// Taps and presses ---------------------------------------------------------------------------

void PanelInteraction::OnPointerDown(const glm::vec2& screenPoint) {
    // While building, taps on the world place pieces and choose the ones to take away.
    if (isBuild) {
        if (BuildScript* build = BuildScript::instance()) build->OnPointerDown(screenPoint);
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    engine::PhysicsWorld* world = engine().system<engine::PhysicsWorld>();
    if (!camera || !world) return;
    engine::RaycastHit hit;
    engine::QueryFilter filter;
    // Hits on every layer count except the one set aside for objects that queries ignore.
    filter.layers = engine::PhysicsLayers::kAllLayers & ~(1u << engine::PhysicsLayers::kIgnoreQueries);
    if (!world->raycast(camera->screenPointToRay(screenPoint), engine::PhysicsWorld::kUnlimited, hit, filter))
        return;
    engine::GameObject* object = hit.gameObject;
    if (!object || GetRange(object) <= 0) return;
    // The first tap on an object selects it, and a further tap on the same one acts.
    if (object == selectObject.get()) {
        BtnActionClick();
        return;
    }
    selectObject = object;
    CheckAll();
}

// Each case returns once it has acted. If its stored object has vanished meanwhile, it breaks out
// to ActionEmpty, and the press becomes a free swing or a shot.
void PanelInteraction::BtnActionClick() {
    ThirdPersonCharacter* character = ThirdPersonCharacter::instance();
    if (isBusy || isBuild) return;
    if (character && character->isSwitchingWeapon) return;
    MyPlayer& hub = MyPlayer::instance();
    if (hub.tutorial.DinoQuestTutorialStep == kDinoMountUp) return;
    if (inAir(character)) return;
    switch (checkResult) {
    case CheckResult::Activator:
        if (engine::GameObject* target = selectObject.get()) {
            InteractionWorld::Current().Activate(*target);
            hub.actionType = EnumInteractionAction::RESOURCE_TAKE;
            // delay and actionType are set before the character is told to move, because
            // ActionStart and ActionEvent read them.
            delay = 1;
            if (character) character->ActionButtonClick();
            // Ends the hold, so the repeating tick does not activate the object again.
            BtnActionUp();
            return;
        }
        break;
    case CheckResult::Animal:
        if (!selectResource && uniqueObject.get()) {
            const PlayerItemsTemplate* hand = mainHand();
            // With a non-weapon in hand, a successful switch to a weapon uses up this press, and
            // the next one attacks. If none is found, the attack goes ahead with what is held.
            if (hand && hand->itemInfo && !hand->itemInfo->IsWeapon())
                if (PanelInventoryFast* slots = quickSlots(); slots && slots->FindAndUseWeapon()) return;
            hub.actionType = EnumInteractionAction::ANIMAL_ATTACK;
            delay = statSeconds(StatEnum::ATTACK_SPEED);
            if (character) character->AttackButtonClick();
            return;
        }
        break;
    case CheckResult::Resource:
        if (!dropBoxObject.get() && selectResource && uniqueObject.get()) {
            if (character) character->SoftTurnTo(selectedHitpoint);
            // Gathering by hand needs no tool and plays its sound here, at the press; the axe and
            // pick sounds come from gather instead.
            if (*selectResource == WeaponType::Hand) {
                delay = statSeconds(StatEnum::RESOURCE_COLLECT_SPEED);
                hub.actionType = EnumInteractionAction::RESOURCE_TAKE;
                PlayerSounds::Current().ResourcesTake();
                if (character) character->ActionButtonClick();
                return;
            }
            // For a resource that needs an axe: an axe in hand gathers at the collect speed;
            // otherwise a quick slot axe is taken out and the press ends; with neither, the swing
            // runs at the attack speed as RESOURCE_ATTACK_OTHER.
            if (canGatherWithWeapon(*selectResource)) {
                hub.actionType = EnumInteractionAction::RESOURCE_ATTACK;
                delay = statSeconds(StatEnum::RESOURCE_COLLECT_SPEED);
            } else if (PanelInventoryFast* slots = quickSlots();
                       slots && slots->FindAndUseTool(*selectResource)) {
                return;
            } else {
                hub.actionType = EnumInteractionAction::RESOURCE_ATTACK_OTHER;
                delay = statSeconds(StatEnum::ATTACK_SPEED);
            }
            if (character) character->AttackButtonClick();
            return;
        }
        break;
    case CheckResult::DropboxObject:
        if (DropBoxObject* bag = dropBoxObject.get()) {
            WorldEvents::LootOpenBox(hub.dropBox.Get(bag->id()));
            return;
        }
        break;
    case CheckResult::PlayerChest:
        if (PlayerChest* chest = playerChest.get()) {
            hub.actionType = EnumInteractionAction::RESOURCE_TAKE;
            delay = 1.5f;
            if (character) character->ActionButtonClick();
            // The hold is ended before the chest opens, so the tick does not open it again.
            BtnActionUp();
            chest->Open();
            return;
        }
        break;
    case CheckResult::SavePoint:
        if (savePoint.get()) {
            WorldEvents::SaveBedPosition();
            return;
        }
        break;
    case CheckResult::CraftPlace:
        if (CraftPlace* place = craftPlace.get()) {
            place->Open();
            return;
        }
        break;
    case CheckResult::None:
        break;
    }
    ActionEmpty();
}

// The press without a usable target: a shot if a bow is ready, else a swing. The shot takes its
// delay from the shooting weapon's own stat, again in milliseconds.
void PanelInteraction::ActionEmpty() {
    MyPlayer& hub = MyPlayer::instance();
    ThirdPersonCharacter* character = ThirdPersonCharacter::instance();
    if (bowReady()) {
        hub.actionType = EnumInteractionAction::SHOOT;
        delay = float(hub.GetShootingWeaponStat(StatEnum::ATTACK_SPEED)) / 1000.f;
        if (character) character->AttackDistanceButtonClick();
        return;
    }
    hub.actionType = EnumInteractionAction::ATTACK_FREE;
    delay = statSeconds(StatEnum::ATTACK_SPEED);
    if (character) character->AttackButtonClick();
}

// Starts the cooldown for the delay chosen by the press; isBusy blocks further clicks until
// ActionEnd.
void PanelInteraction::ActionStart() {
    isBusy = true;
    time = 0;
    if (engine::UiImage* cd = imgActionCD.get()) cd->setFillAmount(1);
    // Timers of an earlier action are cancelled first, or its end would cut the new cooldown
    // short.
    cancelInvoke(m_end);
    cancelInvoke(m_cdTick);
    m_end = invoke([this] { ActionEnd(); }, delay);
    m_cdTick = invokeRepeating([this] { UpdateActionCD(); }, WAIT_TIME, WAIT_TIME);
    switch (MyPlayer::instance().actionType) {
    case EnumInteractionAction::ANIMAL_ATTACK:
    case EnumInteractionAction::RESOURCE_ATTACK:
    case EnumInteractionAction::RESOURCE_ATTACK_OTHER:
    case EnumInteractionAction::ATTACK_FREE:
        if (ThirdPersonCharacter* c = ThirdPersonCharacter::instance()) c->SetInAttackAnim(true, delay);
        break;
    default:
        break;
    }
}

void PanelInteraction::UpdateActionCD() {
    time += WAIT_TIME;
    // The fill shrinks from 1 to 0: at 0.5 of a 2 second delay it is 0.75. A zero delay gives 0
    // rather than a division by zero.
    if (engine::UiImage* cd = imgActionCD.get()) cd->setFillAmount(delay > 0 ? 1 - time / delay : 0);
}

void PanelInteraction::ActionEnd() {
    cancelInvoke(m_cdTick);
    isBusy = false;
    if (engine::UiImage* cd = imgActionCD.get()) cd->setFillAmount(0);
    // The ticks need not add up to delay exactly, so time is set level with it; otherwise
    // AutoTargetRepeating could go on returning early.
    time = delay;
}

// Applies the result of the move begun by the press, using the target stored at this moment.
void PanelInteraction::ActionEvent() {
    MyPlayer& hub = MyPlayer::instance();
    switch (hub.actionType) {
    case EnumInteractionAction::ANIMAL_ATTACK:
        strike();
        break;
    case EnumInteractionAction::RESOURCE_ATTACK:
    case EnumInteractionAction::RESOURCE_ATTACK_OTHER:
    case EnumInteractionAction::RESOURCE_TAKE:
        gather();
        break;
    default:
        return; // a swing at nothing, or the bow's own events
    }
    // Resetting the type makes a second event from the same move do nothing.
    hub.actionType = EnumInteractionAction::NONE;
}

void PanelInteraction::strike() {
    UniqueObject* creature = uniqueObject.get();
    // The creature may have gone between the press and the blow.
    if (!creature) return;
    PlayerSounds::Current().AttackAnimal();
    InteractionWorld& world = InteractionWorld::Current();
    world.OnPlayerAttacking();
    world.PlayerAttackAnimals(*creature);
}

void PanelInteraction::gather() {
    UniqueObject* resource = uniqueObject.get();
    // Both the object and its tool are needed; a target cleared in mid-swing leaves nothing to
    // gather.
    if (!resource || !selectResource) return;
    if (*selectResource == WeaponType::Axe || *selectResource == WeaponType::Pick)
        PlayerSounds::Current().ResourcesAction(*selectResource);
    InteractionWorld& world = InteractionWorld::Current();
    world.ResourceHit(*resource, *selectResource);
    world.ResourceGather(*resource, selectResourceType);
}

void PanelInteraction::BtnActionDown() {
    // The flag alone does not act; AutoTargetRepeating turns it into repeated clicks while it
    // stays set.
    btnActionIsDown = true;
    if (ThirdPersonCharacter* c = ThirdPersonCharacter::instance()) c->SetActionButtonDown(true);
}

void PanelInteraction::BtnActionUp() {
    // A release without a press is ignored, so the cases that call this themselves do no harm when
    // the button was only tapped.
    if (!btnActionIsDown) return;
    btnActionIsDown = false;
    if (ThirdPersonCharacter* c = ThirdPersonCharacter::instance()) c->SetActionButtonDown(false);
}

void PanelInteraction::BtnActionStopAnim() {
    // Only the character is told; btnActionIsDown stays set, so a held button goes on repeating.
    if (ThirdPersonCharacter* c = ThirdPersonCharacter::instance()) c->SetActionButtonDown(false);
}

void PanelInteraction::ResetClick() {
    BtnActionUp();
}

// Messages -----------------------------------------------------------------------------------

void PanelInteraction::despawned(int uniqueId) {
    UniqueObject* u = uniqueObject.get();
    // Despawns of other objects are ignored; only the one currently referenced ends the selection.
    if (!u || u->uniqueId != uniqueId) return;
    InteractionWorld::Current().RemoveResource(&u->gameObject());
    ClearSelectObject();
}

void PanelInteraction::onResourceDespawn(const EventResourceDespawn& e) {
    despawned(e.objectUniqueId);
}
void PanelInteraction::onAnimalDespawn(const EventAnimalDespawn& e) {
    despawned(e.objectUniqueId);
}
void PanelInteraction::onItemEqip(const EventItemEqip&) {
    // Equipment affects the idle icon as well: with no target, CheckAll ends in ClearSelectObject,
    // which chooses again between bow and sword.
    CheckAll();
}
void PanelInteraction::onBuildingSpawn(const EventBuildingSpawn&) {
    // Any new building drops the target, whichever it was; the auto target tick or a tap can
    // select one again.
    ClearSelectObject();
}
void PanelInteraction::onBuildingDespawn(const EventBuildingDespawn&) {
    ClearSelectObject();
}
void PanelInteraction::onDropItemDestroy(const EventDropItemDestroy& e) {
    if (DropBoxObject* bag = dropBoxObject.get(); bag && bag->id() == e.id) ClearSelectObject();
}
void PanelInteraction::onPlayerDie(const EventPlayerDie&) {
    // Death ends a held press, so the button does not keep clicking afterwards.
    BtnActionUp();
}

// Swimming -----------------------------------------------------------------------------------

void PanelInteraction::OnWaterEnter() {
    // The two lists are opposites: entering water shows the swimming controls and hides the ground
    // ones, and OnGroundEnter reverses this.
    for (auto& o : SwimmingActive)
        if (engine::GameObject* g = o.get()) g->setActive(true);
    for (auto& o : GroundAvtive)
        if (engine::GameObject* g = o.get()) g->setActive(false);
}

void PanelInteraction::OnGroundEnter() {
    for (auto& o : SwimmingActive)
        if (engine::GameObject* g = o.get()) g->setActive(false);
    for (auto& o : GroundAvtive)
        if (engine::GameObject* g = o.get()) g->setActive(true);
}

namespace {
// Works on the first entry of the swimming list, so the order of that list matters. An unusable
// button stays active but gets alpha 0 and stops taking touches; a usable one returns to opaque
// white.
void diveButton(std::vector<engine::Ref<engine::GameObject>>& swimming, bool usable) {
    engine::GameObject* first = swimming.empty() ? nullptr : swimming.front().get();
    if (!first) return;
    if (auto* img = first->getComponent<engine::UiImage>()) {
        glm::vec4 c = img->colour();
        img->setColour(usable ? glm::vec4(1) : glm::vec4(c.r, c.g, c.b, 0));
        img->setRaycastTarget(usable);
    }
}
} // namespace

void PanelInteraction::OnWaterSwimming() {
    diveButton(SwimmingActive, false);
}
void PanelInteraction::UnderWaterSwimming() {
    diveButton(SwimmingActive, true);
}

void PanelInteraction::BtnMoveUpPointerDown() {
    // The axis carries 1 for up, -1 for down and 0 on release. It is empty while the panel is
    // disabled or when there is no input system.
    if (m_swimmingVirtualAxis) m_swimmingVirtualAxis->update(1);
}
void PanelInteraction::BtnMoveDownPointerDown() {
    if (m_swimmingVirtualAxis) m_swimmingVirtualAxis->update(-1);
}
void PanelInteraction::BtnMovePointerUp() {
    if (m_swimmingVirtualAxis) m_swimmingVirtualAxis->update(0);
}
