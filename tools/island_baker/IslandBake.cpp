#include "island_baker/IslandBake.h"

#include "island_baker/PositionCheck.h"
#include "island_baker/UniqueIdTools.h"

#include "environment/PerlinNoise.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

ScatterTemplate box(std::string name, float halfWidth, float height) {
    ScatterTemplate t;
    t.name = std::move(name);
    t.boundsMin = glm::vec3(-halfWidth, 0, -halfWidth);
    t.boundsMax = glm::vec3(halfWidth, height, halfWidth);
    return t;
}

BakedGroup group(BakedKind kind, std::int32_t typeId, ScatterTemplate t, int count, float beachProximity,
                 std::optional<float> highest = std::nullopt, float clearOfStart = 0) {
    BakedGroup g;
    g.kind = kind;
    g.typeId = typeId;
    g.scatter.groupName = "_" + t.name;
    g.scatter.objectsToSpawn = {std::move(t)};
    g.scatter.numberOfObjects = count;
    g.scatter.beachProximity = beachProximity;
    g.scatter.highestAboveBase = highest;
    g.scatter.randomOrientation = true;
    g.scatter.spawnOnPivot = true;
    // Creatures walk about and must not keep resources or each other out.
    g.scatter.spawnOnThatGroup = kind == BakedKind::Creature;
    g.clearOfStart = clearOfStart;
    return g;
}

} // namespace

IslandRecipe IslandZeroRecipe() {
    IslandRecipe r;
    r.islandId = 0;
    r.sceneName = "Island_0";
    r.heightMap.seed = 20261227;
    r.heightMap.scale = 60;
    r.erosion.seed = 7;
    // Layer 0 (sand) covers everything; grass paints over it above the beach, rock on the steep.
    r.layers = {
        {{0.86f, 0.8f, 0.58f, 1}, 0, 0, 0.02f, 0},
        {{0.36f, 0.58f, 0.25f, 1}, 0.17f, 0, 0.04f, 1},
        {{0.5f, 0.48f, 0.45f, 1}, 0.4f, 0.25f, 0.08f, 2},
    };
    r.channelTints = {{0.86f, 0.8f, 0.58f, 1}, {0.36f, 0.58f, 0.25f, 1}, {0.5f, 0.48f, 0.45f, 1}};

    const float sea = r.seaLevel;
    using K = BakedKind;
    // The big trees want a better axe than the first one: none stands where a newcomer looks first.
    constexpr float kBigTreesAway = 100;
    // Creatures a newcomer cannot yet beat keep farther from the start than any of them wanders
    // from its spawn point plus the distance at which it notices the player, so neither the first
    // steps nor a respawn at the start meet them.
    constexpr float kDangerAway = 200;
    // Largest first, so smaller things fill round them.
    r.groups = {
        group(K::Resource, 8, box("BigTree", 3, 18), 10, sea + 10, std::nullopt, kBigTreesAway),
        group(K::Resource, 4, box("BigStone", 3, 4), 12, sea + 4),
        group(K::Resource, 9, box("CrystalRock", 1.5f, 3), 4, sea + 22),
        group(K::Resource, 10, box("IronRock", 2, 3), 6, sea + 12),
        group(K::Resource, 5, box("ClayPit", 2, 1), 6, sea + 2),
        group(K::Resource, 7, box("Tree", 1.5f, 10), 40, sea + 3),
        group(K::Resource, 2, box("AppleBush", 1.2f, 2), 12, sea + 3),
        group(K::Resource, 3, box("Bush", 1, 1.5f), 20, sea + 2),
        group(K::Resource, 1, box("SmallStone", 0.4f, 0.4f), 25, sea + 1),
        group(K::Resource, 6, box("SandPile", 1, 0.8f), 8, sea + 0.3f, sea + 4),
        group(K::Static, 0, box("palm2", 1, 8), 16, sea + 0.5f, sea + 6),
        group(K::Creature, 1007, box("Compsognathus", 0.5f, 1), 5, sea + 2),
        group(K::Creature, 1017, box("Litopterna", 0.8f, 1.6f), 6, sea + 2),
        group(K::Creature, 1001, box("Stegosaurus", 3, 4), 3, sea + 4, std::nullopt, kDangerAway),
        group(K::Creature, 1003, box("Pachycephalosaurus", 1.5f, 2.5f), 3, sea + 4, std::nullopt, kDangerAway),
        group(K::Creature, 1006, box("Pteranodon", 2, 2), 3, sea + 18),
        group(K::Creature, 1009, box("Allosaurus", 3, 5), 2, sea + 12, std::nullopt, kDangerAway),
        group(K::Creature, 1010, box("Lion", 1, 1.4f), 2, sea + 8, std::nullopt, kDangerAway),
        group(K::Creature, 1012, box("Plesiosaurus", 3, 3), 2, -1, sea - 4, kDangerAway),
        group(K::Creature, 1013, box("Crab", 0.5f, 0.4f), 4, 1.5f, sea - 0.5f),
    };
    r.groups[r.groups.size() - 2].onSeaSurface = true;
    return r;
}

