#pragma once

#include "engine/animation/AnimationEvent.h"
#include "engine/objects/Component.h"

namespace engine {
class Animator;
}
class EquipmentManager;
class ThirdPersonCharacter;

/// Sits on an animated model of the character and passes the moments its clips call to those
/// who act on them: root motion, attack and action starts and ends and their hit frame to the
/// character and the HUD, the bow's draw and loose to the bow, the take animation's moments to
/// the equipment, the petting moments to the character. At each attack start it sets the clip's
/// speed so that the attack, the gathering stroke or the bow's shot lasts exactly the player's
/// time for it.
class CharacterModelEvents : public engine::Component, public engine::AnimationEventReceiver {
public:
    ThirdPersonCharacter* character = nullptr;
    EquipmentManager* equipment = nullptr;

    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void OnAnimatorMove() override;

    /// The playback speed that makes a clip of that length last msPerAction milliseconds; 1
    /// (the clip's own pace) when the time is not a positive number, such as a bow without an
    /// attack speed, so that no clip ever plays at an infinite speed.
    static float ClipSpeed(float clipLength, float msPerAction);
    /// The speed correction for the clip the animator is entering.
    void CorrectAttackSpeed(const engine::Animator& animator);
};
