#pragma once

#include "engine/objects/Component.h"
#include "engine/ui/Text.h"

class ItemTemplate;

/// The catalogue's hint beside a pressed cell: name, description or stats, and the levels.
class PanelCatalogHint : public engine::Component {
public:
    engine::Ref<engine::Text> nameText, descText;
    /// Five level lines; without it the next-level view is shown.
    engine::Ref<engine::GameObject> levelsPanel;
    engine::Ref<engine::Text> nextLevelText, nextLevelDescText;
    /// Five children, each with its filled star as child 0.
    engine::Ref<engine::GameObject> nextLevelStars;

    /// x and y are the cell's position in screen pixels.
    void Show(const ItemTemplate* item, float x, float y);
    void Hide();

    static constexpr float kPivotRight = -0.2f; ///< opens to the right of the point
    static constexpr float kPivotLeft = 1.2f;   ///< opens to its left
};
