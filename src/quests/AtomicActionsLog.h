#pragma once

#include "quests/AtomicAction.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Verdane::Incendent {

/// The kept action records, one list per save slot, each in the order the records came.
class AtomicActionsLog {
public:
    static constexpr std::string_view xmlType = "atomic_actions_log";
    static constexpr int kSlots = 3;
    /// The records kept per slot; past it the oldest go first. With the log file's size bound
    /// this keeps the log a few megabytes at most, in memory and on disk.
    static constexpr std::size_t kMaxRecordsPerSlot = 4000;
    /// A log file larger than this is refused unread.
    static constexpr std::size_t kMaxFileBytes = std::size_t(8) << 20;
    static constexpr std::string_view kFileName = "data/atomicActionsLog";

    using Slot = std::vector<std::unique_ptr<AtomicAction>>;
    std::vector<Slot> AtomicActionsSlot = std::vector<Slot>(kSlots);
    /// Per slot, the number the next kept record gets; it only grows, also when records go.
    std::vector<long long> NextRecord = std::vector<long long>(kSlots, 0);

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.wrapped("actions", self.AtomicActionsSlot);
        f.flat("next_record", self.NextRecord);
    }

    /// Exactly three slot lists (missing ones empty, extra ones dropped), none with an empty
    /// entry, each within the bound with its newest records; every record numbered, each slot's
    /// next number above its records' numbers.
    void Normalize();
    /// Appends a record to a slot under the slot's next number (the oldest goes past the bound).
    void Append(int slot, std::unique_ptr<AtomicAction> record);

    /// What reading the log file came to.
    struct Read {
        std::shared_ptr<AtomicActionsLog> log; ///< never none
        /// Empty when the file (or its old copy) read, or when there was none; otherwise why it
        /// did not, the unreadable copy having been kept aside.
        std::string error;
    };
    /// Reads "atomicActionsLog.xml" in the data folder's "data" folder: the current copy, else
    /// the old one. A missing file yields a new one with three empty lists.
    static Read LoadFromPersistentData();
    /// Drops every AtomicTime record (in memory too) and writes the whole log through the
    /// checked temp-and-rename file, the previous copy becoming the old one.
    static void SaveCurrentIncendents(AtomicActionsLog* log);
    /// Deletes the file and its copies.
    static void DeleteCurrentLog();
};

} // namespace Verdane::Incendent
