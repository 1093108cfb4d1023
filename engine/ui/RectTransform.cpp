/*
 * Turns anchors, pivot and size delta into a local rectangle and a pair of matrices between local
 * units and screen pixels. The anchored position is not stored: it is the Transform's local
 * position minus m_anchorRef, so moving the Transform changes it too. Setters work with the parent
 * size and reference left by the last layout; applyLayout then takes the new parent rectangle and
 * settles the placement. It also needs the parent's matrix, so a parent must be laid out before
 * its children.
 */
#include "engine/ui/RectTransform.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiStateRecord.h"

#include <glm/gtc/matrix_transform.hpp>

#include <typeinfo>

namespace engine {

// The reference lies between the anchors at the pivot's fraction: anchors 0.2 and 0.6 with pivot
// 0.5 give 0.4 of the parent.
glm::vec2 RectTransform::anchorReference(const UiRect& parentRect) const {
    return parentRect.min + parentRect.size * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
}

// Changing anchors or pivot keeps the anchored position, as the layout pass would.
void RectTransform::setAnchorMin(glm::vec2 a) {
    setAnchors(a, m_anchorMax);
}
void RectTransform::setAnchorMax(glm::vec2 a) {
    setAnchors(m_anchorMin, a);
}
void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    // m_anchorRef still belongs to the old anchors here, so this round trip leaves the Transform
    // in place; applyLayout moves the element once it has worked out the new reference.
    const glm::vec2 p = anchoredPosition();
    m_anchorMin = min;
    m_anchorMax = max;
    const glm::vec2 size = (m_anchorMax - m_anchorMin) * m_parentSize + m_sizeDelta;
    m_rect = {-m_pivot * size, size};
    setAnchoredPosition(p);
}
void RectTransform::setPivot(glm::vec2 p) {
    m_pivot = p;
    m_rect.min = -m_pivot * m_rect.size;
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(transform().localPosition()) - m_anchorRef;
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    glm::vec3 local = transform().localPosition();
    local.x = m_anchorRef.x + p.x;
    local.y = m_anchorRef.y + p.y;
    transform().setLocalPosition(local);
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = int(axis);
    // Takes off what the anchors already span: under a parent 300 wide, a fully stretched element
    // needs a delta of -180 to be 120 wide. The rectangle is updated at once, unlike in
    // setSizeDelta.
    m_sizeDelta[i] = size - (m_anchorMax[i] - m_anchorMin[i]) * m_parentSize[i];
    m_rect.size[i] = size;
    m_rect.min[i] = -m_pivot[i] * size;
}

const RectTransform::Parts& RectTransform::parts() const {
    const auto& list = gameObject().components();
    // A component added (or removed and another added) changes the size or the last entry;
    // removed ones read as none through their handles meanwhile.
    const Component* last = list.empty() ? nullptr : list.back().get();
    if (list.size() == m_partsCount && last == m_partsLast) return m_parts;
    m_parts = Parts{};
    // Every live graphic is kept; of the other kinds, the first one in the list wins.
    for (const auto& c : list) {
        if (!c->alive()) continue;
        Component* p = c.get();
        if (auto* g = dynamic_cast<Graphic*>(p))
            m_parts.graphics.push_back(g);
        else if (auto* cg = dynamic_cast<CanvasGroup*>(p); cg && !m_parts.group)
            m_parts.group = cg;
        else if (auto* m = dynamic_cast<RectMask*>(p); m && !m_parts.mask)
            m_parts.mask = m;
        else if (auto* l = dynamic_cast<LayoutGroup*>(p); l && !m_parts.layout)
            m_parts.layout = l;
        else if (auto* f = dynamic_cast<ContentSizeFitter*>(p); f && !m_parts.fitter)
            m_parts.fitter = f;
        else if (auto* e = dynamic_cast<LayoutElement*>(p); e && !m_parts.element)
            m_parts.element = e;
    }
    m_partsCount = list.size();
    m_partsLast = last;
    return m_parts;
}

RectTransform* RectTransform::of(const GameObject& o) {
    const auto& list = o.components();
    // One type, one type_info in this program: the address says it without comparing names.
    if (!list.empty() && list.front()->alive() && &typeid(*list.front()) == &typeid(RectTransform))
        return static_cast<RectTransform*>(list.front().get());
    return o.getComponent<RectTransform>();
}

glm::vec2 RectTransform::screenToLocal(glm::vec2 screen) const {
    const glm::vec4 p = m_fromScreen * glm::vec4(screen, 0, 1);
    return {p.x, p.y};
}

glm::vec2 RectTransform::localToScreenPoint(glm::vec2 local) const {
    const glm::vec4 p = m_toScreen * glm::vec4(local, 0, 1);
    return {p.x, p.y};
}

UiRect RectTransform::screenBounds() const {
    // Under rotation any corner may be the outermost, so all four are tried: a 100 by 100 square
    // turned 45 degrees has bounds about 141 wide.
    glm::vec2 lo(1e30f), hi(-1e30f);
    const glm::vec2 corners[4] = {
        m_rect.min, {m_rect.max().x, m_rect.min.y}, m_rect.max(), {m_rect.min.x, m_rect.max().y}};
    for (glm::vec2 c : corners) {
        const glm::vec2 s = localToScreenPoint(c);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo, hi - lo};
}

void RectTransform::applyLayout(const UiRect& parentRect, const glm::mat4& parentToScreen) {
    // Must be read before m_anchorRef changes, because it is derived from it. With the position at
    // 30 and the reference going from 20 to 50, the offset stays 10 and the position becomes 60.
    const glm::vec2 anchored = anchoredPosition();
    m_parentSize = parentRect.size;
    m_anchorRef = anchorReference(parentRect);
    setAnchoredPosition(anchored);
    const glm::vec2 size = (m_anchorMax - m_anchorMin) * parentRect.size + m_sizeDelta;
    m_rect = {-m_pivot * size, size};
    const Transform& t = transform();
    // Read from the right: scale, rotation, move to the local position, then the parent's matrix.
    setToScreen(glm::translate(parentToScreen, t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                glm::scale(glm::mat4(1), t.localScale()));
}

void RectTransform::applyRoot(glm::vec2 screenSize, float scale) {
    m_anchorMin = m_anchorMax = m_pivot = glm::vec2(0.5f);
    m_anchorRef = glm::vec2(0);
    m_parentSize = screenSize;
    // The size is in canvas units: 1920 by 1080 pixels at scale 2 is 960 by 540, and the scale set
    // below brings it back to pixels. The anchors meet in one point, so the delta is the whole
    // size.
    const glm::vec2 size = screenSize / scale;
    m_sizeDelta = size;
    m_rect = {-size * 0.5f, size};
    transform().setLocalPosition({screenSize * 0.5f, 0});
    transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    transform().setLocalScale(glm::vec3(scale, scale, 1));
    setToScreen(glm::translate(glm::mat4(1), glm::vec3(screenSize * 0.5f, 0)) *
                glm::scale(glm::mat4(1), glm::vec3(scale, scale, 1)));
}

void RectTransform::record(UiStateRecord& out) const {
    const Transform& t = transform();
    out.add(t.localPosition());
    out.add(t.localRotation());
    out.add(t.localScale());
    out.add(m_anchorMin);
    out.add(m_anchorMax);
    out.add(m_pivot);
    out.add(m_sizeDelta);
    out.add(m_anchorRef);
    out.add(m_parentSize);
    out.add(m_rect.min);
    out.add(m_rect.size);
}

} // namespace engine
