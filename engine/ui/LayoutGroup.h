#pragma once

#include "engine/objects/Component.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;
class UiStateRecord;

/// Places the element's active children (those not ignoring layout) during the layout pass.
class LayoutGroup : public Component {
public:
    glm::vec4 padding{0}; ///< left, right, top, bottom
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Sets the children's anchors, positions and (where it controls them) sizes.
    virtual void arrange(RectTransform& self) = 0;
    virtual float preferredSize(RectTransform& self, int axis) = 0;
    virtual float minSize(RectTransform& self, int axis) { return preferredSize(self, axis); }
    /// Writes the settings arrange reads, so the interface notices when one changes.
    virtual void record(UiStateRecord& out) const;

protected:
    /// Puts a child's rectangle at (x, y down from the top-left inner corner) with that size.
    static void placeChild(RectTransform& child, glm::vec2 offset, glm::vec2 size);
};

/// Children in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void arrange(RectTransform& self) override;
    float preferredSize(RectTransform& self, int axis) override;
    void record(UiStateRecord& out) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : m_main(mainAxis) {}

private:
    float childSize(RectTransform& child, int axis) const;
    int m_main;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

/// Cells of one size in rows, left to right then top to bottom.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void arrange(RectTransform& self) override;
    float preferredSize(RectTransform& self, int axis) override;
    void record(UiStateRecord& out) const override;
    /// Columns for the current width and child count.
    int columns(RectTransform& self) const;
};

} // namespace engine
