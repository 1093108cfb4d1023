#pragma once

#include "creatures/AnimalController.h"

#include "core/TimedUpdate.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>

class UniqueObject;
struct EventAnimalDespawn;
struct EventAttackUniqueObject;
struct EventPlayerAttacked;
namespace engine {
class CharacterController;
} // namespace engine

/// The active pet's behaviour. On foot, every 0.1 s of game time it keeps near the player, fights
/// by its stance, warps back when it falls far behind and is sent away when it cannot follow the
/// player into or out of the water. Ridden, the AI rests and the rider steers it on every
/// physics step: walking, flying, swimming at the surface and diving.
class PetController final : public AnimalController {
public:
    static constexpr float MAX_DIST_SQR = 70000;
    static constexpr float RETURN_DIST_SQR = 56000;
    static constexpr float SPEED_RIDE_MUL = 2;
    static constexpr float ESCORT_DIST = 25;
    static constexpr float kAiPeriod = 0.1f;

    engine::Ref<engine::GameObject> player;
    bool isBusy = false;
    bool inBattle = false;
    bool isMovig = false;
    bool isFly = false;
    bool inWater = false; ///< diving
    bool onWater = false; ///< at the surface
    float flyAngle = 0;
    float FLY_ANGLE_MAX = 40;
    float FLY_ANGLE_SPEED = 3;
    std::int32_t _uniqueObject = 0; ///< unique id of the battle's opponent; 0 for none
    engine::CharacterController* cc = nullptr;
    int stuckTimes = 0;
    bool biting = false;
    float swimAngle = 0;
    float _waterLine = 0;
    float m_waterCheckDistance = 100;
    float toNextWaterCheck = 0;

    void SetTemplate(const NPCTemplate* npc) override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnBrokenPathFinding() override;
    void OnOkPathFinding() override { stuckTimes = 0; }
    bool SetAttack() override { return AnimalController::SetAttack(); }
    void OnAttackStart() override;
    void OnAttack() override;

    /// Mount or dismount: the character collider moves the pet exactly while it is ridden.
    void UpdateRiding();
    /// Keeps only the yaw.
    void ResetRotationX();
    /// Dresses the creature in the pet's colour.
    void UpdateColor();

    void UpdateAI();
    void FollowPlayer();
    void Aggressive();
    void Indifferent() { FollowPlayer(); }
    void Guard();
    void Shy();
    void Warp();
    void CheckWaterStatus(float dt);
    void UpdateMounted(float dt);
    void UpdateVelocity(float dt);
    void UpdateSpeed(glm::vec3 velocity, float dt);
    void UpdateRotation(const glm::vec3& velocity, float dt);
    void Swim(float dt);
    void UpdateSwimmingRotation(const glm::vec3& velocity, float dt);

    /// The rider's up/down push, from the ride controls' axis.
    static float FlyingAxis(const engine::Engine& e);

protected:
    void Tick() override;

private:
    void AttackUniqueObjectListener(const EventAttackUniqueObject& e);
    void PlayerAttackedListener(const EventPlayerAttacked& e);
    void ActionAnimalDespawnListener(const EventAnimalDespawn& e);
    bool ridden() const;
    /// Turns the object to the ridden heading, pitch and roll (degrees).
    void applyAngles();
    /// Takes the heading from the object, level.
    void levelAngles();
    /// The direction the rider steers in: the camera's when there is one, else the world's.
    void steering(glm::vec3& forward, glm::vec3& right) const;
    void lose(const char* toastKey);

    std::optional<TimedUpdate> aiUpdate;
    // The ridden pose is kept as angles: read back from a rotation they would be ambiguous.
    float m_yaw = 0, m_pitch = 0, m_roll = 0;
};