namespace {

Rgba8Image groundTexture(glm::vec4 tint, int channel) {
    constexpr int n = TerrainTextureProducerSettings::textureSize;
    Rgba8Image img(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float grain = PerlinNoise::Sample(float(x) / 24 + float(channel) * 17, float(y) / 24);
            const float speck = PerlinNoise::Sample(float(x) / 5 + 3, float(y) / 5 + float(channel) * 29);
            const float k = 0.75f + 0.35f * grain + 0.15f * speck;
            img.set(x, y, glm::vec4(glm::vec3(tint) * k, 1));
        }
    }
    return img;
}

/// A walkable, gentle spot above the beach nearest the island's middle.
glm::vec3 chooseEnterPoint(const TerrainMeshData& mesh, float seaLevel) {
    glm::vec3 best(0, mesh.positions.empty() ? 0 : mesh.positions[mesh.positions.size() / 2].y, 0);
    float bestDistance = INFINITY;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        if (p.y < seaLevel + 2 || mesh.normals[i].y < 0.95f) continue;
        const float d = p.x * p.x + p.z * p.z;
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best + glm::vec3(0, 1, 0);
}

} // namespace

bool BakeIsland(const IslandRecipe& recipe, BakedIsland& out, std::string& error) {
    if (recipe.resolution < 32 || recipe.resolution > 1024) {
        error = "the terrain resolution must be 32 to 1024";
        return false;
    }
    out = BakedIsland{};
    out.recipe = recipe;
    const int r = recipe.resolution;

    out.heights = HeightMapProducer::Generate(r, recipe.heightMap);
    TerrainErosion erosion;
    erosion.Erode(out.heights.values, recipe.erosion, r, recipe.erosionDroplets, true);
    out.mesh = TerrainMesh::GenerateMesh(out.heights, recipe.meshScale, recipe.elevationScale);

    TerrainTextureProducerSettings textures;
    textures.layers = recipe.layers;
    for (std::size_t c = 0; c < recipe.channelTints.size(); ++c)
        textures.channels.push_back({groundTexture(recipe.channelTints[c], int(c)), 8});
    out.packedHeights = TerrainTextureProducer::TextureFromHeightMap(out.heights);
    out.normalMap = TerrainTextureProducer::NormalmapFromTerrainMesh(out.mesh);
    out.splatMap = TerrainTextureProducer::SplatmapFromTerrainMesh(out.heights, out.mesh, textures);
    out.colourMap = TerrainTextureProducer::ColormapFromTextureData(out.heights, textures, 0, 1);
    out.groundTextures = TerrainTextureArrayBaker::GrabTextureArray(textures, error);
    if (!error.empty()) return false;

    ObjectsData data;
    for (const auto& g : recipe.groups)
        data.arraysOfObjects.push_back(g.scatter);
    ScatterSurface surface;
    surface.terrain = &out.mesh;
    surface.radius = recipe.meshScale;
    surface.minHeight = 0;
    surface.maxHeight = recipe.elevationScale;
    engine::Random rng(recipe.scatterSeed);
    ScatterRun run = ObjectScatter::RandomlyPlaceObjectsOnSurface(data, surface, rng);
    if (!run.error.empty()) {
        error = run.error;
        return false;
    }

    // Nothing may stand twice on one spot.
    std::vector<glm::vec3> positions;
    for (const auto& o : run.objects)
        positions.push_back(o.position);
    PositionCheckResult check = CheckPositions(positions);
    out.log.push_back("Check end. Destroy: " + std::to_string(check.destroyed));

    out.enterPoint = chooseEnterPoint(out.mesh, recipe.seaLevel);
    const std::size_t checked = check.kept.size();
    std::erase_if(check.kept, [&](std::size_t i) {
        const ScatteredObject& o = run.objects[i];
        const glm::vec2 offset(o.position.x - out.enterPoint.x, o.position.z - out.enterPoint.z);
        return glm::length(offset) < recipe.groups[std::size_t(o.group)].clearOfStart;
    });
    out.log.push_back("Kept clear of the start: " + std::to_string(checked - check.kept.size()));

    std::vector<AuthoredObject> authored(run.objects.size());
    std::vector<AuthoredObject*> resources, animals;
    for (std::size_t i : check.kept) {
        const BakedGroup& g = recipe.groups[std::size_t(run.objects[i].group)];
        authored[i].typeId = g.typeId;
        if (g.kind == BakedKind::Resource) resources.push_back(&authored[i]);
        if (g.kind == BakedKind::Creature) animals.push_back(&authored[i]);
    }
    SetUniqueIdResources resourceIds;
    out.log.push_back("Updated Id for " + std::to_string(resourceIds.Set(resources)) + " resources");
    SetUniqueIdAnimals animalIds;
    out.log.push_back("Updated Id for " + std::to_string(animalIds.Set(animals)) + " animals");

    std::vector<WorldStaticObjectTemplate> statics;
    std::vector<WorldUniqueObjectTemplate> uniques, creatures;
    for (std::size_t i : check.kept) {
        const ScatteredObject& o = run.objects[i];
        const BakedGroup& g = recipe.groups[std::size_t(o.group)];
        glm::vec3 at = o.position;
        if (g.onSeaSurface) at.y = recipe.seaLevel;
        const std::string name = CleanTemplateName(o.name);
        if (g.kind == BakedKind::Static)
            statics.push_back({name, at, o.rotation, SerializableVector3(1, 1, 1)});
        else
            (g.kind == BakedKind::Resource ? uniques : creatures)
                .push_back({authored[i].uniqueId, name, at, o.rotation, SerializableVector3(1, 1, 1)});
    }
    out.statics = statics.size();
    out.resources = uniques.size();
    out.creatures = creatures.size();
    out.log.push_back("StaticObjects " + std::to_string(statics.size()));
    out.log.push_back("UniqueObjects " + std::to_string(uniques.size()));
    out.log.push_back("AnimalObjects " + std::to_string(creatures.size()));

    const float s = recipe.meshScale;
    out.cells.InitSize(glm::vec3(-s, 0, -s), glm::vec3(s, recipe.elevationScale, s));
    out.cells.AddStaticObjects(statics);
    out.cells.AddUniqueObjects(uniques);
    out.cells.AddAnimalObjects(creatures);
    out.log.push_back("Saved " + std::to_string(out.cells.cellInfo.size()) + " cells");
    return true;
}

