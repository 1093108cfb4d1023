/*
 * Looks up the RectTransform on first use and again while the reference is empty.
 */
#include "engine/ui/Graphic.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    if (!m_rect) m_rect = gameObject().getComponent<RectTransform>();
    return m_rect.get();
}

} // namespace engine
