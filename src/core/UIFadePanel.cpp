/*
 * The four public routines all run fadeTo, which moves the group's alpha one step per frame until
 * it equals the target.
 */
#include "core/UIFadePanel.h"

#include "engine/app/Engine.h"

#include <cmath>

engine::Routine UIFadePanel::FadePanelIn() {
    co_await FadeIn();
}
engine::Routine UIFadePanel::FadePanelOut() {
    co_await FadeOut();
}
engine::Routine UIFadePanel::FadeIn() {
    return fadeTo(1);
}
engine::Routine UIFadePanel::FadeOut() {
    return fadeTo(0);
}

engine::Routine UIFadePanel::fadeTo(float target) {
    // The group is fetched again after each wait; a null one ends the fade.
    while (engine::CanvasGroup* g = canvasGroup.get()) {
        if (g->alpha() == target) break;
        const float step = fadeSpeed * engine().time().unscaledDeltaTime();
        const float a = g->alpha();
        // From 0.95 with a step of 0.1 this lands on exactly 1, which the exit test needs.
        g->setAlpha(std::fabs(target - a) <= step ? target : a + (target > a ? step : -step));
        co_await engine::nextFrame();
    }
}
