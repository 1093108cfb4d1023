#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/CanvasGroup.h"

/// Fades a transparency group in or out on real time (fadeSpeed per second), also while paused.
class UIFadePanel : public engine::Component {
public:
    float fadeSpeed = 1;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    /// Run with startRoutine (or await): each ends when its fade has.
    engine::Routine FadePanelIn();
    engine::Routine FadePanelOut();
    engine::Routine FadeIn();
    engine::Routine FadeOut();

private:
    engine::Routine fadeTo(float target);
};
