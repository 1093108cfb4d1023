#pragma once

#include "base/SavePlayerItems.h"

#include "core/SerializableVector3.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

/// The kind of a drop bag. Kinds from 20 up are crops a despawning building leaves; their bags
/// are never snapped to the ground.
enum class DropBoxDropType : int { no = 0, manual = 1, death = 2, autoDrop = 3, wheatWild = 20, wheat = 21 };

constexpr std::string_view binaryEnumName(DropBoxDropType) {
    return "DropBox+DropType";
}

/// Stacks on the ground at a position of one island, or the contents of a player chest. Part of
/// the slot save under these member names and in this order.
class DropBox {
public:
    using DropType = DropBoxDropType;

    static constexpr std::string_view binaryClass = "DropBox";

    std::int32_t id = 0; ///< bag id; for a chest the chest building's unique id
    std::int16_t islandId = 0;
    SerializableVector3 position;
    std::optional<std::vector<SavePlayerItems>> items = std::vector<SavePlayerItems>{};
    std::int32_t lifeTime = 0; ///< seconds left; 0 while the countdown has not started
    DropType dropType = DropType::no;

    /// Stacks were merged in after the countdown started; the next tick restarts it.
    bool restartTimer() const { return m_restartTimer; }
    void restartTimer(bool v) { m_restartTimer = v; }

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("id", self.id);
        f("islandId", self.islandId);
        f("position", self.position);
        f.list("items", self.items);
        f("lifeTime", self.lifeTime);
        f("<restartTimer>k__BackingField", self.m_restartTimer);
        f("dropType", self.dropType);
    }

    /// The stacks, made empty when a stream carried none.
    std::vector<SavePlayerItems>& stacks() {
        if (!items) items.emplace();
        return *items;
    }
    std::size_t stackCount() const { return items ? items->size() : 0; }

    /// Pours the stack into this record's stacks of the same item, fullest first, then appends
    /// copies of up to `max_stack` units; the given stack ends with count 0.
    void Merge(SavePlayerItems& stack);
    /// Appends copies of up to `max_stack` units without topping up; the stack ends with count 0.
    void Split(SavePlayerItems& stack);

private:
    bool m_restartTimer = false;
};
