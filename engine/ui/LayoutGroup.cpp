/*
 * Measures and places the children of rows, columns and grids. Measuring goes through
 * LayoutUtility, which asks a nested group for its preferred size, and a row or column in turn
 * asks LayoutUtility about the children it controls. Arranging goes the other way: a group reads
 * its own rect, which must already be current, and writes anchors, size and position to its
 * children. Both walk the children with forLaidOut, so they agree on which ones count.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStateRecord.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Calls fn for each child the group lays out, in sibling order.
template <class Fn> int forLaidOut(RectTransform& self, Fn&& fn) {
    // The index counts only children that take part, so a hidden one leaves no gap in a grid.
    int n = 0;
    for (Transform* t : self.transform().children()) {
        GameObject& o = t->gameObject();
        if (!o.activeSelf()) continue;
        RectTransform* rt = RectTransform::of(o);
        if (!rt || LayoutUtility::ignoresLayout(*rt)) continue;
        fn(*rt, n++);
    }
    return n;
}
// Relies on the anchors being numbered row by row in threes from the upper left: value 5 is column
// 2, row 1, giving 1 across and 0.5 down.
float alignFraction(TextAnchor a, int axis) {
    const int col = int(a) % 3, row = int(a) / 3;
    return axis == 0 ? col * 0.5f : row * 0.5f;
}
} // namespace

void LayoutGroup::placeChild(RectTransform& child, glm::vec2 offset, glm::vec2 size) {
    // Both anchors sit on the parent's top-left corner, so the size delta is the whole size. Local
    // y runs up while offset.y runs down, hence the minus below: offset (10, 20), size (100, 40)
    // and a centred pivot give (60, -40).
    child.setAnchors({0, 1}, {0, 1});
    child.setSizeDelta(size);
    const glm::vec2 pivot = child.pivot();
    child.setAnchoredPosition({offset.x + size.x * pivot.x, -(offset.y + size.y * (1 - pivot.y))});
}

void LayoutGroup::record(UiStateRecord& out) const {
    out.add(padding);
    out.add(int(childAlignment));
}

void HorizontalOrVerticalLayoutGroup::record(UiStateRecord& out) const {
    LayoutGroup::record(out);
    out.add(spacing);
    out.add(std::uint32_t(childControlWidth) | std::uint32_t(childControlHeight) << 1 |
            std::uint32_t(childForceExpandWidth) << 2 | std::uint32_t(childForceExpandHeight) << 3);
}

void GridLayoutGroup::record(UiStateRecord& out) const {
    LayoutGroup::record(out);
    out.add(cellSize);
    out.add(spacing);
    out.add(int(constraint));
    out.add(constraintCount);
}

// Layout-group sizes ---------------------------------------------------------------------------

float HorizontalOrVerticalLayoutGroup::childSize(RectTransform& child, int axis) const {
    const bool controlled = axis == 0 ? childControlWidth : childControlHeight;
    // For an uncontrolled child the size delta is the full size once placeChild has pinned its
    // anchors to one point.
    return controlled ? LayoutUtility::preferredSize(child, axis) : child.sizeDelta()[axis];
}

float HorizontalOrVerticalLayoutGroup::preferredSize(RectTransform& self, int axis) {
    const float pad = axis == 0 ? padding.x + padding.y : padding.z + padding.w;
    float total = 0;
    const int n = forLaidOut(self, [&](RectTransform& c, int) {
        const float s = childSize(c, axis);
        // Sizes add up along the main axis; across it the largest child decides. Three children of
        // 30 with spacing 5 and padding 10 + 10 ask for 120 along the row.
        total = axis == m_main ? total + s : std::max(total, s);
    });
    if (axis == m_main && n > 1) total += spacing * float(n - 1);
    return pad + total;
}

void HorizontalOrVerticalLayoutGroup::arrange(RectTransform& self) {
    const int a = m_main, c = 1 - m_main;
    const UiRect r = self.rect();
    const glm::vec2 padLo(padding.x, padding.z); // left, top
    const glm::vec2 inner(r.size.x - padding.x - padding.y, r.size.y - padding.z - padding.w);
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    // The first pass totals sizes and flexible weights, as no child's share can be worked out
    // before both are known.
    float used = 0, flexTotal = 0;
    const int n = forLaidOut(self, [&](RectTransform& ch, int) {
        used += childSize(ch, a);
        float f = LayoutUtility::flexibleSize(ch, a);
        if (expand[a]) f = std::max(f, 1.0f);
        flexTotal += control[a] ? f : 0;
    });
    if (n == 0) return;
    used += spacing * float(n - 1);
    // Clamped at zero: children too big for the space are not shrunk along the main axis but run
    // past the end.
    const float extra = std::max(0.0f, inner[a] - used);
    const bool fills = control[a] && flexTotal > 0;
    // Flexible children use up the spare space, so alignment shifts the row only when there are
    // none.
    float pos = fills ? 0 : extra * alignFraction(childAlignment, a);
    forLaidOut(self, [&](RectTransform& ch, int) {
        glm::vec2 size, offset;
        size[a] = childSize(ch, a);
        if (fills) {
            float f = LayoutUtility::flexibleSize(ch, a);
            if (expand[a]) f = std::max(f, 1.0f);
            // Spare space is split by weight: 60 left over with weights 1 and 2 adds 20 and 40.
            size[a] += extra * f / flexTotal;
        }
        if (control[c]) {
            const float flex = LayoutUtility::flexibleSize(ch, c);
            size[c] =
                (expand[c] || flex > 0) ? inner[c] : std::min(LayoutUtility::preferredSize(ch, c), inner[c]);
        } else {
            size[c] = ch.sizeDelta()[c];
        }
        offset[a] = padLo[a] + pos;
        offset[c] = padLo[c] + (inner[c] - size[c]) * alignFraction(childAlignment, c);
        placeChild(ch, offset, size);
        pos += size[a] + spacing;
    });
}

// Grid -------------------------------------------------------------------------------------------

int GridLayoutGroup::columns(RectTransform& self) const {
    int n = 0;
    forLaidOut(self, [&](RectTransform&, int) { ++n; });
    switch (constraint) {
    case Constraint::FixedColumnCount:
        return std::max(1, constraintCount);
    case Constraint::FixedRowCount:
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        return std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    case Constraint::Flexible:
        break;
    }
    const float inner = self.rect().size.x - padding.x - padding.y;
    // A row has one gap fewer than cells, so one spacing is added before dividing: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps rounding error from
    // losing a column that just fits.
    return std::max(1, int(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
}

float GridLayoutGroup::preferredSize(RectTransform& self, int axis) {
    int n = 0;
    forLaidOut(self, [&](RectTransform&, int) { ++n; });
    const int cols = columns(self);
    // Width counts only the columns in use, but at least one; height rounds the rows up, so 7
    // children in 3 columns take 3, and no children take none.
    const int count = axis == 0 ? std::min(cols, std::max(n, 1)) : (n + cols - 1) / cols;
    const float pad = axis == 0 ? padding.x + padding.y : padding.z + padding.w;
    return pad + cellSize[axis] * float(count) + spacing[axis] * float(std::max(0, count - 1));
}

void GridLayoutGroup::arrange(RectTransform& self) {
    const int cols = columns(self);
    int n = 0;
    forLaidOut(self, [&](RectTransform&, int) { ++n; });
    const int rows = (n + cols - 1) / cols;
    // The width covers all columns, so a single short row is aligned as if it were full.
    const glm::vec2 used(cellSize.x * float(cols) + spacing.x * float(cols - 1),
                         cellSize.y * float(rows) + spacing.y * float(std::max(0, rows - 1)));
    const UiRect r = self.rect();
    const glm::vec2 inner(r.size.x - padding.x - padding.y, r.size.y - padding.z - padding.w);
    const glm::vec2 start(padding.x + std::max(0.0f, inner.x - used.x) * alignFraction(childAlignment, 0),
                          padding.z + std::max(0.0f, inner.y - used.y) * alignFraction(childAlignment, 1));
    forLaidOut(self, [&](RectTransform& ch, int i) {
        const glm::vec2 cell(float(i % cols), float(i / cols));
        placeChild(ch, start + cell * (cellSize + spacing), cellSize);
    });
}

// Utility ----------------------------------------------------------------------------------------

namespace LayoutUtility {

bool ignoresLayout(const RectTransform& rt) {
    const LayoutElement* le = rt.parts().element.get();
    return le && le->enabled() && le->ignoreLayout;
}

float minSize(RectTransform& rt, int axis) {
    if (const LayoutElement* le = rt.parts().element.get(); le && le->enabled() && le->minSize[axis] >= 0)
        return le->minSize[axis];
    return 0;
}

// An enabled layout group stands in for the graphics, a value set on the layout element replaces
// either, even with a smaller one, and the minimum is applied last as a floor. Graphics asking for
// 80 and 120, with a preferred size of 60 and a minimum of 70, give 70.
float preferredSize(RectTransform& rt, int axis) {
    float best = 0;
    if (LayoutGroup* g = rt.parts().layout.get(); g && g->enabled())
        best = g->preferredSize(rt, axis);
    else
        for (const Ref<Graphic>& ref : rt.parts().graphics)
            if (Graphic* gr = ref.get(); gr && gr->enabled()) best = std::max(best, gr->preferredSize(axis));
    if (const LayoutElement* le = rt.parts().element.get();
        le && le->enabled() && le->preferredSize[axis] >= 0)
        best = le->preferredSize[axis];
    return std::max(best, minSize(rt, axis));
}

float flexibleSize(RectTransform& rt, int axis) {
    if (const LayoutElement* le = rt.parts().element.get();
        le && le->enabled() && le->flexibleSize[axis] >= 0)
        return le->flexibleSize[axis];
    return 0;
}

} // namespace LayoutUtility

} // namespace engine
