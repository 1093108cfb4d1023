#pragma once

#include "base/SavePlayerItems.h"

#include <string>

class ItemTemplate;

/// A live stack of the inventory: some count of one item, its durability (multiplied units) and
/// whether it is worn or held. Bus messages carry pointers to live stacks.
class PlayerItemsTemplate {
public:
    const ItemTemplate* itemInfo = nullptr; ///< none for an id the item table does not hold
    int itemObjectId = 0;
    int itemCount = 0;
    int itemDurability = 0;
    bool isEquipped = false;

    PlayerItemsTemplate() = default;
    /// The stack of an item by id at full durability, not equipped.
    PlayerItemsTemplate(int objectId, int templateId, int count);

    /// The item id this stack was made with (kept for stacks whose item is not in the table).
    int templateId() const { return m_templateId; }

    /// Sets the three fields without any message.
    void UpdateItem(int count, int durability, bool equipped);
    PlayerItemsTemplate Clone() const { return *this; }
    /// The saved record, equipped flag cleared.
    SavePlayerItems ItemFoSave() const;

    std::string GetDurabilityLocalization() const;
    std::string GetInfoLocalization() const;

    /// Removal order for consuming an item's stacks: equipped stacks first, then the rest; a
    /// stable sort with it keeps list order among equals.
    static bool RemoveBefore(const PlayerItemsTemplate& a, const PlayerItemsTemplate& b) {
        return a.isEquipped && !b.isEquipped;
    }

private:
    int m_templateId = 0;
};
