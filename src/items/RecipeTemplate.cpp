/*
 * Looks up a recipe's item and icon on first use, keeping only non-null results, and matches
 * stations.
 */
#include "items/RecipeTemplate.h"

#include "base/ItemCollection.h"

#include "core/MyLoad.h"
#include "core/ParseObjects.h"

const ItemTemplate* RecipeTemplate::itemInfo() const {
    if (!m_itemInfo) m_itemInfo = ParseObjects::instance().items()->GetTemplate(recipe_name);
    return m_itemInfo;
}

RecipeTemplate::Sprite RecipeTemplate::GetIcon() const {
    if (!m_icon) m_icon = MyLoad::GetIcon(recipe_name, false);
    return m_icon;
}

bool RecipeTemplate::IsCraftplaceCompatible(std::string_view place) const {
    // One-way: "Firecamp" recipes pass at "Oven", but "Oven" recipes fail at "Firecamp".
    return place == craft_place || (craft_place == "Firecamp" && place == "Oven");
}
