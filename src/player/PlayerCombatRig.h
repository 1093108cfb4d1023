#pragma once

namespace engine {
class Engine;
class GameObject;
class Templates;
} // namespace engine

struct PlayerRig;
class PlayerAutoTarget;
class ShootController;
class SkillCaster;

/// The player's fighting pieces on top of the body: the bow's arrow point and the arrows held in
/// the hand, the projectiles the pool hands out, the trigger volume that finds what is near,
/// the skills' effects and the fireball.
struct PlayerCombatRig {
    ShootController* shoot = nullptr;
    PlayerAutoTarget* autoTarget = nullptr;
    SkillCaster* skills = nullptr;

    /// How far around the player objects count as near.
    static constexpr float kNearRadius = 6;
    /// Units per second of a loosed arrow.
    static constexpr float kArrowSpeed = 40;
    static constexpr float kFirebollSpeed = 18;

    /// One projectile template, "prefab/Bullet/<name>", for every arrow of the item table.
    static void RegisterProjectiles(engine::Templates& templates);
    static PlayerCombatRig build(engine::Engine& e, const PlayerRig& rig);
};
