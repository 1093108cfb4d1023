#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What an island scene is built from, as the island baker describes it in "<scene>.scene":
/// the terrain's grid and scale, its height and colour files, the sea level, the baked cell
/// file and the entry point. The files named are plain names beside the description.
struct IslandDescription {
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;
    static constexpr int kMaxResolution = 4097;
    static constexpr int kMaxNavAreas = 16;

    int islandId = 0;
    std::string sceneName;
    int resolution = 0; ///< vertices per side of the terrain grid
    float meshScale = 0;
    float elevationScale = 0;
    std::string heightsFile;
    std::string colourmapFile; ///< may be empty
    /// The maps the run-time terrain and grass read (each may be empty): the packed 16-bit
    /// heights, the material weights (grass in green) and the world normals, all R × R RGBA8.
    std::string heightmapFile;
    std::string splatmapFile;
    std::string normalmapFile;
    float seaLevel = 0;
    std::string cellsFile;
    glm::vec3 enterPoint{0};

    /// The navigation surfaces: named areas by number, terrain triangles above or below a height
    /// as an area, and flat surfaces of an area over a rectangle (the sea's top and its depth).
    struct NavArea {
        int number = 0;
        std::string name;
    };
    struct NavGround {
        std::string area;
        bool above = true;
        float y = 0;
    };
    struct NavPlane {
        std::string area;
        float y = 0, minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    };
    std::vector<NavArea> navAreas;
    std::vector<NavGround> navGrounds;
    std::vector<NavPlane> navPlanes;

    /// The description, or none with the reason: a missing or malformed entry, a number that is
    /// not finite or out of range, or a file name that is not a plain name.
    static std::optional<IslandDescription> Parse(std::string_view text, std::string& error);
    /// The terrain heights from the raw bytes of the heights file: resolution² little-endian
    /// float32 values, all finite; none when the size or a value is wrong.
    std::optional<std::vector<float>> ReadHeights(std::string_view bytes) const;
};
