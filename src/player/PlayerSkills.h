#pragma once

#include "base/PlayerSkill.h"

#include <optional>
#include <vector>

/// The player's three skills, indexed by SkillsEnum; the slot save keeps the array itself.
class PlayerSkills {
public:
    static constexpr int SKILL_COUNT = 3;

    std::vector<PlayerSkill> skills;

    /// Three default records, with the energies and the fireball's power of a new game.
    PlayerSkills();

    /// Puts a saved array in place. A missing array (a save older than skills) gives the default
    /// skills; a short one is completed with defaults, so every skill query has a record.
    void Load(const std::optional<std::vector<PlayerSkill>>& saved);

    PlayerSkill& GetSkill(SkillsEnum skill) { return skills[index(skill)]; }
    bool GetSkillActive(SkillsEnum s) const { return skills[index(s)].active; }
    void SetSkillActive(SkillsEnum s, bool v) { skills[index(s)].active = v; }
    bool GetSkillEnabled(SkillsEnum s) const { return skills[index(s)].enabled; }
    void SetSkillEnabled(SkillsEnum s, bool v) { skills[index(s)].enabled = v; }
    float GetSkillPower(SkillsEnum s) const { return skills[index(s)].power; }
    void SetSkillPower(SkillsEnum s, float v) { skills[index(s)].power = v; }
    float GetSkillEnergy(SkillsEnum s) const { return skills[index(s)].energy; }
    void SetSkillEnergy(SkillsEnum s, float v) { skills[index(s)].energy = v; }
    float GetSkillCoolDown(SkillsEnum s) const { return skills[index(s)].coolDown; }
    float GetSkillTime(SkillsEnum s) const { return skills[index(s)].time; }
    void SetSkillTime(SkillsEnum s, float v) { skills[index(s)].time = v; }
    void ResetSkillTime(SkillsEnum s) { skills[index(s)].time = skills[index(s)].coolDown; }
    int GetSkillAll() const { return static_cast<int>(skills.size()); }
    /// The number of unlocked skills.
    int GetSkillActive() const;

private:
    /// A skill value outside 0..2 (the map reward) reads the first record rather than past the end.
    static std::size_t index(SkillsEnum s);
};
