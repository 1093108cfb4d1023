#pragma once

#include <cstdint>
#include <string_view>

/// When an object with a unique id comes back (resources, creatures) or goes away (buildings with
/// a limited life), in seconds of play; 0 means never. Kept in the slot save.
class ResourceDespawed {
public:
    static constexpr std::string_view binaryClass = "ResourceDespawed";
    static constexpr std::string_view xmlType = "despawned_res";

    std::int32_t id = 0;
    std::int64_t time = 0;
    std::int32_t island = 0;

    ResourceDespawed() = default;
    /// A record made now, on the current island (0 when none is current).
    ResourceDespawed(std::int32_t id, std::int64_t time);
    ResourceDespawed(std::int32_t id, std::int64_t time, std::int32_t island)
        : id(id), time(time), island(island) {}

    /// The record belongs to the current island; every owner filters by this before it hides,
    /// respawns or removes objects.
    bool IsCurrentIsland() const;

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("id", self.id);
        f("time", self.time);
        f("island", self.island);
    }

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("id", self.id);
        f.attribute("time", self.time);
        f.attribute("island", self.island);
    }

    friend bool operator==(const ResourceDespawed&, const ResourceDespawed&) = default;
};
