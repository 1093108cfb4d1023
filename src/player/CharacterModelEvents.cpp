/*
 * Turns the events named in a model's animation clips into calls on the equipment, the character,
 * the HUD and the bow. The equipment's events are matched first and return at once, so they work
 * even on a model without a character; the rest need one. An attack start also looks up which
 * layer is entering a timed clip, takes the matching stat in milliseconds and hands the resulting
 * playback speed to the character.
 */
#include "player/CharacterModelEvents.h"

#include "player/EquipmentManager.h"
#include "player/MyPlayer.h"
#include "player/ShootController.h"
#include "player/ThirdPersonCharacter.h"

#include "base/PlayerPets.h"
#include "base/PlayerHud.h"

#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"

#include <cmath>

namespace {

// The layers of the character's controller that play timed clips.
constexpr int kAttackLayer = 1, kActionLayer = 2, kBowLayer = 3;

/// The state a layer is entering: the one it fades to, else the one it plays.
engine::AnimatorStateInfo entering(const engine::Animator& a, int layer) {
    // A controller with fewer layers yields an empty state here, so callers may ask for a layer
    // that is absent.
    if (layer >= a.layerCount()) return {};
    engine::AnimatorStateInfo next = a.nextStateInfo(layer);
    return next.state ? next : a.currentStateInfo(layer);
}

bool isMeleeAction(EnumInteractionAction action) {
    return action == EnumInteractionAction::ANIMAL_ATTACK ||
           action == EnumInteractionAction::RESOURCE_ATTACK_OTHER ||
           action == EnumInteractionAction::ATTACK_FREE;
}

} // namespace

float CharacterModelEvents::ClipSpeed(float clipLength, float msPerAction) {
    // The negated test also catches NaN, which a plain msPerAction <= 0 would let through to the
    // division.
    if (!(msPerAction > 0) || !std::isfinite(msPerAction)) return 1;
    // The clip is in seconds and the stat in milliseconds: a 1.2 s clip with 800 ms gives 1.2 /
    // 0.8 = 1.5.
    const float speed = clipLength / (msPerAction / 1000);
    return std::isfinite(speed) && speed > 0 ? speed : 1;
}

void CharacterModelEvents::CorrectAttackSpeed(const engine::Animator& animator) {
    int layer = 0;
    // The first layer that matches wins, so a melee attack goes before an action and an action
    // before the bow. With no match layer 0 stays, and its clip is timed by the action type below.
    if (entering(animator, kAttackLayer).isName("Attack"))
        layer = kAttackLayer;
    else if (entering(animator, kActionLayer).isName("Action"))
        layer = kActionLayer;
    else if (entering(animator, kBowLayer).isName("Attack"))
        layer = kBowLayer;

    MyPlayer& hub = MyPlayer::instance();
    float ms = 0;
    if (layer == kBowLayer)
        ms = float(hub.GetShootingWeaponStat(StatEnum::ATTACK_SPEED));
    else if (layer == kActionLayer)
        ms = hub.stats.GetStatValue(StatEnum::RESOURCE_COLLECT_SPEED);
    else
        ms = hub.stats.GetStatValue(isMeleeAction(hub.actionType) ? StatEnum::ATTACK_SPEED
                                                                  : StatEnum::RESOURCE_COLLECT_SPEED);
    // A state without a clip length counts as one second, so the speed still follows the stat.
    const float clip = entering(animator, layer).firstClipLength();
    if (character) character->SetStateSpeed(ClipSpeed(clip > 0 ? clip : 1, ms));
}

void CharacterModelEvents::OnAnimationEvent(const engine::AnimationEvent& event) {
    const std::string& name = event.functionName();
    if (equipment) {
        if (name == "SwitchWeaponEvent") return equipment->SwitchWeaponEvent();
        if (name == "SwitchWeaponEnd") return equipment->SwitchWeaponEnd();
    }
    if (!character) return;
    if (name == "OnAttackStart") {
        character->isAttack = true;
        // The animator is looked up on this component's own object; without one the speed stays as
        // it was, but the HUD still learns of the start.
        if (const auto* animator = gameObject().getComponent<engine::Animator>())
            CorrectAttackSpeed(*animator);
        PlayerHud::Current().ActionStart();
    } else if (name == "PlayerActionActionEvent") {
        PlayerHud::Current().ActionEvent();
        character->SetAttackAnimFalse();
    } else if (name == "OnAttackEnd") {
        character->isAttack = false;
        character->ActionButtonClickFalse();
    } else if (name == "ShootStart") {
        if (ShootController* bow = ShootController::instance()) {
            bow->ShootStart();
            bow->isShootStarted(true);
        }
        PlayerHud::Current().ActionStopAnim();
    } else if (name == "ShootEvent") {
        if (ShootController* bow = ShootController::instance()) bow->ShootEvent();
        character->SetAttackDistanceFalse();
        // The started flag falls only after ShootEvent has run, so the bow looses its shot while
        // still marked as shooting.
        if (ShootController* bow = ShootController::instance()) bow->isShootStartedInt = false;
    } else if (name == "OnPatEnd") {
        character->OnPatEnd();
    } else if (name == "OnPatEffect") {
        // The patted pet answers; with no pet out there is nothing to pat and the pat ends.
        if (!PlayerPets::Current().PatPet()) character->OnPatEnd();
    }
}

void CharacterModelEvents::OnAnimatorMove() {
    if (character) character->OnAnimatorMove();
}
