/*
 * Each frame turns the game clock into a blend factor and writes the mixed colour to the graphic
 * found in Awake; disabling puts FromColor back.
 */
#include "core/UIAnimationColorLerp.h"

#include "core/UIAnimationScale.h"
#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

void UIAnimationColorLerp::Awake() {
    if (auto* i = gameObject().getComponent<engine::UiImage>()) {
        TweenTarget = TweenTargetType::Image;
        m_graphic = i;
    }
    // Checked last, so a label takes precedence over an image on the same object.
    if (auto* t = gameObject().getComponent<engine::Text>()) {
        TweenTarget = TweenTargetType::Text;
        m_graphic = t;
    }
}

glm::vec4 UIAnimationColorLerp::currentValue() const {
    engine::Graphic* g = m_graphic.get();
    // Without a graphic, FromColor stands in for the current colour.
    return g ? g->colour() : FromColor;
}

void UIAnimationColorLerp::currentValue(glm::vec4 colour) {
    if (engine::Graphic* g = m_graphic.get()) g->setColour(colour);
}

void UIAnimationColorLerp::Update() {
    const float t = UIAnimationScale::PingPong(float(engine().time().time()) * Speed, 1);
    // Blends per channel, alpha included: from 0 to 1 with t at 0.25 gives 0.25.
    currentValue(FromColor + (ToColor - FromColor) * t);
}
