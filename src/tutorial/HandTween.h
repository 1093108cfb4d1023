#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Sprite.h"

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
class UiImage;
} // namespace engine

namespace Verdane::Interface::Game::Tutorial {

/// The pointing hand: swings between two points around its centre, and keeps swinging while a
/// window pauses the game, so it still points in the paused menus.
class HandTween : public engine::Component {
public:
    glm::vec2 center{0}, offset{0};
    int dir = 1;
    float timer = 0;
    float speed = 1.5f; ///< swings per second, one way
    bool ChangeSprite = false;
    engine::SpriteRef Hand, HandWithCircle;
    engine::Ref<engine::UiImage> HandImage;

    /// Places the hand at the centre at once and starts (or stops) the swing.
    void SetTweener(glm::vec2 center, glm::vec2 offset, bool startTween, bool changeSprite, float timerStart);
    /// Turns the hand by Euler angles and puts back its plain picture.
    void SetRotation(float x, float y, float z);
    bool swinging() const { return m_swing; }

    void Update() override;

private:
    engine::RectTransform* rect();
    bool m_swing = false;
};

} // namespace Verdane::Interface::Game::Tutorial
