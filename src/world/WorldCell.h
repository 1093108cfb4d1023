#pragma once

#include "world/WorldCellFile.h"

#include "base/ObjectCell.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

#include <vector>

class UniqueObject;

/// One square of an island's baked objects as it streams: its content, which of its three kinds
/// are loaded, and the live copies of each. The streamer owns the cells.
class WorldCell final : public ObjectCell {
public:
    WorldCellInfo info;
    bool staticIsLoad = false;
    bool uniqueIsLoad = false;
    bool animalIsLoad = false;
    engine::Ref<engine::GameObject> parent;       ///< of its unique objects
    engine::Ref<engine::GameObject> staticParent; ///< of its scenery
    engine::Ref<engine::GameObject> animalParent; ///< of its creatures
    float curDist = 0;                            ///< squared ground distance to the target at the last check
    std::vector<engine::Ref<engine::GameObject>> staticObjectChild;
    /// The live unique objects and creatures; the cell's load and unload reports carry these
    /// lists themselves.
    std::vector<UniqueObject*> uniqueObjectChild;
    std::vector<UniqueObject*> animalObjectChild;

    /// One kind loaded anew (unloading what was there first); the unique and creature loads
    /// report the loaded list.
    void LoadWorldStatic();
    void LoadWorldUnique();
    void LoadWorldAnimal(bool editor = false);
    /// Make the copies of one kind from the pool; each gives how many were placed. A template
    /// the pool cannot make is left out.
    int LoadStatic();
    int LoadUnique();
    int LoadAnimal(bool editor);
    /// An object made at run time joins the cell's unique objects.
    void InsertDynamicUnique(UniqueObject* obj) override;
    /// Unload one kind: scenery and unique objects go back to the pool (dynamic ones are
    /// destroyed), creatures are destroyed. The unique and creature unloads report the list
    /// before they empty it.
    void UnloadStatic();
    void UnloadUnique();
    void UnloadAnimal();

    /// Forgets every live object without touching it (the scene is going away).
    void Detach();

private:
    // Places the unique objects or the creatures of the cell and lists them.
    int loadUniqueKind(const std::vector<WorldUniqueObjectTemplate>& templates, engine::GameObject* under,
                       bool edit, std::vector<UniqueObject*>& list,
                       std::vector<engine::Ref<UniqueObject>>& live);

    // Handles beside the raw lists the reports carry, so an object destroyed by someone else
    // is never touched.
    std::vector<engine::Ref<UniqueObject>> m_uniqueLive;
    std::vector<engine::Ref<UniqueObject>> m_animalLive;
};
