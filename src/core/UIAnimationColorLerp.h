#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Graphic.h"

#include <glm/vec4.hpp>

/// Blends its element's colour back and forth between two colours on the game clock.
class UIAnimationColorLerp : public engine::Component {
public:
    enum class TweenTargetType : int { Image = 0, Text = 1, StyledText = 2 };

    TweenTargetType TweenTarget = TweenTargetType::Image;
    float Speed = 0.3f;
    glm::vec4 FromColor{1};
    glm::vec4 ToColor{1};

    glm::vec4 currentValue() const;
    void currentValue(glm::vec4 colour);

    void Awake() override;
    void Update() override;
    void OnDisable() override { currentValue(FromColor); }

private:
    engine::Ref<engine::Graphic> m_graphic;
};
