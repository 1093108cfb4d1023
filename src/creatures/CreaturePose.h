#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Animator;
struct AnimatorController;
class GameObject;
struct AnimatorStateData;
} // namespace engine

/// Poses a creature's parts from what its animator plays: legs stride with the walk and run,
/// the body breathes while it idles, the neck dips to eat and lunges to bite, the wings beat in
/// flight and the body rolls over in death. Runs after the animator each frame.
class CreaturePose final : public engine::Component {
public:
    struct Joint {
        engine::Ref<engine::GameObject> part;
        glm::vec3 rest{0}; ///< local Euler angles at rest
        float phase = 0;   ///< stride offset of a leg, in cycles
        float side = 1;    ///< -1 left, 1 right (wings and flippers)
    };
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> model;
    std::vector<Joint> legs, wings;
    Joint neck, tail;
    float stride = 28; ///< leg swing in degrees at walking pace

    void LateUpdate() override;

private:
    enum class Motion { Walk, Idle, FindTarget, Eat, Sleep, Attack, Die, Fly, Other };
    // The motion of the state last seen, found by its name only when the state changes.
    const engine::AnimatorController* m_controller = nullptr;
    const engine::AnimatorStateData* m_state = nullptr;
    Motion m_motion = Motion::Other;
};
