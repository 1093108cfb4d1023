/*
 * Packs values of 0 to 1 into bytes, with byte 0 reserved for cells not yet tested. An access
 * clamps its indices, picks the tile through tileIndex, then the cell inside the tile by
 * remainder. Reading never makes a tile; only set() does.
 */
#include "environment/GrassVisibilityGrid.h"

#include <algorithm>
#include <cmath>

GrassVisibilityGrid::GrassVisibilityGrid(int lengthX, int lengthZ)
    : m_lengthX(std::clamp(lengthX, 1, kMaxCells)), m_lengthZ(std::clamp(lengthZ, 1, kMaxCells)),
      m_tilesX((m_lengthX + kTile - 1) / kTile) {
    // Tile counts round up so a partly used last tile still exists: 130 cells need (130 + 63) / 64
    // = 3 tiles.
    m_tiles.resize(std::size_t(m_tilesX) * std::size_t((m_lengthZ + kTile - 1) / kTile));
}

std::size_t GrassVisibilityGrid::tileIndex(int i, int k) const {
    return std::size_t(k / kTile) * std::size_t(m_tilesX) + std::size_t(i / kTile);
}

std::optional<float> GrassVisibilityGrid::get(int i, int k) const {
    i = std::clamp(i, 0, m_lengthX - 1);
    k = std::clamp(k, 0, m_lengthZ - 1);
    const Tile* tile = m_tiles[tileIndex(i, k)].get();
    if (!tile) return std::nullopt;
    const std::uint8_t b = (*tile)[std::size_t(k % kTile) * kTile + std::size_t(i % kTile)];
    if (b == 0) return std::nullopt;
    // Undoes the shift by one made in set(): byte 1 reads as 0, 128 as 0.5 and 255 as 1.
    return float(b - 1) / 254.0f;
}

void GrassVisibilityGrid::set(int i, int k, float value) {
    i = std::clamp(i, 0, m_lengthX - 1);
    k = std::clamp(k, 0, m_lengthZ - 1);
    auto& tile = m_tiles[tileIndex(i, k)];
    if (!tile) tile = std::make_unique<Tile>(Tile{});
    // A value of 0 becomes 0.1, is stored as byte 1 + 25 = 26 and reads back as about 0.098.
    const float stored = value > 0 ? std::min(value, 1.0f) : 0.1f; // NaN lands on 0.1 too
    (*tile)[std::size_t(k % kTile) * kTile + std::size_t(i % kTile)] =
        std::uint8_t(1 + std::lround(stored * 254.0f));
}

std::size_t GrassVisibilityGrid::tilesMade() const {
    return std::size_t(std::count_if(m_tiles.begin(), m_tiles.end(), [](const auto& t) { return t != nullptr; }));
}

std::size_t GrassVisibilityGrid::memoryBytes() const {
    return sizeof(*this) + m_tiles.capacity() * sizeof(m_tiles[0]) + tilesMade() * sizeof(Tile);
}
