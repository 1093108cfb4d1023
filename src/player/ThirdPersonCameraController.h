#pragma once

#include "player/ThirdPersonCameraControllerStartSettings.h"
#include "player/ToucheInputDelta.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>

namespace engine {
class GameObject;
}

/// The player's camera rig: a pivot that follows the character and turns with the look drags,
/// with the camera as its child at a fixed offset. Behind the character it swings back while it
/// walks, is pulled in front of obstacles between the head and the camera, and shakes on hits.
class ThirdPersonCameraController : public engine::Component {
public:
    static ThirdPersonCameraController* Instance() { return s_instance.get(); }

    /// Every layer but 0, 8, 9 and 13 (the ground stand-in, the player, its parts, the pet).
    static constexpr std::int32_t CAMERA_LAYERS_TO_IGNORE = -8962;
    static constexpr glm::vec3 kDefaultOffset{-0.03597884f, 12.58f, -18.8f};
    /// The third-person offset that ResetCameraOffset goes back to; the scene fits it to the body.
    glm::vec3 defaultOffset = kDefaultOffset;

    engine::Ref<engine::GameObject> m_cam;
    float rotationSensitivity = 1;
    float yMinLimit = -30, yMaxLimit = 70;
    glm::vec2 rotationAngle{0};
    engine::Ref<engine::GameObject> curRotationSpace;
    engine::Ref<engine::GameObject> characterHead;
    glm::vec3 cameraStartPosition{0};
    float shakeDuration = 0, startingShakeDuration = 0, shakeAmount = 0.7f;

    /// The look drag, started and ended by the pointer (the HUD's panel, or the desktop mouse).
    ToucheInputDelta drag;
    /// A look turn to add this frame in drag units (the gamepad's right stick).
    glm::vec2 extraLook{0};
    /// Whether the pointer is down on the look area; without a HUD, while a drag is tracked.
    std::function<bool()> pointerDown;
    /// The intro move a new game opens with.
    ThirdPersonCameraControllerStartSettings settings;

    /// A look drag is tracked; never while the intro holds the camera, so that what waits for
    /// the player's first look turn (the tutorial's first step) waits for the intro too.
    bool nowRotate() const { return drag.isTouch && !m_intro; }
    /// Runs the intro move from the player's current pose; the rig follows the character but
    /// takes no look input until it ends behind the player.
    void PlayIntro();
    bool IntroRunning() const { return m_intro; }

    void SetCameraOffset(const glm::vec3& offset);
    void ResetCameraOffset() { SetCameraOffset(defaultOffset); }
    void ResetRotationSpace();
    void SetRotationSpace(engine::GameObject* space) { curRotationSpace = space; }
    void Shake(float power, float duration);
    void ShakeByDistance(const glm::vec3& source, float maxDistance, float power, float duration);
    static float ClampAngle(float angle, float min, float max);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static engine::Ref<ThirdPersonCameraController> s_instance;
    engine::RaycastHit m_hit;
    bool m_intro = false;
};
