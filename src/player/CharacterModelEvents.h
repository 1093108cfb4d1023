#pragma once

#include "engine/animation/AnimationEvent.h"
#include "engine/objects/Component.h"

class ThirdPersonCharacter;

/// Sits on an animated model of the character and passes the model's root motion and the
/// attack, action and petting moments of its clips to the character.
class CharacterModelEvents : public engine::Component, public engine::AnimationEventReceiver {
public:
    ThirdPersonCharacter* character = nullptr;

    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void OnAnimatorMove() override;
};
