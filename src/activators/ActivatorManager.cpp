/*
 * Keeps the live activators and the saved records of the slot, and brings the two together
 * whichever arrives first. A slot load hands records to the activators already registered, and
 * later ones get theirs on registering. Records are matched by activator id and current island
 * together, so one id can have separate progress on two islands.
 */
#include "activators/ActivatorManager.h"

#include "activators/Activator.h"

#include "base/CurrentIsland.h"
#include "base/SaveLoad.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

#include <algorithm>

ActivatorManager& ActivatorManager::Instance() {
    static ActivatorManager manager;
    return manager;
}

void ActivatorManager::Register(Activator& act) {
    if (std::find(activatorsAliveList.begin(), activatorsAliveList.end(), &act) != activatorsAliveList.end())
        return;
    activatorsAliveList.push_back(&act);
    // An activator that comes up after the slot was loaded (a later scene object) takes its
    // record now rather than waiting for a load that has passed.
    if (activatorsSaveList) act.Load(find(act.uniqueId));
}

void ActivatorManager::Unregister(Activator& act) {
    std::erase(activatorsAliveList, &act);
}

// The records stay, so activators registered afterwards still load from them.
void ActivatorManager::Clear() {
    activatorsAliveList.clear();
}

void ActivatorManager::Load(const std::vector<Save>* saves) {
    newGame = saves == nullptr;
    // Replaced before the loop because find reads it. A new game stores an empty list rather than
    // none, so later registrations still load, with a null record.
    activatorsSaveList = saves ? *saves : std::vector<Save>{};
    // A copy: an activator's load may change the alive list (a switch hiding its own object).
    const std::vector<Activator*> alive = activatorsAliveList;
    for (Activator* act : alive) act->Load(find(act->uniqueId));
}

// Never creates a record, unlike GetMySave. The pointer goes stale once the list grows or is
// replaced.
const ActivatorManager::Save* ActivatorManager::find(std::int32_t id) const {
    if (!activatorsSaveList) return nullptr;
    const std::int16_t island = CurrentIsland::Id();
    for (const Save& s : *activatorsSaveList)
        if (s.id == id && s.island == island) return &s;
    return nullptr;
}

// The reference lasts only until the list next changes, as a new record may move the others.
ActivatorManager::Save& ActivatorManager::GetMySave(const Activator& act) {
    std::vector<Save>& list = GetSaveList();
    const std::int16_t island = CurrentIsland::Id();
    for (Save& s : list)
        if (s.id == act.uniqueId && s.island == island) return s;
    Save made;
    made.id = act.uniqueId;
    made.island = island;
    list.push_back(made);
    return list.back();
}

// Only the record goes: the activator keeps its live state, and its next save() makes a fresh
// record.
void ActivatorManager::ClearSave(const Activator& act) {
    const std::int16_t island = CurrentIsland::Id();
    std::erase_if(GetSaveList(), [&](const Save& s) { return s.id == act.uniqueId && s.island == island; });
}

// Creating the list also changes Register, which loads an activator as soon as a list exists, even
// an empty one.
std::vector<ActivatorManager::Save>& ActivatorManager::GetSaveList() {
    if (!activatorsSaveList) activatorsSaveList.emplace();
    return *activatorsSaveList;
}

void ActivatorManager::FillSave(SaveLoad& record) const {
    record.activators = activatorsSaveList;
}

void ActivatorManager::Load(const SaveLoad& record) {
    Load(record.activators ? &*record.activators : nullptr);
}

std::vector<ActivatorMapMark> ActivatorManager::MapMarks() const {
    std::vector<ActivatorMapMark> marks;
    for (const Activator* act : activatorsAliveList) {
        if (act->mapIcon.empty()) continue;
        // Looks up with find so that drawing marks does not add records for activators that have
        // none.
        const Save* s = find(act->uniqueId);
        if (!s || !s->mark) continue;
        const glm::vec3 p = act->transform().position();
        marks.push_back({p.x, p.y, p.z, act->mapIcon});
    }
    return marks;
}
