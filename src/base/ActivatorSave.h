#pragma once

#include <cstdint>
#include <string_view>

namespace Verdane::Incendent {

/// One activator's progress on one island.
class ActivatorSave {
public:
    static constexpr std::string_view binaryClass = "Verdane.Incendent.ActivatorSave";

    std::int32_t id = 0;
    std::int16_t island = 0;
    std::int16_t state = 0; ///< the live state's index; the state count + 1 once finished
    bool mark = false;      ///< shown on the maps
    bool found = false;     ///< the player came near it once

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("id", self.id);
        f("island", self.island);
        f("state", self.state);
        f("mark", self.mark);
        f("found", self.found);
    }
};

} // namespace Verdane::Incendent
