/*
 * Turns one cell's baked templates into live copies from the pool and hands them back when the
 * cell unloads. Unique objects and creatures are kept in two parallel lists, raw pointers for the
 * reports and handles that notice destruction, and both must stay in step index for index. A load
 * fills the lists and then reports them; an unload prunes, reports, releases the objects and then
 * empties the lists, so listeners still find them alive.
 */
#include "world/WorldCell.h"

#include "world/PullObjects.h"
#include "base/UniqueObject.h"

#include "core/WorldEvents.h"

namespace {

// Takes a copy of the template from the pool and puts it in place under parent; none when the
// pool cannot make it.
template <class Template> engine::GameObject* place(const Template& t, engine::GameObject* parent) {
    engine::GameObject* copy = PullObjects::Get(t.name);
    if (!copy) return nullptr;
    engine::Transform& tr = copy->transform();
    // The parent is set before the pose, so the baked position and rotation have the last word on
    // where the copy stands.
    tr.setParent(parent ? &parent->transform() : nullptr, false);
    tr.setPosition(t.position);
    tr.setRotation(t.rotation);
    tr.setLocalScale(t.scale);
    return copy;
}

// The unique object of a placed copy, given the template's id and the cell; the copy goes back
// to the pool when its template carries none.
UniqueObject* identify(engine::GameObject* copy, const WorldUniqueObjectTemplate& t, WorldCell* cell) {
    auto* u = copy->getComponent<UniqueObject>();
    if (!u) {
        PullObjects::Return(copy, false);
        return nullptr;
    }
    // Cell and id are filled in before the caller runs Show, so the object already knows both by
    // then.
    u->myCell = cell;
    u->uniqueId = t.uniqueId;
    return u;
}

// Drops the entries whose object someone else destroyed, so a report never carries one.
void prune(std::vector<UniqueObject*>& list, std::vector<engine::Ref<UniqueObject>>& live) {
    // Compacts both lists in place and keeps their order: of three entries with the middle one
    // gone, the third moves to index 1 and both lists end two long.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < live.size(); ++i)
        if (live[i]) {
            live[kept] = live[i];
            list[kept] = list[i];
            ++kept;
        }
    live.resize(kept);
    list.resize(kept);
}

} // namespace

void WorldCell::LoadWorldStatic() {
    if (staticIsLoad) UnloadStatic();
    // The flag tells that a load was done, not that anything was placed; it stays set even if the
    // pool could make nothing.
    staticIsLoad = true;
    LoadStatic();
}

void WorldCell::LoadWorldUnique() {
    if (uniqueIsLoad) UnloadUnique();
    uniqueIsLoad = true;
    LoadUnique();
    // Sent even for an empty list. Objects that joined through InsertDynamicUnique before this
    // load are still listed and go out with it.
    WorldEvents::UpdateWorldCell(&uniqueObjectChild, UniqueObjectType::Unique, true);
}

void WorldCell::LoadWorldAnimal(bool editor) {
    if (animalIsLoad) UnloadAnimal();
    animalIsLoad = true;
    LoadAnimal(editor);
    WorldEvents::UpdateWorldCell(&animalObjectChild, UniqueObjectType::Animal, true);
}

int WorldCell::LoadStatic() {
    int placed = 0;
    for (const WorldStaticObjectTemplate& t : info.staticObjectListTemplate)
        if (engine::GameObject* copy = place(t, staticParent.get())) {
            copy->setActive(true);
            staticObjectChild.emplace_back(copy);
            ++placed;
        }
    return placed;
}

int WorldCell::LoadUnique() {
    // Unique objects are shown with the edit flag clear; creatures pass on the caller's choice.
    return loadUniqueKind(info.uniqueObjectListTemplate, parent.get(), false, uniqueObjectChild,
                          m_uniqueLive);
}

int WorldCell::LoadAnimal(bool editor) {
    return loadUniqueKind(info.animalObjectListTemplate, animalParent.get(), editor, animalObjectChild,
                          m_animalLive);
}

int WorldCell::loadUniqueKind(const std::vector<WorldUniqueObjectTemplate>& templates,
                              engine::GameObject* under, bool edit, std::vector<UniqueObject*>& list,
                              std::vector<engine::Ref<UniqueObject>>& live) {
    // Counts what this call added, which can be less than the list's length when objects had
    // joined earlier.
    int placed = 0;
    for (const WorldUniqueObjectTemplate& t : templates)
        if (engine::GameObject* copy = place(t, under))
            if (UniqueObject* u = identify(copy, t, this)) {
                u->Show(edit);
                list.push_back(u);
                live.emplace_back(u);
                ++placed;
            }
    return placed;
}

// Null is ignored. The object goes into both lists to keep them in step; myCell is not set here
// and no report is sent.
void WorldCell::InsertDynamicUnique(UniqueObject* obj) {
    if (!obj) return;
    uniqueObjectChild.push_back(obj);
    m_uniqueLive.emplace_back(obj);
}

void WorldCell::UnloadStatic() {
    staticIsLoad = false;
    // Copies destroyed elsewhere give a null handle and are skipped.
    for (auto it = staticObjectChild.rbegin(); it != staticObjectChild.rend(); ++it)
        if (engine::GameObject* o = it->get()) PullObjects::Return(o, false);
    staticObjectChild.clear();
}

void WorldCell::UnloadUnique() {
    uniqueIsLoad = false;
    prune(uniqueObjectChild, m_uniqueLive);
    WorldEvents::UpdateWorldCell(&uniqueObjectChild, UniqueObjectType::Unique, false);
    // Walks the handles, not the raw list, because a listener to the report or an earlier step of
    // this loop may have destroyed an object since the prune.
    for (auto it = m_uniqueLive.rbegin(); it != m_uniqueLive.rend(); ++it)
        if (UniqueObject* u = it->get()) {
            u->Hide();
            u->OnCellUnload();
            // Cleared before the copy goes back, so a pooled object does not keep pointing at this
            // cell.
            u->myCell = nullptr;
            PullObjects::Return(&u->gameObject(), u->IsDynamic());
        }
    uniqueObjectChild.clear();
    m_uniqueLive.clear();
}

void WorldCell::UnloadAnimal() {
    animalIsLoad = false;
    prune(animalObjectChild, m_animalLive);
    WorldEvents::UpdateWorldCell(&animalObjectChild, UniqueObjectType::Animal, false);
    for (auto it = m_animalLive.rbegin(); it != m_animalLive.rend(); ++it)
        if (UniqueObject* u = it->get()) {
            // Creatures get the unload notice without the Hide that unique objects receive.
            u->OnCellUnload();
            u->myCell = nullptr;
            // Creatures are never reused: each load makes new ones.
            PullObjects::Return(&u->gameObject(), true);
        }
    animalObjectChild.clear();
    m_animalLive.clear();
}

// Clears the back pointers and nothing else: no report goes out, nothing returns to the pool, and
// the lists and load flags keep their values.
void WorldCell::Detach() {
    for (auto& r : m_uniqueLive)
        if (UniqueObject* u = r.get()) u->myCell = nullptr;
    for (auto& r : m_animalLive)
        if (UniqueObject* u = r.get()) u->myCell = nullptr;
}
