/*
 * Sets up a terrain drawn from textures on a grid that follows the camera, with grass patches
 * around it. Build needs the height, splat and normal maps together; if one is unavailable it
 * returns null before creating an object. Otherwise it registers the shaders, creates the grid,
 * hands the maps, scales and levels to a HeightMapTerrainCreator, adds the camera follower and
 * parents the patches to the grid so that they move with it. Ground textures are optional, and the
 * wind field is computed here.
 */
#include "world/IslandRuntimeTerrain.h"

#include "world/IslandDescription.h"

#include "environment/FollowCamera.h"
#include "environment/GrassPatchVisibilitySwitcher.h"
#include "environment/HeightMapTerrainCreator.h"
#include "environment/PerlinNoise.h"
#include "environment/TerrainGridMesh.h"
#include "environment/TerrainShaders.h"
#include "environment/VertexFetchChecker.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <cstring>
#include <string>

namespace IslandRuntimeTerrain {

namespace {

// An empty name gives null silently; a missing file or one that is not resolution² RGBA texels
// gives null with a warning. Build treats both as having no map.
std::shared_ptr<const engine::Texture> map(engine::Engine& e, const IslandDescription& d, std::string_view folder,
                                           const std::string& file, engine::TextureFilter filter) {
    if (file.empty()) return nullptr;
    auto bytes = e.assets().text(std::string(folder) + "/" + file);
    const std::size_t size = std::size_t(d.resolution) * std::size_t(d.resolution) * 4;
    if (!bytes || bytes->size() != size) {
        engine::Log::warning("The map {} of {} is missing or of the wrong size", file, d.sceneName);
        return nullptr;
    }
    engine::Image image;
    image.width = image.height = d.resolution;
    image.rgba.assign(bytes->begin(), bytes->end());
    auto t = std::make_shared<engine::Texture>(std::move(image), file);
    t->setWrap(engine::TextureWrap::Clamp);
    t->setFilter(filter);
    return t;
}

// The first (largest) level of each ground texture of "groundtextures <file> <size> <layers> <mips>":
// 5-6-5 texels, layer after layer.
std::vector<std::shared_ptr<const engine::Texture>> groundTextures(engine::Engine& e, const IslandDescription& d,
                                                                   std::string_view folder) {
    std::vector<std::shared_ptr<const engine::Texture>> out;
    // The name is built from the scene name, not read from the description, so the file must
    // follow this pattern.
    const std::string file = d.sceneName + ".ground.rgb565";
    auto bytes = e.assets().text(std::string(folder) + "/" + file);
    constexpr int kSize = 512, kLayers = 3;
    const std::size_t layerTexels = std::size_t(kSize) * kSize;
    // The three layers need 512 * 512 * 3 * 2 = 1,572,864 bytes; anything after them is ignored.
    // The result holds either all three textures or none, which Build relies on.
    if (!bytes || bytes->size() < layerTexels * kLayers * 2) return out;
    for (int layer = 0; layer < kLayers; ++layer) {
        engine::Image image;
        image.width = image.height = kSize;
        image.rgba.resize(layerTexels * 4);
        const char* from = bytes->data() + layerTexels * 2 * std::size_t(layer);
        for (std::size_t i = 0; i < layerTexels; ++i) {
            std::uint16_t c;
            // Copied into a 16-bit value because the buffer holds plain chars; the two bytes are
            // taken in the machine's own order.
            std::memcpy(&c, from + i * 2, 2);
            // Multiplying before dividing stretches each channel to the full byte: red 31 becomes
            // 255 and red 16 becomes 131. Green has 6 bits, so it divides by 63.
            image.rgba[i * 4 + 0] = std::uint8_t(((c >> 11) & 31) * 255 / 31);
            image.rgba[i * 4 + 1] = std::uint8_t(((c >> 5) & 63) * 255 / 63);
            image.rgba[i * 4 + 2] = std::uint8_t((c & 31) * 255 / 31);
            image.rgba[i * 4 + 3] = 255;
        }
        out.push_back(std::make_shared<engine::Texture>(std::move(image), file));
    }
    return out;
}

// A small field of slowly turning wind directions the blades lean along.
std::shared_ptr<const engine::Texture> windVectors() {
    constexpr int n = 64;
    engine::Image image{n, n, std::vector<std::uint8_t>(std::size_t(n) * n * 4)};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Sampled on a torus so the picture repeats without a seam.
            const float a = float(x) / n * 6.2831853f, b = float(y) / n * 6.2831853f;
            // Both angles make one full turn across the picture, so column 63 is followed smoothly
            // by column 0, and likewise for rows. The two components sample the noise around
            // different centres, (3, 7) and (11, 5), so that they do not move in step.
            const float wx = PerlinNoise::Sample(3 + std::cos(a) * 1.5f, 7 + std::sin(b) * 1.5f + std::sin(a));
            const float wz = PerlinNoise::Sample(11 + std::cos(b) * 1.5f, 5 + std::sin(a) * 1.5f + std::cos(b));
            std::uint8_t* p = &image.rgba[(std::size_t(y) * n + std::size_t(x)) * 4];
            // Clamped first, because converting a float that does not fit into a byte is
            // undefined.
            p[0] = std::uint8_t(glm::clamp(wx, 0.0f, 1.0f) * 255);
            p[1] = std::uint8_t(glm::clamp(wz, 0.0f, 1.0f) * 255);
            p[2] = 0;
            p[3] = 255;
        }
    return std::make_shared<engine::Texture>(std::move(image), "WindVectors");
}

} // namespace

