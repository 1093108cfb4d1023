#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace engine {
class Animator;
class CharacterController;
class MeshRenderer;
class GameObject;
class PhysicsWorld;
class Transform;
} // namespace engine

class PlayerItemsTemplate;

/// What the character's neck turns toward.
enum class LookingState { autoLook = 0, camera = 1, resource = 2, animal = 3 };

/// The heights of the water rays above the character's position, and how far below the water
/// line a swimmer at the surface floats. They are in the character's own units: the rig scales
/// them with its body (`waterScale`), so a small body swims with its head out of the water.
struct WaterRayHeights {
    float dive = 15;    ///< ray A: water above this height means diving
    float surface = 12; ///< ray B: water above this height means in water
    float leave = 11;   ///< ray C: still in water while this one meets the surface
    float floatDepth = 13;
    float underwaterTest = 14;
};

/// The player's body: turns the stick input of each physics step into movement through the
/// character controller, decides when it walks, runs, jumps and swims, drives the active view's
/// animator with the named parameters and turns the neck toward what the player looks at.
/// The input component calls Move and then FixedStep once per physics step, in that order.
class ThirdPersonCharacter : public engine::Component {
public:
    static ThirdPersonCharacter* instance() { return s_instance.get(); }

    // Scene references.
    engine::Ref<engine::GameObject> m_Cam; ///< the main camera; the third-person move is relative to it
    engine::Ref<engine::Animator> m_AnimatorFirst, m_AnimatorThird;
    engine::Ref<engine::GameObject> modelFirst, modelThird;
    engine::Ref<engine::GameObject> CameraPaviotFirst, CameraPaviotThird, headTransform;
    std::array<engine::Ref<engine::GameObject>, 3> neck;
    engine::Ref<engine::GameObject> walkCollider, swimCollider; ///< exactly one is active
    engine::Ref<engine::GameObject> Bubbles, WaterSplash, WaterTrail;
    engine::CharacterController* characterController = nullptr;
    /// The parts the character screen colours, and their own tones, which the chosen colour tints.
    std::vector<engine::Ref<engine::MeshRenderer>> skin, hair;
    glm::vec4 skinTone{1}, hairTone{1};

    // State.
    bool underWater = false, onWater = false;
    bool isGrounded = false, isGroundedPrev = false;
    float groundedTime = 0;
    bool isMovig = false, isMovigPrev = false;
    bool isStrafing = false;
    bool isAttack = false;
    bool jumping = false, jumpButtonHold = false;
    float jumpValue = 0;
    bool inBattle = false, isSwitchingWeapon = false, isRiding = false, isPat = false;
    bool _weaponDisabled = false;
    bool kinematic = false;
    glm::vec2 m_Input{0};
    float m_TurnAmount = 0, m_ForwardAmount = 0;
    glm::vec3 characterMovementForce{0};
    glm::vec3 m_MoveDir{0};
    LookingState lookingState = LookingState::camera;
    std::array<float, 4> lookPrevRotation{};
    /// Where the HUD's auto-selection points the head; none: the camera's forward.
    const glm::vec3* lookTarget = nullptr;

    // Tuning.
    float m_MovingTurnSpeed = 360, m_StationaryTurnSpeed = 180, m_RunCycleLegOffset = 0.2f;
    float m_MoveSpeedMultiplier = 1, m_AnimSpeedMultiplier = 1, m_GravityMultiplier = 1;
    float m_JumpPower = 12;
    float m_GroundCheckRadius = 1, m_WalkGroundCheckDistance = 1, m_AirGroundCheckDistance = 1;
    float m_groundCheckDistance = 1;
    static constexpr float kHorizontalDeadZone = 0.15f;
    static constexpr float kJumpHoldGroundTime = 0.3f;

    // Water.
    WaterRayHeights waterRays;
    float waterScale = 1; ///< scales waterRays to the body
    float m_waterCheckDistance = 100;
    std::uint32_t _waterlayer = 0;
    float toNextWaterCheck = 0;
    float _waterLine = 0;
    float swimAngle = 0;
    bool _waterEffect = false;
    bool isFog = false;
    /// The scene's fog while the underwater look is applied (our fog is linear: an end distance
    /// stands where a density would).
    bool _defaultFog = false;
    glm::vec4 _defaultFogColor{0};
    float _defaultFogStartDistance = 0, _defaultFogEndDistance = 0;
    bool _fogSaved = false; ///< the defaults above were read from the scene

    /// The active view's animator; none when it is missing.
    engine::Animator* m_Animator() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// The model's animator has computed its root motion for the frame.
    void OnAnimatorMove();
    /// The ground move step of one physics step.
    void Move(glm::vec2 input, bool isRun);
    /// Integrates the velocity of one physics step and moves the controller.
    void FixedStep();

    void Jump();
    void JumpButtonHold(bool down);
    /// Whether a jump may start now: not attacking, not in battle stance, not switching weapons,
    /// and on the ground for long enough.
    bool CanJump() const;

    void AttackButtonClick();
    /// The bow's shot: turns to aim along the view and starts the draw, on the ground or in water.
    void AttackDistanceButtonClick();
    void ActionButtonClick();
    void ActionButtonClickFalse();
    /// The action button held: the animator repeats the action while it is.
    void SetActionButtonDown(bool down);
    void SetAttackAnimFalse();
    void SetAttackDistanceFalse();
    void SetInAttackAnim(bool value, float delay);
    void SetInAttackAnimFalse() { SetInAttackAnim(false, 0); }
    void SetCraft(bool value);
    void SetStateSpeed(float value);
    void SetDeathAnim(float value);
    void SoftTurnTo(const glm::vec3& point);
    void StartPat();
    void OnPatEnd();
    /// True: first-person view.
    void SetAnimator(bool firstPerson);
    void SetRiding(bool value);
    void SetSkinColor(const glm::vec4& colour);
    void SetHairColor(const glm::vec4& colour);
    void SetKinematicForced(bool value) { kinematic = value; }
    void SetKinematic(bool /*value*/) { kinematic = true; }

    /// The "WeaponType" value for the right-hand and two-handed items (either may be none).
    static float WeaponTypeFor(const PlayerItemsTemplate* rightHand, const PlayerItemsTemplate* bothHands);
    static float MovementTypeFor(bool mainHand, bool leftHand);
    static float GetTakeSlot(const PlayerItemsTemplate* item);
    static float GetTakeStatus(const PlayerItemsTemplate* item);
    void SwitchWeaponType();
    void SwitchMovementType();
    void Take(const PlayerItemsTemplate* item);

    // Water side.
    void CheckWaterStatus(float dt);
    void Swim(float dt);
    void RemoveAllWaterEffect();
    void UpdateSwimmingRotation(const glm::vec3& velocity, float dt);
    void AddUnderwaterEffect();
    void RemoveUnderwaterEffect();
    bool CheckUnderwater();
    void OnWaterEnter();
    void OnWaterExit();

private:
    void CheckGroundStatus();
    void UpdateAnimator(float moveMagnitude, float dt);
    void UpdateLooking(float dt);
    bool EvaluateLook(const glm::vec3& direction, float& newAngle) const;
    bool waterRay(float height) const;
    void setWalkColliders(bool walking);
    engine::PhysicsWorld* world() const;
    int qualityLevel() const;

    static engine::Ref<ThirdPersonCharacter> s_instance;
    engine::InvokeHandle m_battleEnd{};
    mutable engine::RaycastHit m_hit;
    float m_surfaceTweenTime = -1, m_surfaceTweenFrom = 0, m_surfaceTweenTo = 0, m_surfaceTweenLength = 0;
};
