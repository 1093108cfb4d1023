#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <glm/vec4.hpp>

/// Animates the transparency of its element: an image's or a label's colour, or a transparency
/// group. The moving styles step with the unscaled frame time (they run while paused); the
/// start delay and the Sin style follow the game clock.
class UIAnimationAlpha : public engine::Component {
public:
    enum class TweenTargetType : int { Image = 0, Text = 1, CanvasGroup = 2, StyledText = 3 };
    enum class AnimationStyle : int { Once = 0, Loop = 1, PinPong3 = 2, PinPong = 3, Sin = 4 };

    TweenTargetType TweenTarget = TweenTargetType::Image;
    AnimationStyle Style = AnimationStyle::Once;
    float From = 1;
    float To = 0;
    float Speed = 0.3f;
    float Delay = 0;
    glm::vec4 DefaultColor{1};
    bool ForceResetValue = false;
    int PingPongIterationMax = 10;
    int CurrentPingPongIterations = 0;

    bool IsCompleted = false;
    double NextDelay = 0;

    /// Closer than this to To counts as arrived.
    static constexpr float kArrived = 0.05f;

    /// Sets up and resets now; creation and enabling no longer reset it afterwards.
    void ForcedStart();
    /// One animation step, as each frame does.
    void ForcedUpdate() { step(); }
    /// Restores the configured direction, restarts the delay and clears completion.
    void Reset();
    float currentValue() const { return m_curValue; }
    void currentValue(float value);

    void Awake() override;
    void OnEnable() override;
    void Update() override { step(); }

private:
    void pickTarget();
    void step();
    void move();
    void turn();

    float m_curValue = 1;
    float m_baseFrom = 1;
    float m_baseTo = 0;
    bool m_resetValuesSaved = false;
    bool m_wasForceStarted = false;
    engine::Ref<engine::Graphic> m_graphic;
    engine::Ref<engine::CanvasGroup> m_group;
};