HeightMapTerrainCreator* Build(engine::Engine& e, const IslandDescription& d, std::string_view folder,
                               engine::GameObject& orthodox) {
    // Heights are packed across channels, so they must be read without filtering: blending two
    // texels would mix the high and low parts separately and give false heights. The other two
    // maps hold values that can be blended.
    auto heights = map(e, d, folder, d.heightmapFile, engine::TextureFilter::Point);
    auto splat = map(e, d, folder, d.splatmapFile, engine::TextureFilter::Bilinear);
    auto normals = map(e, d, folder, d.normalmapFile, engine::TextureFilter::Bilinear);
    if (!heights || !splat || !normals) {
        engine::Log::warning("{} has no maps for the run-time terrain; its mesh stays", d.sceneName);
        return nullptr;
    }
    // Comes before the materials below, which ask for their shaders by name.
    TerrainShaders::Register();
    engine::GameObject* grid = e.createObject("HeightMapTerrain");
    // Whether this device can draw the terrain by reading its maps in vertex programs.
    grid->addComponent<VertexFetchChecker>();
    grid->addComponent<engine::MeshFilter>(TerrainGridMesh::Rings(2.5f, 128, 3));
    grid->addComponent<engine::MeshRenderer>(engine::Material::create("Environment/TerrainVertexFetch", "Ground"));

    auto* creator = grid->addComponent<HeightMapTerrainCreator>();
    creator->heightMap = heights;
    creator->splatMap = splat;
    creator->worldNormalMap = normals;
    creator->grassMaskInAlpha = false; // the island's splat map paints grass into green
    creator->heightMapOffset = {0, 0, 0};
    // The horizontal scale is half the terrain's width, as in the ordinary mesh, so both terrains
    // cover the same ground.
    creator->heightMapScale = {d.meshScale, d.elevationScale, d.meshScale};
    // The beach reaches one unit above the water.
    creator->terrainBeachHeight = d.seaLevel + 1;
    creator->terrainSlopeRock = 0.45f;
    // The terrain is 2 * meshScale wide: a mesh scale of 700 gives 1400 / 14 = 100. The cast drops
    // any fraction.
    creator->terrainTexturesTileSize = int(2 * d.meshScale / 14); // a ground texture every 14 units
    const auto ground = groundTextures(e, d, folder);
    // The file's layer order is fixed as beach, grass, rock. With no ground file, the creator's
    // texture fields stay as they were.
    if (ground.size() == 3) {
        creator->beachTexture = ground[0];
        creator->grassTexture = ground[1];
        creator->rockTexture = ground[2];
    }
    creator->windVectorsMap = windVectors();
    // The ordinary terrain is passed twice, as the root of the mesh terrain and as the object
    // whose visibility the creator controls.
    creator->orthodoxTerrainRoot = &orthodox;
    creator->disableVisibilityOfGO = &orthodox;
    creator->oceanHeight = d.seaLevel;
    creator->bottomHeight = 0;

    auto* follow = grid->addComponent<FollowCamera>();
    follow->itIsOcean = false;
    follow->fixedVerticalPos = true;
    follow->verticalPos = 0;
    // Steps of one grass patch: the rings' spacings divide it, so every vertex and blade lands
    // where one stood before and nothing shimmers as the grid moves.
    follow->updateStepHorizontal = kPatchSize;
    follow->updateXframe = 4;

    // One mesh and one material serve all the patches, so a change to either shows in every patch.
    auto patchMesh = TerrainGridMesh::GrassPatch(kPatchSize, 1.1f, 0.75f);
    auto grassMaterial = engine::Material::create("Environment/Grass", "Grass");
    for (int j = 0; j < kPatchesAcross; ++j)
        for (int i = 0; i < kPatchesAcross; ++i) {
            engine::GameObject* patch = e.createObject("GrassPatch", &grid->transform());
            // Centres the square of patches on the grid's origin: with 4 patches across, half is
            // 1.5 and the offsets run from -1.5 to 1.5 patch sizes.
            const float half = float(kPatchesAcross) / 2 - 0.5f;
            patch->transform().setLocalPosition({(float(i) - half) * kPatchSize, 0, (float(j) - half) * kPatchSize});
            patch->addComponent<engine::MeshFilter>(patchMesh);
            patch->addComponent<engine::MeshRenderer>(grassMaterial);
            patch->addComponent<GrassPatchVisibilitySwitcher>();
        }
    return creator;
}

} // namespace IslandRuntimeTerrain
