#pragma once

#include <cstdint>
#include <string_view>

/// The saved form of an item the unlocks track, an element of the slot record's `unlocks`.
struct ItemUnlockSave {
    static constexpr std::string_view binaryClass = "ItemUnlockManager+ItemUnlockSave";
    std::int32_t templateId = 0;
    std::int32_t count = 0;
    std::int32_t questLock = 0;
    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("templateId", self.templateId);
        f("count", self.count);
        f("questLock", self.questLock);
    }
    bool operator==(const ItemUnlockSave&) const = default;
};
