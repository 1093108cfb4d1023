/*
 * Shows a long list with a small pool of cells. setItemCount sizes the scroll view's content for
 * the full list, while update works out which rows are in view, gives the items there a cell and
 * hides the spare ones. A cell keeps its item while that stays in range, so the binder runs only
 * for newly assigned cells unless m_rebindAll is set. Until there is a content, a viewport and a
 * factory, update does nothing.
 */
#include "engine/ui/RecyclingList.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"

#include <cmath>

namespace engine {

ScrollRect* RecyclingList::scroll() const {
    return gameObject().getComponent<ScrollRect>();
}

void RecyclingList::setTemplate(GameObject* cellTemplate) {
    m_template = cellTemplate;
    if (cellTemplate) cellTemplate->setActive(false);
    m_factory = [this](Transform& content) -> GameObject* {
        GameObject* t = m_template.get();
        return t ? UiLayout::instantiate(*t, &content) : nullptr;
    };
}

void RecyclingList::setItemCount(int count) {
    m_count = std::max(0, count);
    // The same index may now stand for another item, so cells that stay in range are bound again
    // too.
    m_rebindAll = true;
    ScrollRect* s = scroll();
    if (RectTransform* content = s ? s->content() : nullptr) {
        // Rounds up: 10 items in 3 columns take 4 rows; with cells 50 high, spacing 10 and padding
        // 5 the height is 10 + 200 + 30 = 240.
        const int rows = (m_count + std::max(1, columns) - 1) / std::max(1, columns);
        const float height =
            padding.y * 2 + float(rows) * cellSize.y + float(std::max(0, rows - 1)) * spacing.y;
        content->setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    }
    update();
}

void RecyclingList::refresh() {
    m_rebindAll = true;
    update();
}

void RecyclingList::scrollTo(int index) {
    ScrollRect* s = scroll();
    RectTransform* content = s ? s->content() : nullptr;
    if (!content) return;
    const int row = std::clamp(index, 0, std::max(0, m_count - 1)) / std::max(1, columns);
    glm::vec2 p = content->anchoredPosition();
    // Item 7 in 3 columns is in row 2, so the offset is the padding plus two strides.
    p.y = padding.y + float(row) * rowStride();
    content->setAnchoredPosition(p);
    // Let the scroll view pull a position past the end back into range.
    s->setNormalizedPosition(s->normalizedPosition());
    update();
}

GameObject* RecyclingList::cellFor(int index) const {
    for (const Cell& c : m_cells)
        if (c.index == index && c.object) return c.object.get();
    return nullptr;
}

void RecyclingList::place(GameObject& cell, int index) const {
    RectTransform* rt = cell.getComponent<RectTransform>();
    if (!rt) return;
    const int cols = std::max(1, columns);
    const int row = index / cols, col = index % cols;
    rt->setAnchors({0, 1}, {0, 1});
    rt->setPivot({0, 1});
    rt->setSizeDelta(cellSize);
    rt->setAnchoredPosition(
        {padding.x + float(col) * (cellSize.x + spacing.x), -(padding.y + float(row) * rowStride())});
}

void RecyclingList::update() {
    ScrollRect* s = scroll();
    RectTransform* content = s ? s->content() : nullptr;
    RectTransform* view = s ? s->viewport() : nullptr;
    if (!content || !view || !m_factory) return;
    const int cols = std::max(1, columns);
    glm::vec2 cmin, csize;
    s->contentBounds(cmin, csize);
    const float scrolled = std::max(0.0f, (cmin.y + csize.y) - view->rect().max().y);
    const float stride = std::max(1.0f, rowStride());
    // With stride 60, padding 5 and 130 scrolled, 125 / 60 rounds down to row 2.
    const int firstRow = std::max(0, int(std::floor((scrolled - padding.y) / stride)));
    // The extra row covers a view that starts partway through one: 200 / 60 rounds up to 4, plus
    // 1.
    const int visibleRows = int(std::ceil(view->rect().size.y / stride)) + 1;
    const int first = firstRow * cols;
    const int last = std::min(m_count, (firstRow + visibleRows) * cols); // exclusive
    const int needed = std::max(0, last - first);

    // The pool only grows here. If no cell can be made, m_rebindAll keeps its value, so a pending
    // full rebind waits for a later update.
    while (int(m_cells.size()) < needed) {
        GameObject* o = m_factory(content->transform());
        if (!o) return;
        m_cells.push_back({o, -1});
    }
    // Cells already showing an item in range keep it; the others are free.
    for (Cell& c : m_cells)
        if (c.index < first || c.index >= last) c.index = -1;
    for (int i = first; i < last; ++i) {
        Cell* cell = nullptr;
        bool fresh = false;
        for (Cell& c : m_cells)
            if (c.index == i) {
                cell = &c;
                break;
            }
        if (!cell)
            for (Cell& c : m_cells)
                if (c.index < 0) {
                    cell = &c;
                    c.index = i;
                    fresh = true;
                    break;
                }
        GameObject* o = cell ? cell->object.get() : nullptr;
        if (!o) continue;
        if (!o->activeSelf()) o->setActive(true);
        // Done on every update, so kept cells also follow a change of cell size, spacing or
        // columns.
        place(*o, i);
        if ((fresh || m_rebindAll) && m_binder) m_binder(*o, i);
    }
    // Spare cells are hidden, not destroyed, and wait with index -1 to be reused.
    for (Cell& c : m_cells)
        if (c.index < 0)
            if (GameObject* o = c.object.get(); o && o->activeSelf()) o->setActive(false);
    m_rebindAll = false;
}

} // namespace engine
