#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

#include <glm/glm.hpp>

#include <atomic>
#include <cstdint>

namespace engine {

class UiMeshBuilder;

/// Something an interface element draws (an image, a label). It also decides whether the
/// pointer can hit the element.
class Graphic : public Component {
public:
    glm::vec4 colour() const { return m_colour; }
    void setColour(glm::vec4 c) {
        if (c != m_colour) changed();
        m_colour = c;
    }
    /// A multiplier controls apply on top of the colour (pressed, disabled looks).
    glm::vec4 tint() const { return m_tint; }
    void setTint(glm::vec4 t) {
        if (t != m_tint) changed();
        m_tint = t;
    }
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool v) { m_raycastTarget = v; }

    RectTransform* rectTransform() const;

    /// Adds the element's geometry in local units; alpha is the canvas groups' product.
    virtual void populate(UiMeshBuilder& out, const RectTransform& rect, float alpha) = 0;
    /// Preferred size for layouts, or a negative value when the graphic has no opinion.
    virtual float preferredSize(int /*axis*/) { return -1; }

    /// Moves whenever something the graphic draws from its own settings changes, so the
    /// interface builds its geometry again only then. Versions come from one counter for all
    /// graphics, so a graphic made where a destroyed one lived never passes for it.
    std::uint64_t version() const { return m_version; }

protected:
    /// Setters call this when they change what populate draws or what the layout asks.
    void changed() { m_version = nextVersion(); }

    glm::vec4 effectiveColour(float alpha) const {
        glm::vec4 c = m_colour * m_tint;
        c.a *= alpha;
        return c;
    }

private:
    friend class UiSystem;
    /// What the last geometry was built from; the interface system reuses m_mesh while the
    /// graphic, its rectangle, placement, fade, clip and the font atlas's size stay as they were.
    struct MeshKey {
        std::uint64_t version = 0;
        glm::ivec2 atlasSize{0};
        float alpha = -1;
        glm::ivec4 clip{0};
        UiRect rect;
        glm::mat4 toScreen{0};
        bool operator==(const MeshKey& o) const {
            return version == o.version && atlasSize == o.atlasSize && alpha == o.alpha && clip == o.clip &&
                   rect.min == o.rect.min && rect.size == o.rect.size && toScreen == o.toScreen;
        }
    };
    MeshKey m_meshKey;
    UiDrawList m_mesh;
    std::uint64_t m_drawnStamp = 0; ///< the canvas draw that last placed m_mesh, and where
    std::uint32_t m_drawnAt = 0;
    static std::uint64_t nextVersion() {
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    std::uint64_t m_version = nextVersion();
    glm::vec4 m_colour{1};
    glm::vec4 m_tint{1};
    bool m_raycastTarget = true;
    mutable Ref<RectTransform> m_rect;
};

} // namespace engine
