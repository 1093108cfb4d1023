/*
 * Holds the starting values of the skills and fits a saved array to them. The constructor and Load
 * share the same defaults, so a new game and a save without skills begin alike.
 */
#include "player/PlayerSkills.h"

namespace {

std::vector<PlayerSkill> defaultSkills() {
    std::vector<PlayerSkill> s(PlayerSkills::SKILL_COUNT);
    s[static_cast<int>(SkillsEnum::Speed)].energy = 50;
    s[static_cast<int>(SkillsEnum::Heal)].energy = 100;
    s[static_cast<int>(SkillsEnum::Fireboll)].energy = 150;
    s[static_cast<int>(SkillsEnum::Fireboll)].power = 100;
    return s;
}

} // namespace

PlayerSkills::PlayerSkills() : skills(defaultSkills()) {}

void PlayerSkills::Load(const std::optional<std::vector<PlayerSkill>>& saved) {
    if (!saved) {
        skills = defaultSkills();
        return;
    }
    skills = *saved;
    const auto defaults = defaultSkills();
    // The current size is the next index to fill, so a save with one record gains defaults 1 and
    // 2.
    while (skills.size() < defaults.size())
        skills.push_back(defaults[skills.size()]);
}

int PlayerSkills::GetSkillActive() const {
    int n = 0;
    for (const auto& s : skills)
        n += s.active ? 1 : 0;
    return n;
}

std::size_t PlayerSkills::index(SkillsEnum s) {
    const int i = static_cast<int>(s);
    return i >= 0 && i < SKILL_COUNT ? static_cast<std::size_t>(i) : 0;
}
