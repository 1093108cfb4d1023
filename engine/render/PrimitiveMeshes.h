#pragma once

#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

/// Meshes for content that has no art, centred on the origin, with normals and uvs, wound
/// clockwise seen from outside (front faces).
class PrimitiveMeshes {
public:
    /// Unit cube (side 1).
    static std::shared_ptr<Mesh> cube();
    /// Sphere of radius 0.5 from latitude and longitude bands (at least 2 and 3).
    static std::shared_ptr<Mesh> sphere(int latitudeBands = 16, int longitudeBands = 24);
    /// Capsule along Y, radius 0.5, total height 2.
    static std::shared_ptr<Mesh> capsule(int segments = 24, int capRings = 8);
    /// Cylinder along Y, radius 0.5, height 2, with caps.
    static std::shared_ptr<Mesh> cylinder(int segments = 24);
    /// Flat square in XZ facing +Y, side `size`, split into cells (at least 1).
    static std::shared_ptr<Mesh> plane(float size = 10, int cells = 10);
    /// Unit quad in XY facing -Z (towards a camera that looks along +Z).
    static std::shared_ptr<Mesh> quad();
    /// Grid of (columns + 1) x (rows + 1) vertices over x, y in [-1, 1] with uv in [0, 1],
    /// row by row, two triangles per cell; for screen-filling effects.
    static std::shared_ptr<Mesh> screenGrid(int columns, int rows);
};

} // namespace engine
