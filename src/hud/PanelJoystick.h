#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/PointerEvents.h"

#include <memory>

namespace engine {
class RectTransform;
class VirtualJoystick;
} // namespace engine

/// The floating movement stick: its base appears where a finger (or the mouse) goes down on the
/// stick area, the knob follows the drag within the base, and the stick writes the movement axes
/// "Horizontal" and "Vertical". A finger lifted comes back within a tenth of a second without the
/// stick moving; after that the stick lets go and its axes return to 0.
class PanelJoystick : public engine::Component,
                      public engine::PointerDownHandler,
                      public engine::DragHandler,
                      public engine::PointerUpHandler {
public:
    static constexpr float kReleaseDelay = 0.1f;

    engine::Ref<engine::RectTransform> basejoystick; ///< the base, hidden while no finger is down
    engine::Ref<engine::RectTransform> knob;         ///< the knob inside the base
    bool isShow = false;

    /// Some stick is held: the look drag leaves that press to it.
    static bool Held();

    PanelJoystick();
    ~PanelJoystick() override;

    void Awake() override;
    void OnDestroy() override;
    /// A hidden HUD (a menu open) lets the stick go, so the character does not walk on.
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;

    void onPointerDown(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void Release();

    /// Where the knob sits in the base, from -1 to 1 on each axis.
    glm::vec2 value() const;

private:
    engine::VirtualJoystick* stick();
    void placeKnob();
    std::unique_ptr<engine::VirtualJoystick> m_stick;
    engine::InvokeHandle m_release{};
    static inline int s_held = 0;
};
