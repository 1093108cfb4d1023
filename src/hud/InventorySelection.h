#pragma once

class PlayerItemsTemplate;

/// What the quick-slot row asks of the inventory screen it sits on: the selected stack, whether a
/// stack's cell is being dragged, and the two refreshes after a slot is assigned.
class InventorySelection {
public:
    virtual ~InventorySelection() = default;
    virtual PlayerItemsTemplate* SelectedStack() const = 0;
    virtual bool IsDraggingItem() const = 0;
    /// Deselects every cell.
    virtual void DisableToggle() = 0;
    /// Redraws the row and the HUD bar.
    virtual void UpdateFastPanel() = 0;
};
