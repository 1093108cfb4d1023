/*
 * Turns tutorial progress into analytics events: step 3 is logged as "Step_3" with "Start", a
 * finished chain as "End" with "End".
 */
#include "tutorial/TutorialAnalytics.h"

#include "services/Analytics.h"

#include <string>

namespace Verdane::Interface::Game::Tutorial {

void TutorialAnalytics::StartStep(std::string_view category, int step) {
    Analytics::Current().LogEvent(category, "Step_" + std::to_string(step), "Start");
}

void TutorialAnalytics::EndSteps(std::string_view category) {
    Analytics::Current().LogEvent(category, "End", "End");
}

} // namespace Verdane::Interface::Game::Tutorial
