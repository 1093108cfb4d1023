/*
 * Builds an island's visible ground and its collider from baked files, and draws the map picture
 * from the same data. Build makes the sea first, then decodes the heights, generates the terrain
 * mesh and hangs a height-field collider under it; mesh and collider use the same scales, so what
 * is seen and what is touched agree. A missing colour map costs only the colours, while missing
 * heights stop Build after the sea. Minimap does not depend on Build having run.
 */
#include "world/IslandGround.h"

#include "world/IslandDescription.h"

#include "environment/FloatGrid.h"
#include "environment/TerrainMesh.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <memory>
#include <string>

namespace IslandGround {

namespace {

// Gives null silently when no colour map is named, and with a warning when the file is absent or
// not 4 bytes per vertex. Build then paints the ground one flat green.
std::shared_ptr<const engine::Texture> colourMap(engine::Engine& e, const IslandDescription& d,
                                                 std::string_view folder) {
    if (d.colourmapFile.empty()) return nullptr;
    auto bytes = e.assets().text(std::string(folder) + "/" + d.colourmapFile);
    const std::size_t size = std::size_t(d.resolution) * std::size_t(d.resolution) * 4;
    if (!bytes || bytes->size() != size) {
        engine::Log::warning("The colour map of {} is missing or of the wrong size", d.sceneName);
        return nullptr;
    }
    engine::Image image;
    image.width = image.height = d.resolution;
    image.rgba.assign(bytes->begin(), bytes->end());
    auto t = std::make_shared<engine::Texture>(std::move(image), d.sceneName + " colour");
    // Clamping stops filtering at one edge of the terrain from blending in colours from the
    // opposite edge.
    t->setWrap(engine::TextureWrap::Clamp);
    return t;
}

} // namespace

engine::GameObject* Build(engine::Engine& e, const IslandDescription& d, std::string_view folder) {
    engine::GameObject* sea = e.createObject("Sea");
    sea->addComponent<engine::MeshFilter>(engine::PrimitiveMeshes::plane(d.meshScale * 8, 8));
    auto water = engine::Material::create("Standard", "Sea");
    water->setColor({0.12f, 0.38f, 0.55f, 1});
    sea->addComponent<engine::MeshRenderer>(water);
    sea->transform().setPosition({0, d.seaLevel, 0});

    auto bytes = e.assets().text(std::string(folder) + "/" + d.heightsFile);
    std::optional<std::vector<float>> heights = bytes ? d.ReadHeights(*bytes) : std::nullopt;
    if (!heights) {
        engine::Log::error("The heights of {} are missing or unusable", d.sceneName);
        return nullptr;
    }
    FloatGrid grid;
    grid.width = grid.height = d.resolution;
    // Copied, not moved, because the collider below still needs the samples.
    grid.values = *heights;
    TerrainMeshData data = TerrainMesh::GenerateMesh(grid, d.meshScale, d.elevationScale);

    engine::GameObject* terrain = e.createObject("Terrain");
    terrain->setTag("Map");
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->setName(d.sceneName + " terrain");
    mesh->setVertices(std::move(data.positions));
    mesh->setNormals(std::move(data.normals));
    mesh->setUv(std::move(data.uv));
    mesh->setTriangles(std::move(data.indices));
    terrain->addComponent<engine::MeshFilter>(mesh);
    auto ground = engine::Material::create("Standard", "Ground");
    if (auto map = colourMap(e, d, folder))
        ground->setMainTexture(map);
    else
        ground->setColor({0.42f, 0.6f, 0.3f, 1});
    terrain->addComponent<engine::MeshRenderer>(ground);

    // The collider's grid starts at its object, so that object sits at the terrain's corner.
    engine::GameObject* body = e.createObject("MapCollider", &terrain->transform());
    body->setTag("Map");
    // The terrain runs from -meshScale to +meshScale on x and z, so this is its lowest corner.
    body->transform().setLocalPosition({-d.meshScale, 0, -d.meshScale});
    std::vector<float> lifted = std::move(*heights);
    // The file's samples are unscaled. GenerateMesh is given the elevation scale as an argument,
    // but the collider takes finished heights, so they are multiplied here.
    for (float& h : lifted)
        h *= d.elevationScale;
    auto* field = body->addComponent<engine::HeightFieldCollider>();
    // The samples span 2 * meshScale with one gap fewer than there are samples: a mesh scale of
    // 100 with 201 samples gives cells of 1 unit.
    const float cell = 2 * d.meshScale / float(d.resolution - 1);
    field->setHeights(d.resolution, d.resolution, std::move(lifted), {cell, cell});
    field->setStatic(true);
    return terrain;
}

engine::SpriteRef Minimap(engine::Engine& e, const IslandDescription& d, std::string_view folder) {
    auto colours =
        d.colourmapFile.empty() ? nullptr : e.assets().text(std::string(folder) + "/" + d.colourmapFile);
    auto bytes = d.heightsFile.empty() ? nullptr : e.assets().text(std::string(folder) + "/" + d.heightsFile);
    std::optional<std::vector<float>> heights = bytes ? d.ReadHeights(*bytes) : std::nullopt;
    const int r = d.resolution;
    // Both files are required, and the colours must match the grid exactly, because the loop below
    // indexes both arrays with the same vertex number.
    if (!colours || !heights || r < 2 || colours->size() != std::size_t(r) * std::size_t(r) * 4)
        return nullptr;
    // At most 256 pixels a side is plenty for a window a few hundred units wide.
    const int side = std::min(r, 256);
    auto image = std::make_shared<engine::Image>();
    image->width = image->height = side;
    image->rgba.resize(std::size_t(side) * std::size_t(side) * 4);
    const unsigned char sea[4] = {31, 97, 140, 255};
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col) {
            // The picture's top row is the world's smallest z; its left column the largest x.
            const int y = row * (r - 1) / std::max(side - 1, 1);
            // Integer scaling reaches both edges: with r = 1025 and side = 256, column 0 reads x =
            // 1024 and column 255 reads x = 0. Pixels in between take the vertex at the
            // rounded-down position, without blending.
            const int x = (side - 1 - col) * (r - 1) / std::max(side - 1, 1);
            const std::size_t from = (std::size_t(y) * std::size_t(r) + std::size_t(x));
            unsigned char* to = &image->rgba[(std::size_t(row) * std::size_t(side) + std::size_t(col)) * 4];
            // Lifted first, because the sea level is a world height. Ground exactly at sea level
            // still counts as land.
            const bool underSea = (*heights)[from] * d.elevationScale < d.seaLevel;
            for (int k = 0; k < 4; ++k)
                to[k] = underSea ? sea[k] : static_cast<unsigned char>((*colours)[from * 4 + std::size_t(k)]);
            // The picture is opaque whatever alpha the colour map holds.
            to[3] = 255;
        }
    return engine::Sprite::fromImage(d.sceneName + " map", image);
}

} // namespace IslandGround
