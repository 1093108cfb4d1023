#pragma once

#include "core/Singleton.h"
#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {
class Transform;
}

/// The scene's one tooltip: sized for its text, opened beside the control that asked, faded in
/// on real time, held for a time that grows with the text (in game time, so it waits while
/// paused), then faded out.
class Tooltip : public Singleton<Tooltip> {
public:
    enum class Align : int { top_right = 0, top_left = 1, bottom_left = 2, bottom_right = 3 };
    enum class State { Hidden, Showing, Held, Hiding };

    float maxWidth = 600;  ///< width for texts of more than 100 characters
    float maxHeight = 400; ///< width (despite the name) for texts of up to 100 characters
    float delay = 3;
    std::string text;
    engine::Ref<engine::Text> lable;

    static constexpr float kFadePerSecond = 5.0f;
    static constexpr int kLongText = 100;

    void Show(int timedelay, const std::string& settext, engine::Transform* target, Align align,
              bool localized);
    /// Straight to the fade-out (the tooltip's own tap area).
    void Click();
    void Close();

    State state() const { return m_state; }
    /// Seconds of game time the tooltip stays fully shown after its fade-in.
    float holdSeconds() const { return m_hold; }
    engine::CanvasGroup* group() const { return canvasGroup.get(); }

    void OnDisable() override;

protected:
    void Initialize() override;

private:
    engine::Routine showAnimation();
    engine::Routine hideAnimation();
    void stopAnimations();
    void startHide();

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::ContentSizeFitter> csf;
    engine::RoutineHandle m_show;
    engine::RoutineHandle m_hide;
    State m_state = State::Hidden;
    float m_hold = 0;
    bool m_rebuilding = false;
};
