#pragma once

#include <array>

/// The chunked terrain's mesh settings. A chunk of size c has c + 5 vertices a line: the c + 1
/// of the mesh, a full-resolution edge row on each side and a one-vertex border outside it for
/// the normals. Coarser levels skip 2 × level vertices, so c must be a whole multiple of every
/// skip (1, 2, 4, 6, 8), i.e. of 24; the supported sizes are those multiples up to 240.
struct MeshSettings {
    static constexpr int numSupportedLODs = 5;
    static constexpr std::array<int, 10> supportedChunkSizes{24, 48, 72, 96, 120, 144, 168, 192, 216, 240};

    float meshScale = 50;
    int chunkSize = 240; ///< one of supportedChunkSizes

    static bool IsSupportedChunkSize(int size) {
        for (int s : supportedChunkSizes)
            if (s == size) return true;
        return false;
    }
    /// The skip of a level of detail: 1 at level 0, 2 × level above.
    static int SkipOf(int lod) { return lod == 0 ? 1 : lod * 2; }

    int numVertsPerLine() const { return chunkSize + 5; }
    float meshWorldSize() const { return float(numVertsPerLine() - 3) * meshScale; }
};
