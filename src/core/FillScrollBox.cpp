/*
 * Sizes a scrollable grid and fills it from a template cell. FillItems is the entry: it sets the
 * content's width and height from the grid's cell size and spacing, then lets ActivateChild switch
 * existing cells on or off, then lets AddNewPanelTemplate copy what is still short. itemCountLoad
 * and childObject carry the state between calls, so a later call with a smaller itemCountAll hides
 * cells and a larger one shows them again before copying.
 */
#include "core/FillScrollBox.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UiLayout.h"

#include <string>

engine::GridLayoutGroup* FillScrollBox::grid() {
    // A grid that was not found is not remembered: the next call looks for it again.
    if (!_GridGroup)
        if (engine::RectTransform* content = panelContentRectTransform.get())
            _GridGroup = content->gameObject().getComponent<engine::GridLayoutGroup>();
    return _GridGroup.get();
}

int FillScrollBox::columns() {
    engine::GridLayoutGroup* g = grid();
    // Zero stands for "no usable grid"; callers test for n < 1, which also keeps the divisions by
    // n valid.
    if (!g || g->constraint != engine::GridLayoutGroup::Constraint::FixedColumnCount) return 0;
    return g->constraintCount;
}

void FillScrollBox::FillItems(int otherElement) {
    const int n = columns();
    engine::RectTransform* content = panelContentRectTransform.get();
    // Without a fixed column count there is no row to size for (and no cell name to give).
    if (n < 1 || !content) {
        engine::Log::error("{}: the content needs a grid with at least one fixed column",
                           gameObject().name());
        return;
    }
    engine::GridLayoutGroup& g = *grid();
    // With 3 columns, 6 items and otherElement 1 this is 7 / 3 + 1 = 3 rows.
    const int rows = (otherElement + itemCountAll) / n + 1;
    content->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                       g.cellSize.x * float(n) + g.spacing.x * float(n + 1));
    content->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                       (g.cellSize.y + g.spacing.y) * float(rows));
    ActivateChild();
    AddNewPanelTemplate();
}

void FillScrollBox::ActivateChild() {
    for (int i = 0; i < itemCountLoad && i < int(childObject.size()); ++i)
        if (engine::GameObject* cell = childObject[std::size_t(i)].get()) cell->setActive(i < itemCountAll);
}

void FillScrollBox::AddNewPanelTemplate() {
    engine::RectTransform* content = panelContentRectTransform.get();
    engine::RectTransform* tmpl = panelTemplateRectTransform.get();
    const int n = columns();
    if (itemCountLoad >= itemCountAll || !content || !tmpl || n < 1) return;
    for (int i = itemCountLoad; i < itemCountAll; ++i) {
        engine::GameObject* cell = engine::UiLayout::instantiate(tmpl->gameObject(), &content->transform());
        if (!cell) {
            engine::Log::error("{}: the template cell cannot be copied", gameObject().name());
            return;
        }
        cell->setActive(true);
        cell->setName("Item_" + std::to_string(i / n) + "_" + std::to_string(i % n));
        cell->transform().setLocalScale(glm::vec3(1));
        childObject.emplace_back(cell);
        // Counted after each copy, so if a later copy fails the next call resumes at the first
        // missing cell.
        itemCountLoad = i + 1;
    }
}
