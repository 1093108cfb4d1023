#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <vector>

namespace engine {
class ParticleSystem;
}
struct EventNewSkill;
struct EventUseSkill;

/// The character's skill effects: a charge when a skill is unlocked and a burst when one is
/// used, each indexed by the skill's value.
class PlayerSkillsEnable : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> charge;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    void Start() override;
    void OnDestroy() override;

private:
    void onNewSkill(const EventNewSkill& e);
    void onUseSkill(const EventUseSkill& e);
};
