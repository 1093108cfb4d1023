/*
 * Keeps one quest record for the whole process, loaded by Current at first use and then shared by
 * its callers. Loading ends with Normalize, which gives the slot lists the shape that the indexing
 * and Find below rely on. The getters serve whichever slot is current, while additions and
 * clearing ignore a slot out of range. Changes stay in memory until SaveCurrentIncendents writes
 * them.
 */
#include "quests/CurrentIncendentsCollection.h"

#include "quests/QuestSideFile.h"

#include "base/CurrentSlot.h"
#include "base/LoadSaveHelper.h"

#include <algorithm>

namespace Verdane::Incendent {

namespace {
std::unique_ptr<CurrentIncendentsCollection> g_current;
CurrentIncendentsCollection::List g_none;
} // namespace

void CurrentIncendentsCollection::Normalize() {
    for (auto* field : {&Started, &Completed, &Failed}) {
        field->resize(kSlots);
        for (List& list : *field)
            list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    }
}

CurrentIncendentsCollection::List& CurrentIncendentsCollection::slotList(std::vector<List>& field) {
    const int slot = CurrentSlot::Get();
    if (slot < 0 || slot >= kSlots || std::size_t(slot) >= field.size()) {
        // The fallback list is shared, so it is emptied at each request to keep anything a caller
        // added from showing up later.
        g_none.clear();
        return g_none;
    }
    return field[std::size_t(slot)];
}

CurrentIncendentsCollection::List& CurrentIncendentsCollection::GetStarted() { return slotList(Started); }
CurrentIncendentsCollection::List& CurrentIncendentsCollection::GetCompleted() { return slotList(Completed); }
CurrentIncendentsCollection::List& CurrentIncendentsCollection::GetFailed() { return slotList(Failed); }

void CurrentIncendentsCollection::AddStartedIncident(std::shared_ptr<Incendent> incident) {
    AddStartedIncident(CurrentSlot::Get(), std::move(incident));
}

void CurrentIncendentsCollection::AddStartedIncident(int slot, std::shared_ptr<Incendent> incident) {
    // The slot is checked against kSlots, not the vector's size, so Normalize must have run on
    // this object before.
    if (slot < 0 || slot >= kSlots || !incident) return;
    Started[std::size_t(slot)].push_back(std::move(incident));
}

void CurrentIncendentsCollection::AddCompletedIncident(int slot, std::shared_ptr<Incendent> incident) {
    if (slot < 0 || slot >= kSlots || !incident) return;
    Completed[std::size_t(slot)].push_back(std::move(incident));
}

void CurrentIncendentsCollection::ClearSlot(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    for (auto* field : {&Started, &Completed, &Failed})
        (*field)[std::size_t(slot)].clear();
}

Incendent* CurrentIncendentsCollection::Find(const List& list, std::string_view name) {
    for (const auto& q : list)
        if (q->Name == name) return q.get();
    return nullptr;
}

CurrentIncendentsCollection& CurrentIncendentsCollection::Current() {
    if (!g_current) {
        auto read = ReadQuestSideFile<CurrentIncendentsCollection>(kFileName, xmlType, kMaxFileBytes);
        g_current = std::make_unique<CurrentIncendentsCollection>(
            read.record ? std::move(*read.record) : CurrentIncendentsCollection{});
        g_current->Normalize();
        // Saving comes after g_current is set, since it returns at once without a record. An
        // unreadable file does not lead to a save here.
        if (read.missing) SaveCurrentIncendents();
    }
    return *g_current;
}

void CurrentIncendentsCollection::SaveCurrentIncendents() {
    if (!g_current) return;
    LoadSaveHelper::SaveWithBackup(xmlType, *g_current, kFileName);
}

void CurrentIncendentsCollection::Reset() {
    // Unsaved changes are lost, and references obtained from Current become invalid.
    g_current.reset();
}

// The loaded record stays in memory, so a later save creates the file again unless Reset is
// called. Removal errors are ignored.
void CurrentIncendentsCollection::DeleteCurrentIncendents() {
    const engine::BackupPaths paths = LoadSaveHelper::pathsFor(kFileName);
    std::error_code ec;
    for (const auto& p : {paths.current, paths.backup, paths.temp})
        std::filesystem::remove(p, ec);
}

} // namespace Verdane::Incendent
