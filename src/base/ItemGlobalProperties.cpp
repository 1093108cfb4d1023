/*
 * Answers which item kinds the global type lists cover and with what factor. Look-ups by id go
 * through first(), and the kinds come from the parser in ItemStatModify.
 */
#include "base/ItemGlobalProperties.h"

#include "base/ItemTemplate.h"

#include <algorithm>

bool ItemGlobalPropertiesList::ContainsInList(WeaponType t) const {
    const auto& kinds = GetWeaponType();
    return std::find(kinds.begin(), kinds.end(), t) != kinds.end();
}

const std::vector<WeaponType>& ItemGlobalPropertiesList::GetWeaponType() const {
    // Once parsed, the list is kept, so a later change to "type" has no effect on it.
    if (!m_list) m_list = ItemStatModify::PaseToWeaponTypeList(type);
    return *m_list;
}

const ItemGlobalPropertiesList* ItemGlobalProperties::first(ItemGlobalPropertiesListType id) const {
    for (const auto& l : list)
        if (l.id == id) return &l;
    return nullptr;
}

bool ItemGlobalProperties::ContainsInList(ItemGlobalPropertiesListType id, WeaponType t) const {
    const auto* l = first(id);
    return l && l->ContainsInList(t);
}

std::vector<WeaponType> ItemGlobalProperties::GetWeaponType(ItemGlobalPropertiesListType id) const {
    const auto* l = first(id);
    return l ? l->GetWeaponType() : std::vector<WeaponType>{};
}

float ItemGlobalProperties::GetK(ItemGlobalPropertiesListType id) const {
    const auto* l = first(id);
    // A missing list gives 0, not a neutral 1, so a caller that multiplies by it must check first.
    return l ? l->k : 0.0f;
}
