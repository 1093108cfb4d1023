#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/PointerEvents.h"

#include "engine/ui/Graphic.h"
#include <glm/glm.hpp>

namespace engine {

/// The base of every control: whether it can be used, and the tint its graphic takes when
/// normal, under the pointer, pressed or disabled.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    struct Colours {
        glm::vec4 normal{1};
        glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1};
        glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1};
        glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable() const { return m_interactable; }
    void setInteractable(bool v);
    /// Usable now: interactable, active, and no canvas group above forbids it.
    bool isInteractable() const;

    Graphic* targetGraphic() const { return m_target.get(); }
    void setTargetGraphic(Graphic* g) { m_target = g; }
    Colours colours;

    bool pressed() const { return m_pressed; }
    bool hovered() const { return m_hovered; }

    void Awake() override;
    void LateUpdate() override { applyTint(); }
    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;

protected:
    void applyTint();

private:
    Ref<Graphic> m_target;
    bool m_interactable = true;
    bool m_pressed = false;
    bool m_hovered = false;
};

} // namespace engine
