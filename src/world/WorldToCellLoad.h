#pragma once

#include "world/WorldCell.h"
#include "world/WorldCellFile.h"

#include "world/WorldCellLoader.h"

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class CellAction : int {
    LOAD_STATIC = 0,
    DESTROY_STATIC = 1,
    LOAD_UNIQUE = 2,
    DESTROY_UNIQUE = 3,
    LOAD_ANIMAL = 4,
    DESTROY_ANIMAL = 5
};

struct LoadingCell {
    WorldCell* cell = nullptr;
    CellAction action = CellAction::LOAD_STATIC;
};

/// Streams an island's baked cells around a target point. Once a second it works out which
/// cells must load or unload, for each of the three kinds with its own distances; unloads happen
/// at once, loads wait in a queue served one cell and kind per physics step, nearest first.
class WorldToCellLoad : public engine::Component, public WorldCellLoader {
public:
    bool isInit = false;
    engine::Ref<engine::GameObject> WorldObject;   ///< parent of unique objects (and of the rest by default)
    engine::Ref<engine::GameObject> staticObjects; ///< parent of scenery; may be unset
    engine::Ref<engine::GameObject> animalObjects; ///< parent of creatures; may be unset
    engine::Ref<engine::GameObject> TargetPoint;
    /// The island's cells: the scene's own, or read from the baked file at start.
    std::vector<std::unique_ptr<WorldCell>> dictResourcesCell;
    WorldToCellPointCollection worldPoint; ///< the grid's geometry
    /// The baked file's asset path (without ".bytes"); empty: "world/" + the scene's name +
    /// ".ItemsPoint".
    std::string filePath;

    float cameraDistance = 0;
    float distLoad = 750, distDestroy = 875;
    float range_Static = 1, distLoad_Static = 750, distDestroy_Static = 875;
    float range_Unique = 1, distLoad_Unique = 750, distDestroy_Unique = 875;
    float range_Animal = 1, distLoad_Animal = 750, distDestroy_Animal = 875;
    bool IsLoading = false;
    /// Sorted by distance, farthest first: the nearest is taken from the back.
    std::vector<LoadingCell> ItemToLoad;
    glm::vec3 TargetPosition{0};
    glm::vec3 TargetPointLastCell{0};

    /// Re-checks cells: the 5 x 5 around the target's last cell (square), or all of them.
    void UpdateCells(bool square) override;
    /// Distances from the view distance setting, then every cell re-checked.
    void UpdateCameraDistance() override;
    /// Reads the cells from the baked file; false (nothing streams) when it is missing or
    /// unreadable.
    bool LoadFile();
    /// Puts the cells into the grid, sized from their coordinates.
    void BuildGrid();
    /// The cell at grid coordinates (x, z); none outside the grid or for an empty entry.
    WorldCell* CellAt(int x, int z) const;
    int gridWidth() const { return m_width; }
    int gridHeight() const { return m_height; }

    /// A cell of this streamer for the content (parents set from the streamer's).
    std::unique_ptr<WorldCell> MakeCell(WorldCellInfo info) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void tick();
    void check(WorldCell& cell);
    engine::Routine loadRoutine();

    engine::RoutineHandle m_loading;
    int m_shiftX = 0, m_shiftZ = 0;
    int m_width = 0, m_height = 0;
    std::vector<WorldCell*> m_grid; // row by row in x, m_width x m_height
};
