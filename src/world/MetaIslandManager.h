#pragma once

#include "world/IslandInfo.h"

#include "core/SingletonPersistent.h"

#include <cstdint>
#include <optional>
#include <vector>

/// The island manager: one object from the first scene to the end of the run. It knows the
/// islands and which one is current, loads an island's scene through the loader scene, and
/// places the player once the game on the island has started. Every per-island record is
/// stamped with the id it reports.
class MetaIslandManager : public SingletonPersistent<MetaIslandManager> {
public:
    std::vector<IslandInfo> islands;

    /// Makes the first island with this id current and loads its scene; true when a load
    /// started. An unknown id is logged ("Wrong island Id") and changes nothing.
    bool LoadIsland(int id);
    /// 0 when no island is current.
    std::int16_t GetCurrentIslandId() const;
    const IslandInfo* GetCurrentIsland() const;
    /// Arrival: the player goes back to the saved pose when the save was made on this island,
    /// else to the island's entry point; the island becomes the player's island.
    void OnIslandLoaded();

    /// The current island's id through the registered manager; 0 without one.
    static std::int16_t CurrentId();

protected:
    void Initialize() override;

private:
    std::optional<std::size_t> m_current;
};
