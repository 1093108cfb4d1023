/*
 * Keeps the pet resurrection timers in one list per save slot, stored as an XML file with a
 * backup. Loading parses and normalises the file or falls back to an empty collection, and
 * ParseObjects caches the result as one shared object.
 */
#include "creatures/PetResurrectionTimersCollection.h"

#include "core/ParseObjects.h"
#include "base/LoadSaveHelper.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/xml/XmlReader.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

// Grows the list on demand: asking for slot 2 of an empty collection makes three entries. The
// pointer leads into the container, so a later call that grows it can leave the pointer dangling.
PetResurrectionTimersCollection::Slot* PetResurrectionTimersCollection::SlotList(int slot) {
    if (slot < 0 || std::size_t(slot) >= kSlots) return nullptr;
    if (!Timers) Timers.emplace();
    if (Timers->size() <= std::size_t(slot)) Timers->resize(std::size_t(slot) + 1);
    return &(*Timers)[std::size_t(slot)];
}

// Being const, this cannot grow the list, so null means either a slot out of range or one not
// created yet.
const PetResurrectionTimersCollection::Slot* PetResurrectionTimersCollection::SlotList(int slot) const {
    if (slot < 0 || std::size_t(slot) >= kSlots || !Timers || Timers->size() <= std::size_t(slot))
        return nullptr;
    return &(*Timers)[std::size_t(slot)];
}

void PetResurrectionTimersCollection::Normalise() {
    if (!Timers) Timers.emplace();
    if (Timers->size() < kSlots) Timers->resize(kSlots);
    for (Slot& list : *Timers) {
        std::set<std::string> seen;
        // Insertion fails for a name already seen, so one timer per creature stays in each slot:
        // A, B, A becomes A, B.
        std::erase_if(list, [&](const PetRessurectionTimer& t) { return !seen.insert(t.DinoName).second; });
    }
}

engine::BackupPaths PetResurrectionTimersCollection::Paths() {
    return Verdane::LoadSaveHelper::pathsFor(kName);
}

PetResurrectionTimersCollection PetResurrectionTimersCollection::NewTestCollections() {
    PetResurrectionTimersCollection c;
    c.Normalise();
    return c;
}

PetResurrectionTimersCollection PetResurrectionTimersCollection::LoadFromPersistentData() {
    const engine::BackupPaths paths = Paths();
    std::optional<PetResurrectionTimersCollection> parsed;
    // Parsing doubles as the acceptance test: text that fails is logged and refused, and text that
    // passes is left in parsed for use below.
    auto keep = [&](std::string_view text) {
        auto r = engine::xml::read<PetResurrectionTimersCollection>(text, xmlType, "data/petResTimers.xml",
                                                                    kMaxBytes);
        if (!r) {
            engine::Log::warning("pet timers: {}", r.error().describe());
            return false;
        }
        parsed = std::move(r.value());
        return true;
    };
    const auto found = engine::readWithBackup(paths, keep, kMaxBytes);
    if (found.source != engine::BackedUpRead::Source::None && parsed) {
        parsed->Normalise();
        return std::move(*parsed);
    }
    PetResurrectionTimersCollection fresh = NewTestCollections();
    // A first run writes its empty file; damaged copies stay where they are until the next save
    // sets the current one aside.
    std::error_code ec;
    // Either file existing, even a damaged one, prevents this write. The error code overload keeps
    // a failed check from throwing.
    if (!std::filesystem::exists(paths.current, ec) && !std::filesystem::exists(paths.backup, ec))
        SaveTimers(fresh);
    return fresh;
}

void PetResurrectionTimersCollection::SaveTimers(const PetResurrectionTimersCollection& collection) {
    Verdane::LoadSaveHelper::SaveWithBackup(xmlType, collection, kName);
}

void PetResurrectionTimersCollection::DeleteCurrentTimers() {
    const auto p = Paths();
    std::error_code ec;
    std::filesystem::remove(p.current, ec);
    // The backup goes as well, since one left behind could be read in place of the missing file.
    std::filesystem::remove(p.backup, ec);
}

// The first call fills the cache and later calls share it. With no engine running, the disk is not
// touched and an empty collection is used.
std::shared_ptr<PetResurrectionTimersCollection> ParseObjects::TimerResPetCollection() {
    if (!m_petTimers)
        m_petTimers = std::make_shared<PetResurrectionTimersCollection>(
            engine::Engine::current() ? PetResurrectionTimersCollection::LoadFromPersistentData()
                                      : PetResurrectionTimersCollection::NewTestCollections());
    return m_petTimers;
}

void ParseObjects::TimerResPetCollection(std::shared_ptr<PetResurrectionTimersCollection> value) {
    m_petTimers = std::move(value);
    // Passing null only clears the cache, so nothing is saved and the next read builds the
    // collection again.
    if (m_petTimers && engine::Engine::current()) PetResurrectionTimersCollection::SaveTimers(*m_petTimers);
}
