/*
 * Drives the parts of an item cell by switching their objects on and off and changing sprites,
 * text and tints. The calls that take values keep count and durability apart by hiding the other
 * part first; the bool overloads switch only their own part. Button and toggle are looked up on
 * the cell's object when first needed and then remembered.
 */
#include "core/SlotTemplate.h"

#include "engine/objects/GameObject.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kYellow{1, 0.894f, 0, 1};
constexpr glm::vec4 kGreen{0.835f, 1, 0, 1};

glm::vec4 lerp(glm::vec4 a, glm::vec4 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

void setActive(engine::Component* c, bool active) {
    if (c) c->gameObject().setActive(active);
}

} // namespace

void SlotTemplate::Show() {
    gameObject().setActive(true);
}
void SlotTemplate::Hide() {
    gameObject().setActive(false);
}

void SlotTemplate::HideIcon() {
    if (engine::UiImage* icon = imgIcon.get()) {
        icon->setSprite(nullptr);
        icon->gameObject().setActive(false);
    }
    SetCount(false);
    SetDurability(false);
    SetIsEqiped(false);
}

engine::Button* SlotTemplate::thisBtn() {
    if (!_thisBtn) _thisBtn = gameObject().getComponent<engine::Button>();
    return _thisBtn.get();
}

engine::Toggle* SlotTemplate::thisToogle() {
    if (!_thisToogle) _thisToogle = gameObject().getComponent<engine::Toggle>();
    return _thisToogle.get();
}

void SlotTemplate::SetBtnInteractable(bool value) {
    if (engine::Button* b = thisBtn()) b->setInteractable(value);
}

void SlotTemplate::SetToogleInteractable(bool value) {
    if (engine::Toggle* t = thisToogle()) t->setInteractable(value);
}

void SlotTemplate::SetToogleIsOn(bool value) {
    if (engine::Toggle* t = thisToogle()) t->setIsOn(value);
}

void SlotTemplate::SetIconEnable(bool value) {
    // SetIncognito writes the same icon colour, so the later of the two calls decides the tint.
    if (engine::UiImage* icon = imgIcon.get()) icon->setColour(value ? glm::vec4(1) : kIconDisabled);
}

void SlotTemplate::SetSprite(engine::SpriteRef sprite) {
    if (engine::UiImage* icon = imgIcon.get()) {
        icon->setSprite(std::move(sprite));
        icon->gameObject().setActive(true);
    }
}

glm::vec4 SlotTemplate::DurabilityColor(float f) {
    // Two blends meet at yellow: 0.25 is halfway from red to yellow, 0.75 halfway from yellow to
    // green. The clamp in lerp holds fractions above 1 at green.
    return f < 0.5f ? lerp(kRed, kYellow, 2 * f) : lerp(kYellow, kGreen, 2 * (f - 0.5f));
}

void SlotTemplate::SetDurability(float current, float maximum) {
    SetCount(false);
    SetDurability(maximum > 0);
    float f = current / maximum;
    // With 0 / 0 the fraction is NaN, which fails the less-than test, so it needs its own check. 1
    // of 100 gives 0.01 and is raised to 0.04.
    if (std::isnan(f) || f < kMinDurabilityFill) f = kMinDurabilityFill;
    if (engine::Slider* s = sliderDurability.get()) s->setValue(f);
    if (engine::UiImage* fill = sliderDurabilityFill.get()) fill->setColour(DurabilityColor(f));
}

void SlotTemplate::SetDurability(bool visible) {
    setActive(sliderDurability.get(), visible);
}
void SlotTemplate::SetCount(bool visible) {
    setActive(imgCount.get(), visible);
}

void SlotTemplate::SetCount(int count) {
    SetDurability(false);
    // The literal true picks the bool overload; an int argument would call this method again.
    SetCount(true);
    if (engine::Text* t = textCount.get()) t->setText(std::to_string(count));
}

void SlotTemplate::SetIsEqiped(bool value) {
    if (engine::GameObject* mark = IsEqiped.get()) mark->setActive(value);
}

void SlotTemplate::SetIncognito(bool value) {
    if (engine::UiImage* icon = imgIcon.get())
        icon->setColour(value ? glm::vec4(0, 0, 0, 0.5f) : glm::vec4(1));
}
