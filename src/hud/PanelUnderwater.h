#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class UiImage;
}
struct EventUpdateFood;
struct EventUpdateOxygen;

/// The overlay while the player is under water: a dark tint fading in and out, the oxygen bar,
/// a pulsing warning once the oxygen has run out, and the underwater screen effect. After the
/// tint has faded out the panel goes a second later; showing it again meanwhile keeps it.
class PanelUnderwater : public engine::Component {
public:
    static constexpr float kFade = 0.5f;

    engine::Ref<engine::UiImage> DarkPanel, UnderwaterEffect, OxygenHungryPanel, OxygenSlider;
    float UnderwaterDarkAlpha = 0.45f;

    void OnEnable() override;
    void OnDisable() override;

    void Show();
    void Hide();
    /// The low-oxygen warning pulses until the overlay hides.
    void DoPulseBack();
    void SetUnderwaterEffect(bool on);
    /// The oxygen bar eases to the player's oxygen over half a second.
    void UpdateOxygenSlider();

    bool isShown() const { return _isShown; }
    bool isPulse() const { return _isPulse; }

private:
    void onFood(const EventUpdateFood&) { UpdateOxygenSlider(); }
    void onOxygen(const EventUpdateOxygen&) { UpdateOxygenSlider(); }
    bool _isShown = false;
    bool _isPulse = false;
    engine::InvokeHandle m_deactivate{};
};
