#include "world/WorldToCellLoad.h"

#include "world/PullObjects.h"

#include "core/MyGameManager.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scenes/SceneManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Largest grid side: far beyond any island (9300 units are 31 cells of 300), small enough that a
// grid can never take much memory.
constexpr int kMaxGridSide = 1024;

// A grid coordinate as a whole number. Coordinates far outside any grid (or not numbers, as the
// target's cell is on an island without cells) are held to a bound so the arithmetic on them
// stays defined.
int coord(float v) {
    constexpr float kBound = float(1 << 28);
    if (!(v == v)) return 0;
    return int(std::trunc(std::clamp(v, -kBound, kBound)));
}

bool loaded(const WorldCell& c, CellAction action) {
    switch (action) {
    case CellAction::LOAD_STATIC:
        return c.staticIsLoad;
    case CellAction::LOAD_UNIQUE:
        return c.uniqueIsLoad;
    case CellAction::LOAD_ANIMAL:
        return c.animalIsLoad;
    default:
        return true;
    }
}

} // namespace

void WorldToCellLoad::Awake() {
    WorldCellLoader::Install(this);
}

void WorldToCellLoad::OnDestroy() {
    if (&WorldCellLoader::Current() == this) WorldCellLoader::Install(nullptr);
    for (auto& cell : dictResourcesCell)
        cell->Detach();
}

void WorldToCellLoad::Start() {
    // The file is read before the grid is built, so its cells are found by the same-cell
    // re-check too.
    if (dictResourcesCell.empty()) LoadFile();
    BuildGrid();
    UpdateCameraDistance();
    invokeRepeating([this] { tick(); }, 1.0f, 1.0f);
}

std::unique_ptr<WorldCell> WorldToCellLoad::MakeCell(WorldCellInfo info) const {
    auto cell = std::make_unique<WorldCell>();
    cell->info = std::move(info);
    cell->parent = WorldObject;
    cell->staticParent = staticObjects ? staticObjects : WorldObject;
    cell->animalParent = animalObjects ? animalObjects : WorldObject;
    return cell;
}

