#pragma once

#include "base/DespawnedObjects.h"
#include "base/DynamicResources.h"
#include "base/IslandResources.h"
#include "base/ResourceDespawed.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Random;
}
class RouletteAwards;
class ResourcesTemplate;
class UniqueObject;

/// An item name with a count: the tutorial's needed item.
struct ResourceAddItem {
    std::string name;
    std::int32_t count = 0;
    ResourceAddItem(std::string name, std::int32_t count) : name(std::move(name)), count(count) {}
};

/// The state of the world's resources in the current game: how much each hit object still holds,
/// which are used up and when they come back, and the ids of objects made at run time. Owned by
/// the island (started over for a new game); the hub's gathering reaches it as the
/// IslandResources; the slot save reaches its despawn list as the
/// resources' DespawnedObjects, and the island's resource spawner hands it the run-time ids to
/// give. Main thread only.
class ResourceManager final : public DespawnedObjects, public DynamicResources {
public:
    static constexpr std::int32_t dynamicPrefix = kFirstId;

    /// Despawn records of used-up resources, of every island; time 0 never expires.
    std::vector<ResourceDespawed> despawnResource;
    /// Live amounts by (island, unique id): the same id names different objects on two islands.
    std::map<std::pair<std::int32_t, std::int32_t>, ResourcesTemplateAction> resourceAction;
    std::int32_t lastDynamicIndex = 0;

    /// The one live state.
    static ResourceManager& Instance();

    ResourceManager() = default;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    /// The object's live amount on the current island, drawn from count_min up to but excluding
    /// count_max on first use; none while the object is despawned there.
    ResourcesTemplateAction* GetResourceCount(std::int32_t objectUniqueId,
                                              const ResourcesTemplate& resourcesTemplate);
    ResourcesTemplateAction* GetResourceCount(std::int32_t objectUniqueId,
                                              const ResourcesTemplate& resourcesTemplate,
                                              engine::Random& random);
    /// True when no record of the current island has the id.
    bool isNotDespawned(std::int32_t objectUniqueId) const;
    /// One hit: the count loses the damage truncated toward zero and the target bar hears of it
    /// under "#" + tag. False only without a record.
    bool DoAction(ResourcesTemplateAction* action, const std::string& tag, float damage);
    /// What one hit of that final damage yields: one good per weighted group that drew, then the
    /// direct money, then the direct items, amounts left at 0 or less filled in from the hit.
    static RouletteAwards AddItem(const ResourcesTemplate& resourcesTemplate, float attack);
    static RouletteAwards AddItem(const ResourcesTemplate& resourcesTemplate, float attack,
                                  engine::Random& random);
    static RouletteAwards& CorrectAmount(RouletteAwards& reward, float baseValue, float attack,
                                         engine::Random& random);
    /// The amount a hit of `attack` yields of an entry without one, for a kind of base `baseValue`:
    /// whole hundreds and whole bases of the attack, plus up to three chance units.
    static std::int32_t GetItemCount(float baseValue, float attack, engine::Random& random);
    /// count when chance (0..100) is at least a draw from 0 to 100, else 0.
    static std::int32_t GetCountWithChance(std::int32_t count, float chance, engine::Random& random);
    /// After a hit: when the object is used up and its kind despawns, it despawns (the message,
    /// the record, the permanent file for kinds that never come back). True when it did.
    bool CheckDespawn(UniqueObject& objectUnique, const ResourcesTemplateAction& action,
                      const ResourcesTemplate& resourcesTemplate);
    static void GenEventResourceDespawn(std::int32_t objectUniqueId,
                                        const ResourcesTemplate* resourcesTemplate);
    static void GenEventResourceSpawn(std::int32_t objectUniqueId);
    /// Brings back the current island's resources whose time has come (play seconds).
    void CheckResources(std::int64_t time);
    /// Drops every record whose id lies in kind `type`'s authoring range.
    static std::vector<ResourceDespawed>& RemoveType(std::vector<ResourceDespawed>& despawed,
                                                     std::int32_t type);

    // The slot save's despawn list and the resource spawner.
    /// The list merged with the permanent file: its own records, then the file's, each
    /// (id, island) once.
    std::vector<ResourceDespawed> GetDespawed() override;
    /// The same list written into `out`, whose memory is kept (the save path reuses it).
    void CopyDespawed(std::vector<ResourceDespawed>& out) override;
    void SetDespawed(const std::vector<ResourceDespawed>& list) override;
    void HideDespawned() override;
    void ShowDespawned() override;
    /// A run-time id (999000 + k, never reused in a run); the object is listed by the resource
    /// spawn controller.
    int RegisterDynamicResource(UniqueObject& object) override;

private:
    void merge();
    struct MergeKey {
        std::int32_t id, island;
        std::uint32_t order;
    };
    std::vector<MergeKey> m_mergeKeys;
    std::vector<char> m_mergeKeep;
};
