#pragma once

#include "base/PlayerSkill.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class ParticleSystem;
}

/// A skill altar: used once, it unlocks its skill (or, for the map, tells that a part of the
/// map is open). A spiral shows while it can be used; it is switched off while its skill is
/// active, which the player's skills decide, so a loaded game's altars follow its skills.
class AltarController : public engine::Component {
public:
    SkillsEnum skill = SkillsEnum::Heal;
    engine::Ref<engine::ParticleSystem> spiral;

    /// On while the skill is not active, off once it is; a map altar stays as it is.
    void Load();
    /// Switches the altar's trigger colliders (its own and its children's), the spiral and the
    /// component itself; solid colliders stay.
    void SetActive(bool value);
    /// The player uses the altar.
    void ActivateButton();
    /// Whether the player can use it now; an altar whose skill became active meanwhile (a
    /// slot was loaded) switches itself off here.
    bool CanUse();

    void Start() override;
};
