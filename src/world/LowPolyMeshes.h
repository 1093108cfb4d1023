#pragma once

#include <cstdint>
#include <memory>

namespace engine {
class Mesh;
}

/// Flat-shaded meshes for the world's resources: every face shows its own facet, so a few
/// triangles read as carved stone, cut crystal or a stylised crown. Each is centred on the Y axis
/// and stands on y = 0 within a unit box (x and z from -0.5 to 0.5, y from 0 to 1).
namespace LowPolyMeshes {

/// A cone of `segments` sides: a fir tree's layer, a sand pile.
std::shared_ptr<engine::Mesh> cone(int segments);
/// A lumpy faceted boulder; the seed picks its lumps, so two seeds give two different stones.
std::shared_ptr<engine::Mesh> rock(std::uint32_t seed);
/// A six-sided crystal with a pointed top.
std::shared_ptr<engine::Mesh> crystal();

} // namespace LowPolyMeshes
