/*
 * Resolves a stored stack's name and template through the shared item collection, using
 * itemTemplateId as the key.
 */
#include "base/SavePlayerItems.h"

#include "base/ItemCollection.h"

#include "core/ParseObjects.h"

// Asking the source for its name caches the looked-up result in the copy, even when the source had
// none cached.
SavePlayerItems::SavePlayerItems(const SavePlayerItems& source, int count)
    : itemTemplateId(source.itemTemplateId), itemObjectId(0), itemCount(count),
      itemDurability(source.itemDurability), isEquipped(source.isEquipped), m_itemName(source.itemName()) {}

std::string SavePlayerItems::itemName() const {
    if (!m_itemName.empty()) return m_itemName;
    return ParseObjects::instance().items()->GetNameById(itemTemplateId);
}

const ItemTemplate* SavePlayerItems::itemInfo() const {
    // A null result is not remembered, so the next call looks it up again.
    if (!m_itemInfo) m_itemInfo = ParseObjects::instance().items()->GetTemplate(itemTemplateId);
    return m_itemInfo;
}
