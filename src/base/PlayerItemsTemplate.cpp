/*
 * Builds a live stack from an item id, turns it into a save record and composes its texts, coping
 * throughout with an id the item table lacks.
 */
#include "base/PlayerItemsTemplate.h"

#include "base/ItemCollection.h"

#include "core/ParseObjects.h"
#include "core/StringExtensions.h"

// An unknown id leaves itemInfo null and durability 0; m_templateId still remembers the id.
PlayerItemsTemplate::PlayerItemsTemplate(int objectId, int templateId, int count)
    : itemInfo(ParseObjects::instance().items()->GetTemplate(templateId)), itemObjectId(objectId),
      itemCount(count), itemDurability(itemInfo ? itemInfo->durability() : 0), m_templateId(templateId) {}

void PlayerItemsTemplate::UpdateItem(int count, int durability, bool equipped) {
    itemCount = count;
    itemDurability = durability;
    isEquipped = equipped;
}

SavePlayerItems PlayerItemsTemplate::ItemFoSave() const {
    // Falling back to m_templateId lets a stack of an unknown item keep its id through a save.
    return SavePlayerItems(itemInfo ? itemInfo->itemId : m_templateId, itemObjectId, itemCount,
                           itemDurability, false);
}

std::string PlayerItemsTemplate::GetDurabilityLocalization() const {
    return itemInfo ? itemInfo->GetDurabilityLocalization(itemDurability) : std::string();
}

std::string PlayerItemsTemplate::GetInfoLocalization() const {
    if (!itemInfo) return {};
    return StringExtensions::Trim(itemInfo->GetDescriptionLocalization() + "\n" +
                                  itemInfo->GetActionsLocalization() + itemInfo->GetStatsLocalization() +
                                  GetDurabilityLocalization());
}
