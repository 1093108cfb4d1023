#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

#include <glm/vec4.hpp>

/// The base of every item cell: icon, count badge, durability bar and equipped mark, and
/// optionally the cell's own button or toggle. Every reference is optional; an operation skips
/// what is not set. A cell shows a count or a durability bar, never both.
class SlotTemplate : public engine::Component {
public:
    engine::Ref<engine::UiImage> imgIcon;
    engine::Ref<engine::UiImage> imgCount;
    engine::Ref<engine::Text> textCount;
    engine::Ref<engine::Slider> sliderDurability;
    engine::Ref<engine::UiImage> sliderDurabilityFill;
    engine::Ref<engine::GameObject> IsEqiped;

    virtual void Show();
    virtual void Hide();
    /// Empties the cell: no icon, badge, bar or mark.
    virtual void HideIcon();

    void SetBtnInteractable(bool value);
    void SetToogleInteractable(bool value);
    /// Runs the toggle's change handlers as a tap does.
    void SetToogleIsOn(bool value);
    /// White when enabled, grey otherwise.
    void SetIconEnable(bool value);
    void SetSprite(engine::SpriteRef sprite);
    /// Hides the badge and draws the bar at current / maximum (at least 0.04), tinted from red
    /// through yellow to green.
    void SetDurability(float current, float maximum);
    void SetDurability(bool visible);
    void SetCount(bool visible);
    /// Hides the bar and shows the number in the badge.
    void SetCount(int count);
    void SetIsEqiped(bool value);
    /// An undiscovered item: a half-transparent black silhouette.
    void SetIncognito(bool value);

    /// The bar's fill colour for a fraction of durability left.
    static glm::vec4 DurabilityColor(float fraction);
    static constexpr float kMinDurabilityFill = 0.04f;
    static constexpr glm::vec4 kIconDisabled{0.5f, 0.5f, 0.5f, 1};

protected:
    engine::Button* thisBtn();
    engine::Toggle* thisToogle();

private:
    engine::Ref<engine::Button> _thisBtn;
    engine::Ref<engine::Toggle> _thisToogle;
};
