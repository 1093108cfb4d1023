#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
}
class Fireboll;

/// Casts the player's fireball from the controls: once the skill is unlocked, level along the
/// view, from a point before the chest, at the skill's power; one fireball at a time, and again only
/// after the skill's cool-down.
class SkillCaster : public engine::Component {
public:
    engine::Ref<Fireboll> fireboll;
    engine::Ref<engine::GameObject> castPoint;

    /// True when a fireball left.
    bool CastFireboll();
    /// Seconds of game time until the next cast may go (0: ready).
    float CoolDownLeft() const;

private:
    double m_readyAt = 0;
};
