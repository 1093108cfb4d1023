#pragma once

#include "engine/animation/AnimationEvent.h"
#include "engine/objects/Component.h"

class EquipmentManager;
class ThirdPersonCharacter;

/// Sits on an animated model of the character and passes the model's root motion and the
/// attack, action and petting moments of its clips to the character, and the moments of the
/// take animation to the equipment.
class CharacterModelEvents : public engine::Component, public engine::AnimationEventReceiver {
public:
    ThirdPersonCharacter* character = nullptr;
    EquipmentManager* equipment = nullptr;

    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void OnAnimatorMove() override;
};
