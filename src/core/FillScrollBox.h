#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <vector>

/// The base of grid screens: sizes the scrollable content for a number of cells and shows that
/// many, copying the template cell on demand. Cells are made once and reused, never destroyed.
class FillScrollBox : public engine::Component {
public:
    engine::Ref<engine::RectTransform> panelContentRectTransform;
    engine::Ref<engine::RectTransform> panelTemplateRectTransform;

    int itemCountFill = 10;
    int itemCountAll = 6;
    int itemCountLoad = 0;
    std::vector<engine::Ref<engine::GameObject>> childObject;

    /// Sizes the content for itemCountAll cells plus otherElement more and brings the cells to
    /// itemCountAll. Refused (with an error line) without a grid of at least one fixed column.
    void FillItems(int otherElement);
    void ActivateChild();
    void AddNewPanelTemplate();

protected:
    engine::GridLayoutGroup* grid();

private:
    int columns();
    engine::Ref<engine::GridLayoutGroup> _GridGroup;
};
