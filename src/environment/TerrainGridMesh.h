#pragma once

#include <memory>

namespace engine {
class Mesh;
}

/// The flat grids the vertex-fetch shaders lift onto the height map, made in the grid's own
/// space (y = 0) with bounds that never let the renderer cull them.
namespace TerrainGridMesh {

/// Square rings around the centre, each `quadsAcross` quads wide at twice the spacing of the one
/// inside it (the first is a full square of `spacing`). Vertices on a ring's outer edge that lie
/// between two vertices of the next ring carry, in their colour, the step to those neighbours
/// (x, z) and a 1 in alpha: the shader puts them on the line between the neighbours, so the rings
/// meet without cracks. quadsAcross must be a multiple of 4.
std::shared_ptr<engine::Mesh> Rings(float spacing, int quadsAcross, int rings);

/// One grass patch of `size` × `size` around its centre: tufts of three single-triangle blades
/// on a jittered lattice of `tuftSpacing`. Every vertex of a blade holds the blade's root as its
/// position, (turn, width, height) as its normal and (side −1..1, 0 at the root and 1 at the
/// tip) as its uv, so the shader builds the blade where the ground is.
std::shared_ptr<engine::Mesh> GrassPatch(float size, float tuftSpacing, float maxHeight);

} // namespace TerrainGridMesh
