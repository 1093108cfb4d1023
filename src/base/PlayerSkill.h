#pragma once

#include <string_view>

/// The player's skills by index; the last one is an altar reward with no skill record.
enum class SkillsEnum : int { Fireboll = 0, Heal = 1, Speed = 2, OpenMap = 3 };

/// One skill as the slot save keeps it.
class PlayerSkill {
public:
    static constexpr std::string_view binaryClass = "PlayerSkill";

    bool active = false; ///< unlocked
    bool enabled = false;
    float power = 20;
    float energy = 20;
    float coolDown = 20; ///< seconds
    float time = 20;

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("active", self.active);
        f("enabled", self.enabled);
        f("power", self.power);
        f("energy", self.energy);
        f("coolDown", self.coolDown);
        f("time", self.time);
    }

    friend bool operator==(const PlayerSkill&, const PlayerSkill&) = default;
};
