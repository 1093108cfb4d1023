#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

namespace engine {

class UiMeshBuilder;

/// Something an interface element draws (an image, a label). It also decides whether the
/// pointer can hit the element.
class Graphic : public Component {
public:
    glm::vec4 colour() const { return m_colour; }
    void setColour(glm::vec4 c) { m_colour = c; }
    /// A multiplier controls apply on top of the colour (pressed, disabled looks).
    glm::vec4 tint() const { return m_tint; }
    void setTint(glm::vec4 t) { m_tint = t; }
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool v) { m_raycastTarget = v; }

    RectTransform* rectTransform() const;

    /// Adds the element's geometry in local units; alpha is the canvas groups' product.
    virtual void populate(UiMeshBuilder& out, const RectTransform& rect, float alpha) = 0;
    /// Preferred size for layouts, or a negative value when the graphic has no opinion.
    virtual float preferredSize(int /*axis*/) { return -1; }

protected:
    glm::vec4 effectiveColour(float alpha) const {
        glm::vec4 c = m_colour * m_tint;
        c.a *= alpha;
        return c;
    }

private:
    glm::vec4 m_colour{1};
    glm::vec4 m_tint{1};
    bool m_raycastTarget = true;
    mutable Ref<RectTransform> m_rect;
};

} // namespace engine
