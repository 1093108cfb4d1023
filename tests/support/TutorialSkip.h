#pragma once

#include "engine/ui/UiDriver.h"

/// Leaves the opening tutorial of a first game by its skip button, as a player can, for tests
/// about the game that follows it. Nothing happens when no tutorial runs.
inline void skipTutorial(engine::UiDriver& ui) {
    constexpr const char* kSkip = "SceneTutorial/Tutorial/Skip";
    if (ui.active(kSkip)) ui.click(kSkip);
}
