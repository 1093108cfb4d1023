/*
 * Redirects the inherited animation from the transform to the layout element, whose base size
 * Awake captures.
 */
#include "core/UIPreferedSizeScale.h"

#include "engine/objects/GameObject.h"

void UIPreferedSizeScale::Awake() {
    m_element = gameObject().getComponent<engine::LayoutElement>();
    if (engine::LayoutElement* e = m_element.get()) {
        // Only a negative base counts as not set, so a configured 0 is kept.
        if (basePreferedWidth < 0) basePreferedWidth = e->preferredSize.x;
        if (basePreferedHeight < 0) basePreferedHeight = e->preferredSize.y;
    }
    UIAnimationScale::Awake();
}

void UIPreferedSizeScale::UpdateScale() {
    if (engine::LayoutElement* e = m_element.get()) {
        // A base of 40 at curValue 1.2 gives 48.
        e->setPreferredWidth(curValue * basePreferedWidth);
        e->setPreferredHeight(curValue * basePreferedHeight);
    }
}
