#pragma once

#include "quests/Incendent.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Verdane::Incendent {

/// The player's quests per save slot: under way, completed (claimed or waiting for the claim)
/// and failed. Each entry is the player's own copy of a quest with its live values; it does not
/// follow later changes of the quest table.
class CurrentIncendentsCollection {
public:
    static constexpr std::string_view xmlType = "current_incendents";
    static constexpr std::string_view kFileName = "data/currentIncendents";
    static constexpr int kSlots = 3;
    /// A state file larger than this is refused unread.
    static constexpr std::size_t kMaxFileBytes = std::size_t(8) << 20;

    using List = std::vector<std::shared_ptr<Incendent>>;
    std::vector<List> Started;
    std::vector<List> Completed;
    std::vector<List> Failed;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.wrapped("started", self.Started);
        f.wrapped("completed", self.Completed);
        f.wrapped("failed", self.Failed);
    }

    /// Exactly three slot lists in each field (missing ones empty), none with an empty entry.
    void Normalize();

    /// The current slot's lists; an empty one outside the slots.
    List& GetStarted();
    List& GetCompleted();
    List& GetFailed();
    void AddStartedIncident(std::shared_ptr<Incendent> incident);
    void AddStartedIncident(int slot, std::shared_ptr<Incendent> incident);
    void AddCompletedIncident(int slot, std::shared_ptr<Incendent> incident);
    /// Empties one slot's three lists (a new game in it).
    void ClearSlot(int slot);

    /// The quest of that name in a list, or none.
    static Incendent* Find(const List& list, std::string_view name);
    static bool Contains(const List& list, std::string_view name) { return Find(list, name) != nullptr; }

    /// The record of the run, read from "currentIncendents.xml" (or its old copy) at first use;
    /// a missing file gives empty lists and writes them, an unreadable one is kept aside.
    static CurrentIncendentsCollection& Current();
    /// Writes the current record through the checked temp-and-rename file.
    static void SaveCurrentIncendents();
    /// Forgets the loaded record, so the next use reads the file again.
    static void Reset();
    /// Deletes the file and its copies.
    static void DeleteCurrentIncendents();

private:
    List& slotList(std::vector<List>& field);
};

} // namespace Verdane::Incendent
