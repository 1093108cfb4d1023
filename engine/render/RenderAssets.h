#pragma once

#include <memory>
#include <string_view>

namespace engine {

class Assets;
class Material;
class Mesh;

/// Materials and meshes from shipped content by path.
///
/// A material is a small XML document: <material shader="Standard" color="r g b a"
/// texture="picture path"/>; every attribute is optional. A mesh is a Wavefront OBJ text of
/// positions, texture coordinates, normals and faces (polygons are split into fans). A missing
/// or malformed asset, or one that names a vertex it does not have, is reported as absent.
namespace RenderAssets {

std::shared_ptr<Material> material(Assets& assets, std::string_view path);
std::shared_ptr<Mesh> mesh(Assets& assets, std::string_view path);

} // namespace RenderAssets
} // namespace engine
