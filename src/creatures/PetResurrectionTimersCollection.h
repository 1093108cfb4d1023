#pragma once

#include "engine/files/BackedUpFile.h"
#include "engine/time/DateTime.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One running resurrection: when (network time) the creature comes back, and which creature.
/// The attribute "start_time" holds the end time; the name is part of the file.
struct PetRessurectionTimer {
    static constexpr std::string_view xmlType = "pet_ressurection_timer";

    engine::DateTime EndTime;
    std::string DinoName; ///< the creature's template name

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("start_time", self.EndTime);
        f.attribute("dino_name", self.DinoName);
    }
};

/// The pets' resurrection timers of every save slot, in "data/petResTimers.xml": one inner list
/// per slot (0, 1, 2), at most one timer per creature in each. The file is written whole through
/// its temp copy with the backup "data/petResTimersOld.xml".
struct PetResurrectionTimersCollection {
    static constexpr std::string_view xmlType = "pet_resurrection_timers_collection";
    /// The side file, relative to the data folder, without its extension.
    static constexpr std::string_view kName = "data/petResTimers";
    /// The slot lists the game keeps.
    static constexpr std::size_t kSlots = 3;
    /// The largest file read: three slots of a few creatures fit a hundred times over; a bigger
    /// one is damaged.
    static constexpr std::size_t kMaxBytes = std::size_t(256) << 10;

    using Slot = std::vector<PetRessurectionTimer>;
    std::optional<std::vector<Slot>> Timers;

    template <class S, class F> static void xmlFields(S& self, F& f) { f.wrapped("collection", self.Timers); }

    /// The slot's list, made (with the ones before it) when the file had fewer lists; none for a
    /// slot outside 0..2.
    Slot* SlotList(int slot);
    const Slot* SlotList(int slot) const;
    /// At least kSlots lists, and at most one timer per creature in each (the first one stays).
    void Normalise();

    static engine::BackupPaths Paths();
    /// The current file, else its backup; with neither readable (or none at all) an empty
    /// collection, written first when there was no file. Always normalised.
    static PetResurrectionTimersCollection LoadFromPersistentData();
    /// Writes a snapshot of the collection on the side-file writer, through temp file and backup.
    static void SaveTimers(const PetResurrectionTimersCollection& collection);
    /// The collection a first run writes: three empty slot lists.
    static PetResurrectionTimersCollection NewTestCollections();
    /// Removes the file and its backup.
    static void DeleteCurrentTimers();
};
