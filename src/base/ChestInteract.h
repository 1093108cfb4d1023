#pragma once

#include "base/SavePlayerItems.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

/// Money inside an interactive world chest of old saves. Only read from old streams.
class ChestTemplateMoney {
public:
    static constexpr std::string_view binaryClass = "ChestTemplateMoney";

    std::int32_t type = 0;
    std::int32_t count = 0;

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("type", self.type);
        f("count", self.count);
    }
};

/// An interactive world chest of old saves. The slot save always writes none; a stream that
/// holds some is decoded with this layout and nothing reads it.
class ChestInteract {
public:
    static constexpr std::string_view binaryClass = "ChestInteract";

    std::int32_t type = 0;
    std::int32_t objectUniqueId = 0;
    bool isOpen = false;
    std::optional<std::vector<SavePlayerItems>> items;
    std::optional<ChestTemplateMoney> money;

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("type", self.type);
        f("objectUniqueId", self.objectUniqueId);
        f("isOpen", self.isOpen);
        f.list("items", self.items);
        f("money", self.money);
    }
};
