#pragma once

#include "core/SerializableQuaternion.h"
#include "core/SerializableVector3.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The baked cells of an island: a grid over the island's rectangle, each cell listing the static
// scenery, the resources and the creatures whose position falls into it. The class names, field
// names and field order below are the file format.

/// One placed piece of scenery.
struct WorldStaticObjectTemplate {
    static constexpr std::string_view binaryClass =
        "MSystem.Game.Utility.WorldCell.WorldStaticObjectTemplate";
    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("name", self.name);
        f("position", self.position);
        f("rotation", self.rotation);
        f("scale", self.scale);
    }
    std::string name; ///< the object template's cleaned name, found in the pool by it
    SerializableVector3 position;
    SerializableQuaternion rotation;
    SerializableVector3 scale; ///< world scale at bake time, applied as local scale

    friend bool operator==(const WorldStaticObjectTemplate&, const WorldStaticObjectTemplate&) = default;
};

/// A placed resource or creature with its unique id.
struct WorldUniqueObjectTemplate {
    static constexpr std::string_view binaryClass =
        "MSystem.Game.Utility.WorldCell.WorldUniqueObjectTemplate";
    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("uniqueId", self.uniqueId);
        f("name", self.name);
        f("position", self.position);
        f("rotation", self.rotation);
        f("scale", self.scale);
    }
    std::int32_t uniqueId = 0;
    std::string name;
    SerializableVector3 position;
    SerializableQuaternion rotation;
    SerializableVector3 scale;

    friend bool operator==(const WorldUniqueObjectTemplate&, const WorldUniqueObjectTemplate&) = default;
};

struct WorldCellInfo {
    static constexpr std::string_view binaryClass = "MSystem.Game.Utility.WorldCell.WorldCellInfo";
    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("CellPos", self.CellPos);
        f("RealPos", self.RealPos);
        f.list("staticObjectListTemplate", self.staticObjectListTemplate);
        f.list("uniqueObjectListTemplate", self.uniqueObjectListTemplate);
        f.list("animalObjectListTemplate", self.animalObjectListTemplate);
    }
    SerializableVector3 CellPos; ///< grid coordinates (i, 0, k) as floats; may lie outside 0..cellCount
    SerializableVector3 RealPos; ///< the cell centre in the world
    std::vector<WorldStaticObjectTemplate> staticObjectListTemplate;
    std::vector<WorldUniqueObjectTemplate> uniqueObjectListTemplate;
    std::vector<WorldUniqueObjectTemplate> animalObjectListTemplate;

    friend bool operator==(const WorldCellInfo&, const WorldCellInfo&) = default;
};

struct WorldCellFileRead;

/// The root record of the file.
class WorldToCellPointCollection {
public:
    static constexpr std::string_view binaryClass =
        "MSystem.Game.Utility.WorldCell.WorldToCellPointCollection";
    template <class S, class F> static void binaryFields(S& self, F& f) {
        f.list("cellInfo", self.cellInfo);
        f("vPointLD", self.vPointLD);
        f("vPointRU", self.vPointRU);
        f("vDelta", self.vDelta);
        f("cellCount", self.cellCount);
    }
    /// Nominal cell side in world units.
    static constexpr std::int32_t kDefaultCellSize = 300;
    /// Files larger than this are refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    std::vector<WorldCellInfo> cellInfo; ///< cells holding anything, in the order first met
    SerializableVector3 vPointLD;        ///< corner with the smallest x and z
    SerializableVector3 vPointRU;
    SerializableVector3 vDelta; ///< cell size per axis
    std::int32_t cellCount = 0; ///< cells along the longer side

    /// The file of an island scene: its path followed by ".ItemsPoint.bytes".
    static std::string GetPath(std::string_view scenePath);
    /// Sets the corners, the count (the rounded longer side over cellSize, at least 1) and the delta.
    void InitSize(glm::vec3 ld, glm::vec3 ru, std::int32_t cellSize = kDefaultCellSize);
    /// Grid coordinates of a position; the edge cells reach half a cell beyond the rectangle.
    glm::vec3 GetCell(glm::vec3 position) const;
    /// The centre of a cell.
    glm::vec3 GetPosition(glm::vec3 cell) const;
    /// The cell record of a position, appended when the cell holds nothing yet.
    WorldCellInfo& CellOf(glm::vec3 position);
    /// The record of grid coordinates, or none.
    const WorldCellInfo* FindCell(glm::vec3 cell) const;

    void AddStaticObjects(const std::vector<WorldStaticObjectTemplate>& list);
    void AddUniqueObjects(const std::vector<WorldUniqueObjectTemplate>& list);
    void AddAnimalObjects(const std::vector<WorldUniqueObjectTemplate>& list);

    std::vector<std::uint8_t> Serialize() const;
    /// Writes the whole file (created or replaced); false with the reason on failure.
    bool Save(const std::filesystem::path& path, std::string& error) const;

    /// Reads a whole file; anything that is not a well-formed collection is refused with a reason.
    static WorldCellFileRead Load(const std::filesystem::path& path);
    /// Decodes bytes from outside with the same checks.
    static WorldCellFileRead Parse(const std::vector<std::uint8_t>& bytes);

    friend bool operator==(const WorldToCellPointCollection&, const WorldToCellPointCollection&) = default;
};

/// What reading a cell file gave.
struct WorldCellFileRead {
    std::optional<WorldToCellPointCollection> cells; ///< none: no file, or refused
    std::string error;                               ///< empty when the file is just missing
};

/// A template name as it is baked: blanks removed, then everything from the first "(" to the last
/// ")" when there is a ")". "Stone big (12)" is baked as "Stonebig".
std::string CleanTemplateName(std::string_view name);
