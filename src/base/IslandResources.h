#pragma once

#include <cstdint>
#include <string>

class ResourcesTemplate;
class RouletteAwards;
class UniqueObject;

/// What is left of one resource object that has been hit.
struct ResourcesTemplateAction {
    std::int32_t count_max = 0; ///< what it started with
    std::int32_t count = 0;     ///< what is left; below 0 for kinds that never despawn
    explicit ResourcesTemplateAction(std::int32_t start) : count_max(start), count(start) {}
};

/// The island's resources as the player's gathering uses them: what a hit object still holds,
/// the hit, what it yields and the object's despawn. The island's resource manager installs
/// itself; until then nothing can be gathered.
class IslandResources {
public:
    virtual ~IslandResources() = default;
    /// The object's live amount on the current island; none while it is despawned there.
    virtual ResourcesTemplateAction* GetResourceCount(std::int32_t objectUniqueId,
                                                      const ResourcesTemplate& kind) = 0;
    /// One hit of that damage on the amount; false without one.
    virtual bool DoAction(ResourcesTemplateAction* action, const std::string& tag, float damage) = 0;
    /// What one hit of that final damage yields.
    virtual RouletteAwards Loot(const ResourcesTemplate& kind, float attack) = 0;
    /// After a hit: a used-up object of a kind that despawns goes. True when it did.
    virtual bool CheckDespawn(UniqueObject& object, const ResourcesTemplateAction& action,
                              const ResourcesTemplate& kind) = 0;

    static IslandResources& Current();
    /// A new game: every resource full again, nothing despawned, run-time ids from the start.
    static void StartOver();
    using StartOverStep = void (*)();
    /// Installs the live resources and the way to start them over.
    static void Install(IslandResources* resources, StartOverStep startOver);
};
