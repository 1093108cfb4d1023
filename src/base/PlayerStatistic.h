#pragma once

#include <cstdint>
#include <map>
#include <string>

/// The counters of one game. `time` is the play clock: seconds of unpaused play, which respawn
/// and despawn times are measured in. Each counter change is mirrored into the device-wide
/// games-service counters. The counting, which feeds the games service and analytics, is the
/// player's own (player/PlayerStatistic.cpp); the slot record only carries the numbers.
class PlayerStatistic {
public:
    std::int64_t time = 0;
    std::int32_t daysCount = 0;
    std::int32_t Deads = 0;
    std::int32_t Kills = 0;
    std::int32_t Builds = 0;
    std::int32_t CraftItem = 0;
    float GetDamage = 0; ///< damage taken since the last death
    std::int32_t ShootCount = 0;
    std::int32_t resurrectGoldUsed = 0;
    std::int32_t resurrectADSUsed = 0;
    std::int32_t resurrectTime = 0; ///< device-clock stamps, seconds from a fixed base date
    std::int32_t parachuteChestUseTime = 0;
    std::int32_t slidersAddHPTime = 0;
    std::int32_t slidersAddFoodTime = 0;
    std::int32_t slidersAddPetHPTime = 0;
    std::map<std::int32_t, std::int32_t> KillsDict;     ///< per creature type id
    std::map<std::string, std::int32_t> CreateDict;     ///< additions per item name
    std::map<std::int32_t, std::int32_t> ResourcesDict; ///< used-up resources per type id

    static constexpr float DamageAchievement = 5000;

    void AddTime(std::int64_t delta);
    void AddDay();
    void AddDeads();
    void AddKills(int type);
    void AddResources(int type);
    void AddBuilds();
    void AddShoot();
    void AddCraftItem(const std::string& name, int count);
    /// One more addition of the item, whatever its size; nothing for an empty name.
    void AddCreateDict(const std::string& name, int count);
    void AddDamage(float dmg);
    std::string ToString() const;
};
