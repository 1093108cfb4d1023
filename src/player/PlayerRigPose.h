#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine

/// Poses the body's parts from what its animator plays: legs and arms swing with the walk and
/// run cycle, tuck in the air, stroke in the water; the body lies down in death; the right arm
/// swings for attacks and gathering. Runs after the animator each frame.
class PlayerRigPose : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> model, hips, spine, legL, legR, armL, armR;
    bool firstPerson = false;

    void LateUpdate() override;
};
