#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ItemTemplate;

/// A stack kept outside the live inventory: in the slot save, drop bags, chests, loot lists and
/// drop messages. The five members, in this order and with these names, are its saved form.
class SavePlayerItems {
public:
    static constexpr std::string_view binaryClass = "SavePlayerItems";

    std::int32_t itemTemplateId = 0;
    std::int32_t itemObjectId = 0; ///< the live stack it was taken from, or 0
    std::int32_t itemCount = 0;
    std::int32_t itemDurability = 0; ///< multiplied units; negative loads as full durability
    bool isEquipped = false;

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("itemTemplateId", self.itemTemplateId);
        f("itemObjectId", self.itemObjectId);
        f("itemCount", self.itemCount);
        f("itemDurability", self.itemDurability);
        f("isEquipped", self.isEquipped);
    }

    SavePlayerItems() = default;
    SavePlayerItems(int templateId, int objectId, int count, int durability, bool equipped = false)
        : itemTemplateId(templateId), itemObjectId(objectId), itemCount(count), itemDurability(durability),
          isEquipped(equipped) {}
    /// A copy of the record for another count: same item, name cache, durability and flag; no stack id.
    SavePlayerItems(const SavePlayerItems& source, int count);
    SavePlayerItems(const SavePlayerItems&) = default;
    SavePlayerItems& operator=(const SavePlayerItems&) = default;

    /// The cached name when set, else the name of the item with itemTemplateId (looked up each time).
    std::string itemName() const;
    void setItemName(std::string name) { m_itemName = std::move(name); }
    /// The item with itemTemplateId, looked up on first use and kept.
    const ItemTemplate* itemInfo() const;

    bool operator==(const SavePlayerItems& o) const {
        return itemTemplateId == o.itemTemplateId && itemObjectId == o.itemObjectId &&
               itemCount == o.itemCount && itemDurability == o.itemDurability && isEquipped == o.isEquipped;
    }

private:
    std::string m_itemName;
    mutable const ItemTemplate* m_itemInfo = nullptr;
};
