#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

/// The grass patches' ground-test cache: one byte per half cell over the map's extent, kept in
/// square tiles that are made only when a cell in them is first written, so a map the player
/// never crosses costs almost nothing. A stored value reads back within 1/254 of what was put.
class GrassVisibilityGrid {
public:
    static constexpr int kTile = 64;
    /// Neither side may pass this many cells (a map of some 130 km at the default cell size).
    static constexpr int kMaxCells = 1 << 16;

    /// lengthX × lengthZ cells, each side clamped to 1 .. kMaxCells.
    GrassVisibilityGrid(int lengthX, int lengthZ);

    int lengthX() const { return m_lengthX; }
    int lengthZ() const { return m_lengthZ; }

    /// The stored value of a cell (indices clamped to the grid), or none while it is untested.
    std::optional<float> get(int i, int k) const;
    /// Stores a test value; 0 or less (or not a number) is stored as 0.1, so the cell never
    /// reads as untested again; values above 1 are stored as 1.
    void set(int i, int k, float value);

    std::size_t tilesMade() const;
    /// What the grid holds now: the tile table and the tiles made so far.
    std::size_t memoryBytes() const;

private:
    using Tile = std::array<std::uint8_t, std::size_t(kTile) * kTile>;
    std::size_t tileIndex(int i, int k) const;

    int m_lengthX;
    int m_lengthZ;
    int m_tilesX;
    std::vector<std::unique_ptr<Tile>> m_tiles;
};
