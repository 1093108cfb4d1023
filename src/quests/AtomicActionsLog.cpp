/*
 * Reads, repairs, numbers and writes the per-slot action log, with a backup copy to fall back on.
 * Loading parses whichever copy is readable and normalizes it, so later code can rely on one list
 * and one counter per slot, no null entries and a number on each record. Append extends a slot
 * from its counter, and saving normalizes again before writing.
 */
#include "quests/AtomicActionsLog.h"

#include "base/LoadSaveHelper.h"

#include "engine/files/BackedUpFile.h"
#include "engine/log/Log.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace Verdane::Incendent {

// The size limit keeps the integer conversion in range, so larger, infinite or NaN amounts take
// the %g form: 1000000000 prints as "1e+09".
std::string detail::amountText(float amount) {
    char buf[32];
    if (std::floor(amount) == amount && std::fabs(amount) < 1e9f)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(amount));
    else
        std::snprintf(buf, sizeof buf, "%g", double(amount));
    return buf;
}

void AtomicActionsLog::Normalize() {
    AtomicActionsSlot.resize(kSlots);
    // Slots without a stored counter start at 0, and entries beyond kSlots are cut off in both
    // lists.
    NextRecord.resize(kSlots, 0);
    for (std::size_t s = 0; s < AtomicActionsSlot.size(); ++s) {
        Slot& slot = AtomicActionsSlot[s];
        // A nil entry in the file reads as an empty record; it describes nothing.
        slot.erase(std::remove(slot.begin(), slot.end(), nullptr), slot.end());
        // The oldest records stand first, so the excess is cut from the front: three over the
        // limit drops the first three.
        if (slot.size() > kMaxRecordsPerSlot)
            slot.erase(slot.begin(), slot.begin() + std::ptrdiff_t(slot.size() - kMaxRecordsPerSlot));
        // Records of an older file carry no number: they are the oldest, numbered in order.
        long long next = std::max(NextRecord[s], 0LL);
        // The counter must lie above any number in use. A stored counter of 3 with records
        // numbered 4 and 7 gives 8, which the first unnumbered record then takes.
        for (const auto& a : slot)
            if (a->Number) next = std::max(next, *a->Number + 1);
        for (auto& a : slot)
            if (!a->Number) a->Number = next++;
        NextRecord[s] = next;
    }
}

void AtomicActionsLog::Append(int slot, std::unique_ptr<AtomicAction> record) {
    if (!record || slot < 0 || slot >= kSlots) return;
    Slot& list = AtomicActionsSlot[std::size_t(slot)];
    if (list.size() >= kMaxRecordsPerSlot) list.erase(list.begin());
    // Numbers are never handed back: with the counter at 12 the record becomes 12 and the next one
    // 13, even if the oldest was just dropped.
    record->Number = NextRecord[std::size_t(slot)]++;
    list.push_back(std::move(record));
}

AtomicActionsLog::Read AtomicActionsLog::LoadFromPersistentData() {
    const engine::BackupPaths paths = LoadSaveHelper::pathsFor(kFileName);
    std::error_code ec;
    std::filesystem::create_directories(paths.current.parent_path(), ec);
    Read out;
    std::optional<AtomicActionsLog> parsed;
    std::string firstError;
    // Returning false rejects a copy as unreadable. Only the first error is kept, since a later
    // failure would hide the original cause.
    auto keep = [&](std::string_view text) {
        auto r = engine::xml::read<AtomicActionsLog>(text, xmlType, paths.current.filename().string(),
                                                     kMaxFileBytes);
        if (!r) {
            if (firstError.empty()) firstError = r.error().describe();
            return false;
        }
        parsed = std::move(r.value());
        return true;
    };
    // Tells a first run, where no file exists, from files that exist but cannot be read; only the
    // latter is an error.
    const bool present =
        std::filesystem::exists(paths.current, ec) || std::filesystem::exists(paths.backup, ec);
    const engine::BackedUpRead found = engine::readWithBackup(paths, keep, kMaxFileBytes);
    if (found.source != engine::BackedUpRead::Source::None && parsed) {
        out.log = std::make_shared<AtomicActionsLog>(std::move(*parsed));
        out.log->Normalize();
        if (found.source == engine::BackedUpRead::Source::Backup)
            engine::Log::warning("action log: the current copy did not read ({}), its old copy did",
                                 firstError);
        return out;
    }
    out.log = std::make_shared<AtomicActionsLog>();
    if (!present) {
        SaveCurrentIncendents(out.log.get());
        return out;
    }
    // Neither copy reads: the current one is kept aside for whoever looks into it, and the game goes
    // on with an empty log, which the next save writes beside it.
    out.error = firstError.empty() ? std::string("the action log cannot be read") : firstError;
    if (std::filesystem::exists(paths.current, ec)) engine::keepAside(paths.current, paths.unreadable);
    engine::Log::error("action log not read: {}; it was kept as {}", out.error, paths.unreadable.string());
    return out;
}

void AtomicActionsLog::SaveCurrentIncendents(AtomicActionsLog* log) {
    if (!log || log->AtomicActionsSlot.empty()) return;
    log->Normalize();
    // AtomicTime records are not kept in the file, and they leave the log in memory too.
    for (Slot& slot : log->AtomicActionsSlot)
        slot.erase(std::remove_if(slot.begin(), slot.end(),
                                  [](const std::unique_ptr<AtomicAction>& a) {
                                      return dynamic_cast<const AtomicTime*>(a.get()) != nullptr;
                                  }),
                   slot.end());
    LoadSaveHelper::SaveWithBackup(xmlType, *log, kFileName);
}

// The log in memory is untouched, so a later save writes the file again. A copy set aside as
// unreadable is not deleted.
void AtomicActionsLog::DeleteCurrentLog() {
    const engine::BackupPaths paths = LoadSaveHelper::pathsFor(kFileName);
    std::error_code ec;
    for (const auto& p : {paths.current, paths.backup, paths.temp})
        std::filesystem::remove(p, ec);
}

} // namespace Verdane::Incendent
