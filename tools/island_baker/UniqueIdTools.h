#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// An object the level tools see: its kind, its id and whether it sits under a parent that
/// keeps it out of the ids and the bake (an activator or a skip marker).
struct AuthoredObject {
    std::int32_t typeId = 0;
    std::int32_t uniqueId = 0;
    bool skipSerialize = false;
};

/// The id tools of the level designer. Resources get kind × 1,000,000 + n, creatures kind ×
/// 1,000,000 + n + 1, n counting per kind in the order the objects are given; skipped objects
/// keep their id and do not advance the count.
class SetUniqueIdResources {
public:
    static constexpr std::int32_t maxCount = 1000000;
    /// Gives the ids; the count of objects seen, skipped ones included (for the log line).
    std::size_t Set(std::vector<AuthoredObject*>& objects);
    static std::int32_t GetMinValue(std::int32_t typeId) { return typeId * maxCount; }
    static std::int32_t GetMaxValue(std::int32_t typeId) { return (typeId + 1) * maxCount - 1; }

    std::int32_t DictGetValue(std::int32_t key) const;
    void DictSetVlue(std::int32_t key, std::int32_t value) { dicCount[key] = value; }
    std::map<std::int32_t, std::int32_t> dicCount;

protected:
    std::size_t assign(std::vector<AuthoredObject*>& objects, std::int32_t firstOffset);
};

class SetUniqueIdAnimals : public SetUniqueIdResources {
public:
    std::size_t Set(std::vector<AuthoredObject*>& objects);
};

/// Activators carry hand-given ids; a repeated non-zero id is an error (the message is the
/// designers' own), id 0 marks a new activator not yet given one.
class SetUniqueIdActivator {
public:
    /// None when every non-zero id is distinct, else the error.
    std::optional<std::string> Set(const std::vector<std::int32_t>& ids);
    std::map<std::int32_t, std::int32_t> dicCount;
};
