#pragma once

class ItemTemplate;

/// What the recipe view asks of the craft screen it sits on.
class CraftScreenLink {
public:
    virtual ~CraftScreenLink() = default;
    /// Redraws the list and the view after the inventory changed.
    virtual void UpdatePage() = 0;
    /// Jumps to the item's own recipe, or shows the item's info when it has none.
    virtual void FindRecipe(const ItemTemplate* item) = 0;
    /// Opens the buy dialog for count of the item.
    virtual void BuyItem(const char* itemName, int count) = 0;
};
