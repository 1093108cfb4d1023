/*
 * Keeps the list of used-up resources on disk and hands the game one shared copy of it.
 * ParseObjects fetches the list at the first request and holds it from then on. Loading parses and
 * range-checks a copy's text before accepting it, and starts from an empty list when no copy
 * passes. Saving goes through one function, which the MemoryOnly flag turns off.
 */
#include "world/DespawnedResCollection.h"

#include "base/LoadSaveHelper.h"

#include "core/ParseObjects.h"

#include "engine/app/Engine.h"
#include "engine/files/BackedUpFile.h"
#include "engine/log/Log.h"
#include "engine/xml/XmlReader.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace {

std::optional<DespawnedResCollection> parse(std::string_view text) {
    auto r = engine::xml::read<DespawnedResCollection>(text, DespawnedResCollection::kRoot,
                                                       DespawnedResCollection::kFile);
    if (!r) {
        engine::Log::error("despawned resources: {}", r.error().describe());
        return std::nullopt;
    }
    if (!DespawnedResCollection::Valid(r.value())) {
        engine::Log::error("despawned resources: a copy holds records out of range; it is not used");
        return std::nullopt;
    }
    return std::move(r.value());
}

} // namespace

bool DespawnedResCollection::Valid(const DespawnedResCollection& record) {
    if (record.DespawnResource.size() > kMaxRecords) return false;
    // One bad record refuses the whole copy. Zero is allowed in all three fields; island 32767
    // still passes and 32768 does not.
    for (const ResourceDespawed& r : record.DespawnResource)
        if (r.id < 0 || r.time < 0 || r.island < 0 || r.island > INT16_MAX) return false;
    return true;
}

DespawnedResCollection DespawnedResCollection::LoadFromPersistentData() {
    const engine::BackupPaths paths = Verdane::LoadSaveHelper::pathsFor(kFile);
    std::error_code ec;
    std::filesystem::create_directories(paths.current.parent_path(), ec);

    std::optional<DespawnedResCollection> parsed;
    // The check keeps what it parsed, so the accepted copy need not be parsed a second time.
    auto check = [&](std::string_view text) {
        parsed = parse(text);
        return parsed.has_value();
    };
    const engine::BackedUpRead found = engine::readWithBackup(paths, check, kMaxBytes);
    if (found.source != engine::BackedUpRead::Source::None && parsed) return std::move(*parsed);

    // Neither copy reads: what exists is kept aside, never written over, and the game goes on
    // from an empty list.
    for (const auto& file : {paths.current, paths.backup}) {
        if (!std::filesystem::exists(file, ec)) continue;
        const std::filesystem::path aside = engine::asideName(paths.unreadable);
        if (engine::keepAside(file, paths.unreadable))
            engine::Log::error("despawned resources: {} does not read; kept as {}", file.filename().string(),
                               aside.filename().string());
    }
    DespawnedResCollection fresh;
    // A current file that still exists here could not be moved, so this path returns before the
    // save below, which would write over it.
    if (std::filesystem::exists(paths.current, ec)) {
        engine::Log::error("despawned resources: the unreadable file stays in place; this run keeps its "
                           "records in memory only");
        fresh.MemoryOnly = true;
        return fresh;
    }
    SaveCurrentUserDespawnedRes(fresh);
    return fresh;
}

void DespawnedResCollection::SaveCurrentUserDespawnedRes(const DespawnedResCollection& record) {
    if (record.MemoryOnly) return;
    // The saver serialises the record here, on the caller's thread: the writer never sees the
    // list while the game appends to it.
    Verdane::LoadSaveHelper::SaveWithBackup(kRoot, record, kFile);
}

void DespawnedResCollection::DeleteCurrentDespawned() {
    const engine::BackupPaths paths = Verdane::LoadSaveHelper::pathsFor(kFile);
    // The backup has to go as well, or the next load would bring the old list back from it. Errors
    // land in ec, so a missing current file does not stop the second removal.
    std::error_code ec;
    std::filesystem::remove(paths.current, ec);
    std::filesystem::remove(paths.backup, ec);
}

DespawnedResCollection& ParseObjects::DespawnedResources() {
    // The first request settles where the list comes from; later ones return the same object
    // without looking at the engine or the disk again.
    if (!m_despawnedRes) {
        // Without a running game there is no data folder of the player's to read or write.
        DespawnedResCollection none;
        none.MemoryOnly = true;
        m_despawnedRes = std::make_shared<DespawnedResCollection>(
            engine::Engine::current() ? DespawnedResCollection::LoadFromPersistentData() : none);
    }
    return *m_despawnedRes;
}

// The copy takes the value's MemoryOnly flag along, so a memory-only list replaces the held one
// without being written. A reference taken earlier from the getter does not see the new list.
void ParseObjects::DespawnedResources(const DespawnedResCollection& value) {
    m_despawnedRes = std::make_shared<DespawnedResCollection>(value);
    DespawnedResCollection::SaveCurrentUserDespawnedRes(*m_despawnedRes);
}
