/*
 * Plays the character's particle effects in answer to skill events. The listeners live from Start
 * to OnDestroy, and both handlers use the skill's value as the index into their list.
 */
#include "player/PlayerSkillsEnable.h"

#include "player/MyPlayer.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/render/ParticleSystem.h"

namespace {

// An index outside the list or an empty reference is skipped quietly, so a list may have gaps.
void play(const std::vector<engine::Ref<engine::ParticleSystem>>& effects, int index) {
    if (index < 0 || index >= int(effects.size())) return;
    if (engine::ParticleSystem* p = effects[std::size_t(index)].get()) p->Play();
}

} // namespace

void PlayerSkillsEnable::Start() {
    Events::instance().AddListener<EventNewSkill>(this, &PlayerSkillsEnable::onNewSkill);
    Events::instance().AddListener<EventUseSkill>(this, &PlayerSkillsEnable::onUseSkill);
}

void PlayerSkillsEnable::OnDestroy() {
    Events::instance().RemoveListener<EventNewSkill>(this, &PlayerSkillsEnable::onNewSkill);
    Events::instance().RemoveListener<EventUseSkill>(this, &PlayerSkillsEnable::onUseSkill);
}

void PlayerSkillsEnable::onNewSkill(const EventNewSkill& e) {
    // The skill must already be marked active when the event is raised, or no charge plays.
    if (e.skill == SkillsEnum::OpenMap || !MyPlayer::instance().skills.GetSkillActive(e.skill)) return;
    play(charge, int(e.skill));
}

void PlayerSkillsEnable::onUseSkill(const EventUseSkill& e) {
    const int i = int(e.skill);
    if (i < int(charge.size())) play(particles, i);
}