namespace {

static_assert(std::endian::native == std::endian::little, "the island files are written little-endian");

bool writeBytes(const std::filesystem::path& path, const void* data, std::size_t size, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(static_cast<const char*>(data), std::streamsize(size));
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}

std::string vec(glm::vec3 v) {
    return num(v.x) + " " + num(v.y) + " " + num(v.z);
}

} // namespace

// The scene description "<scene>.scene": UTF-8 text, one entry per line, a keyword then values
// separated by single blanks; lines starting with "#" are comments. File names are relative to
// the description. Numbers are decimal (floats printed to round-trip exactly).
//   island <id> <scene name>
//   terrain <resolution R> <meshScale> <elevationScale>   the ground spans −meshScale..+meshScale
//            on x and z; vertex (x, y) of the R × R grid sits at
//            ((x / (R − 1)) × 2 − 1) × meshScale, height × elevationScale, ((y / (R − 1)) × 2 − 1) ×
//            meshScale
//   heights <file>        R × R little-endian float32 heights, row y after row y (x fastest);
//                         the same grid builds the height-field collider and the render mesh
//   normalmap|splatmap|colourmap <file>   R × R pixels of 8-bit RGBA, row by row; the outer ring is 0
//   heightmap <file>      R × R pixels of 8-bit RGBA: the height × 65535 as a 16-bit number, R
//                         its low byte, G its high byte, B 0, A 255
//   groundtextures <file> <size> <layers> <mips>   16-bit 5-6-5 texels: for each mip level (size,
//                         size / 2, ... 1), every layer in turn, row by row
//   layer <r> <g> <b> <a> <startHeight> <startSlope> <blendStrength> <splatMapChannel>
//   channel <index> <textureScale>
//   sea <y>               world height of the sea surface
//   navarea <number> <name>                         the navigation areas the island uses
//   navground <area name> above|below <y>           terrain triangles whose highest corner lies
//                         above y, or at or below it, bake into that area
//   navplane <area name> <y> <minX> <minZ> <maxX> <maxZ>   a flat surface of that area
//   cells <file>          the baked cell file of the island (resources, creatures, scenery)
//   enter <x> <y> <z>     where a new game puts the player
//   counts <statics> <resources> <creatures>
std::string SceneDescription(const BakedIsland& b) {
    const IslandRecipe& r = b.recipe;
    const std::string n = r.sceneName;
    std::string s;
    auto line = [&](const std::string& l) { s += l + "\n"; };
    line("# " + n + ", made by the island baker; regenerate rather than edit.");
    line("island " + std::to_string(r.islandId) + " " + n);
    line("terrain " + std::to_string(r.resolution) + " " + num(r.meshScale) + " " + num(r.elevationScale));
    line("heights " + n + ".heights.f32");
    line("heightmap " + n + ".height.rgba");
    line("normalmap " + n + ".normal.rgba");
    line("splatmap " + n + ".splat.rgba");
    line("colourmap " + n + ".colour.rgba");
    line("groundtextures " + n + ".ground.rgb565 " + std::to_string(b.groundTextures.size) + " " +
         std::to_string(b.groundTextures.layers) + " " + std::to_string(b.groundTextures.mipCount));
    for (const auto& L : r.layers)
        line("layer " + num(L.tint.r) + " " + num(L.tint.g) + " " + num(L.tint.b) + " " + num(L.tint.a) +
             " " + num(L.startHeight) + " " + num(L.startSlope) + " " + num(L.blendStrength) + " " +
             std::to_string(L.splatMapChannel));
    for (std::size_t c = 0; c < r.channelTints.size(); ++c)
        line("channel " + std::to_string(c) + " 8");
    line("sea " + num(r.seaLevel));
    line("navarea " + std::to_string(NavAreaNumbers::walkable) + " walkable");
    line("navarea " + std::to_string(NavAreaNumbers::Water) + " Water");
    line("navarea " + std::to_string(NavAreaNumbers::OnWater) + " OnWater");
    line("navarea " + std::to_string(NavAreaNumbers::Dno) + " Dno");
    line("navground walkable above " + num(r.seaLevel));
    line("navground Dno below " + num(r.seaLevel));
    const std::string extent =
        num(-r.meshScale) + " " + num(-r.meshScale) + " " + num(r.meshScale) + " " + num(r.meshScale);
    line("navplane OnWater " + num(r.seaLevel) + " " + extent);
    line("navplane Water " + num(r.seaLevel - 3) + " " + extent);
    line("cells " + WorldToCellPointCollection::GetPath(n));
    line("enter " + vec(b.enterPoint));
    line("counts " + std::to_string(b.statics) + " " + std::to_string(b.resources) + " " +
         std::to_string(b.creatures));
    return s;
}