bool WorldToCellLoad::LoadFile() {
    engine::Log::info("World Load from file");
    std::string path = filePath;
    if (path.empty())
        if (engine::Scene* s = gameObject().scene()) path = "world/" + s->name() + ".ItemsPoint";
    std::shared_ptr<const std::string> bytes = engine().assets().text(path);
    if (!bytes) {
        engine::Log::info("No baked cells at {}", path);
        return false;
    }
    WorldCellFileRead read =
        WorldToCellPointCollection::Parse(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    if (!read.cells) {
        engine::Log::error("The baked cells of {} are refused: {}", path, read.error);
        return false;
    }
    worldPoint = std::move(*read.cells);
    dictResourcesCell.clear();
    dictResourcesCell.reserve(worldPoint.cellInfo.size());
    for (WorldCellInfo& info : worldPoint.cellInfo)
        dictResourcesCell.push_back(MakeCell(std::move(info)));
    worldPoint.cellInfo.clear();
    isInit = true;
    return true;
}

void WorldToCellLoad::BuildGrid() {
    m_grid.clear();
    m_width = m_height = 0;
    if (dictResourcesCell.empty()) return;
    int minX = INT_MAX, minZ = INT_MAX, maxX = INT_MIN, maxZ = INT_MIN;
    for (const auto& c : dictResourcesCell) {
        const int x = coord(c->info.CellPos.x), z = coord(c->info.CellPos.z);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minZ = std::min(minZ, z), maxZ = std::max(maxZ, z);
    }
    // The grid starts at the smallest coordinate (never above 0) and is as large as the island's
    // cells need, up to a bound; cells beyond it are checked only when all cells are.
    m_shiftX = std::min(0, minX);
    m_shiftZ = std::min(0, minZ);
    m_width = std::clamp(maxX - m_shiftX + 1, 1, kMaxGridSide);
    m_height = std::clamp(maxZ - m_shiftZ + 1, 1, kMaxGridSide);
    m_grid.assign(std::size_t(m_width) * std::size_t(m_height), nullptr);
    for (const auto& c : dictResourcesCell) {
        const long ix = long(coord(c->info.CellPos.x)) - m_shiftX,
                   iz = long(coord(c->info.CellPos.z)) - m_shiftZ;
        if (ix < 0 || iz < 0 || ix >= m_width || iz >= m_height) {
            engine::Log::error("Cell ({}, {}) lies outside the cell grid", ix + m_shiftX, iz + m_shiftZ);
            continue;
        }
        m_grid[std::size_t(ix) * std::size_t(m_height) + std::size_t(iz)] = c.get();
    }
}

WorldCell* WorldToCellLoad::CellAt(int x, int z) const {
    const long ix = long(x) - m_shiftX, iz = long(z) - m_shiftZ;
    if (ix < 0 || iz < 0 || ix >= m_width || iz >= m_height) return nullptr;
    return m_grid[std::size_t(ix) * std::size_t(m_height) + std::size_t(iz)];
}

void WorldToCellLoad::UpdateCameraDistance() {
    cameraDistance = float(MyGameManager::cameraDistance());
    distLoad = cameraDistance + 500;
    distDestroy = distLoad * 1.5f;
    const float floor = float(MyGameManager::MinCameraDistance);
    auto squared = [](float d) { return d * d; };
    distLoad_Static = squared(std::max(floor, distLoad * range_Static));
    distDestroy_Static = squared(std::max(floor, distDestroy * range_Static));
    distLoad_Unique = squared(std::max(floor, distLoad * range_Unique));
    distDestroy_Unique = squared(std::max(floor, distDestroy * range_Unique));
    distLoad_Animal = squared(std::max(floor, distLoad * range_Animal));
    distDestroy_Animal = squared(std::max(floor, distDestroy * range_Animal));
    distLoad = squared(distLoad);
    distDestroy = squared(distDestroy);
    UpdateCells(false);
}

void WorldToCellLoad::tick() {
    const engine::GameObject* target = TargetPoint.get();
    if (!target) return;
    const glm::vec3 cell = worldPoint.GetCell(target->transform().position());
    if (cell == TargetPointLastCell) {
        UpdateCells(true);
    } else {
        UpdateCells(false);
        TargetPointLastCell = cell;
    }
}

void WorldToCellLoad::UpdateCells(bool square) {
    if (m_loading) stopRoutine(m_loading);
    m_loading = {};
    IsLoading = false;
    if (const engine::GameObject* target = TargetPoint.get()) TargetPosition = target->transform().position();
    if (square) {
        const int cx = coord(TargetPointLastCell.x), cz = coord(TargetPointLastCell.z);
        // The 5 x 5 are checked again below; loads still waiting for cells beyond them stay
        // queued, or a player who stays in one cell would never get the farther cells in range.
        std::erase_if(ItemToLoad, [&](const LoadingCell& l) {
            const int x = coord(l.cell->info.CellPos.x), z = coord(l.cell->info.CellPos.z);
            return (std::abs(x - cx) <= 2 && std::abs(z - cz) <= 2) || loaded(*l.cell, l.action);
        });
        for (int dx = -2; dx <= 2; ++dx)
            for (int dz = -2; dz <= 2; ++dz)
                if (WorldCell* c = CellAt(cx + dx, cz + dz)) check(*c);
    } else {
        ItemToLoad.clear();
        for (const auto& c : dictResourcesCell)
            check(*c);
    }
    if (ItemToLoad.empty()) return;
    // One sort for the whole pass; the order of equal distances is not kept, as before.
    std::sort(ItemToLoad.begin(), ItemToLoad.end(),
              [](const LoadingCell& a, const LoadingCell& b) { return a.cell->curDist > b.cell->curDist; });
    if (gameObject().activeInHierarchy()) m_loading = startRoutine(loadRoutine());
}

void WorldToCellLoad::check(WorldCell& cell) {
    const float dx = cell.info.RealPos.x - TargetPosition.x;
    const float dz = cell.info.RealPos.z - TargetPosition.z;
    const float d = dx * dx + dz * dz;
    cell.curDist = d;
    if (cell.staticIsLoad && d >= distDestroy_Static)
        cell.UnloadStatic();
    else if (!cell.staticIsLoad && d <= distLoad_Static)
        ItemToLoad.push_back({&cell, CellAction::LOAD_STATIC});
    if (cell.uniqueIsLoad && d >= distDestroy_Unique)
        cell.UnloadUnique();
    else if (!cell.uniqueIsLoad && d <= distLoad_Unique)
        ItemToLoad.push_back({&cell, CellAction::LOAD_UNIQUE});
    if (cell.animalIsLoad && d >= distDestroy_Animal)
        cell.UnloadAnimal();
    else if (!cell.animalIsLoad && d <= distLoad_Animal)
        ItemToLoad.push_back({&cell, CellAction::LOAD_ANIMAL});
}

engine::Routine WorldToCellLoad::loadRoutine() {
    IsLoading = true;
    while (!ItemToLoad.empty()) {
        co_await engine::nextFixedStep();
        const LoadingCell next = ItemToLoad.back();
        switch (next.action) {
        case CellAction::LOAD_STATIC:
            next.cell->LoadWorldStatic();
            break;
        case CellAction::LOAD_UNIQUE:
            next.cell->LoadWorldUnique();
            break;
        case CellAction::LOAD_ANIMAL:
            next.cell->LoadWorldAnimal(false);
            break;
        default:
            break;
        }
        co_await engine::nextFrame();
        ItemToLoad.pop_back();
    }
    IsLoading = false;
    m_loading = {};
}
