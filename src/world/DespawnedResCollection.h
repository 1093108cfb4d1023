#pragma once

#include "base/ResourceDespawed.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

/// Despawn records compared as the same object on the same island, whatever their times.
struct DespawnResourcesNameComparer {
    bool Equals(const ResourceDespawed& x, const ResourceDespawed& y) const {
        return x.id == y.id && x.island == y.island;
    }
    /// id + island x 100,000,000, wrapping.
    std::int32_t GetHashCode(const ResourceDespawed& r) const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(r.id) +
                                         static_cast<std::uint32_t>(r.island) * 100000000u);
    }
};

/// The resources used up for good on this device ("data/despawnedRes.xml" with its "Old"
/// backup): shared by every slot, so a crystal mined in one slot stays mined in all.
struct DespawnedResCollection {
    static constexpr std::string_view xmlType = "despawned_resources";
    static constexpr std::string_view kRoot = "despawned_resources";
    static constexpr std::string_view kFile = "data/despawnedRes";
    /// The file is refused above this size, and a list above this many records: a resource used
    /// up for good adds one record, and no island holds this many.
    static constexpr std::size_t kMaxBytes = std::size_t(4) << 20;
    static constexpr std::size_t kMaxRecords = 50000;

    std::vector<ResourceDespawed> DespawnResource;
    /// Set when an unreadable file could not be moved aside: this run keeps the records in memory
    /// and writes nothing over it.
    bool MemoryOnly = false;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.wrapped("list", self.DespawnResource, "despawned_res");
    }

    /// The newest readable copy in the data folder's "data" folder, else the backup. When neither
    /// reads, copies that exist are kept aside under an "Unreadable" name (never written over) and
    /// a new empty file is written. Creates the folder on first start.
    static DespawnedResCollection LoadFromPersistentData();
    /// Writes a snapshot of the record on the side-file writer (temp, read back, rotate).
    static void SaveCurrentUserDespawnedRes(const DespawnedResCollection& record);
    /// Deletes the current file and its backup.
    static void DeleteCurrentDespawned();
    /// True when a document of this shape holds sane records (ids and islands in range, times never
    /// negative, not too many).
    static bool Valid(const DespawnedResCollection& record);
};