bool WriteBakedIsland(const BakedIsland& b, const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string();
        return false;
    }
    const std::string n = b.recipe.sceneName;
    auto image = [&](const char* suffix, const Rgba8Image& img) {
        return writeBytes(dir / (n + suffix), img.pixels.data(), img.pixels.size(), error);
    };
    if (!writeBytes(dir / (n + ".heights.f32"), b.heights.values.data(),
                    b.heights.values.size() * sizeof(float), error) ||
        !image(".normal.rgba", b.normalMap) || !image(".splat.rgba", b.splatMap) ||
        !image(".colour.rgba", b.colourMap))
        return false;
    std::vector<std::uint8_t> packed;
    packed.reserve(b.packedHeights.rg.size() * 2);
    for (std::size_t i = 0; i + 1 < b.packedHeights.rg.size(); i += 2) {
        // The channels hold whole bytes / 255: rounding gives the bytes back exactly.
        packed.push_back(std::uint8_t(b.packedHeights.rg[i] * 255 + 0.5f));
        packed.push_back(std::uint8_t(b.packedHeights.rg[i + 1] * 255 + 0.5f));
        packed.push_back(0);
        packed.push_back(255);
    }
    if (!writeBytes(dir / (n + ".height.rgba"), packed.data(), packed.size(), error)) return false;
    std::vector<std::uint16_t> texels;
    for (const auto& level : b.groundTextures.levels)
        texels.insert(texels.end(), level.begin(), level.end());
    if (!writeBytes(dir / (n + ".ground.rgb565"), texels.data(), texels.size() * 2, error)) return false;
    if (!b.cells.Save(dir / WorldToCellPointCollection::GetPath(n), error)) return false;
    const std::string text = SceneDescription(b);
    // The description goes last: its presence says the island's files are complete.
    return writeBytes(dir / (n + ".scene"), text.data(), text.size(), error);
}
