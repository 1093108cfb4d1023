#pragma once

#include <cstdint>
#include <string_view>

/// When an object with a unique id comes back (resources, creatures) or goes away (buildings with
/// a limited life), in seconds of play; 0 means never. Kept in the slot save.
class ResourceDespawed {
public:
    static constexpr std::string_view binaryClass = "ResourceDespawed";

    std::int32_t id = 0;
    std::int64_t time = 0;
    std::int32_t island = 0;

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("id", self.id);
        f("time", self.time);
        f("island", self.island);
    }

    friend bool operator==(const ResourceDespawed&, const ResourceDespawed&) = default;
};
