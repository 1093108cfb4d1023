#pragma once

#include <string_view>

namespace Verdane::Interface::Game::Tutorial {

/// The tutorial's analytics events: one per step entered, and one at the end of each quest
/// tutorial, under the chain's own category.
struct TutorialAnalytics {
    static constexpr std::string_view Main = "Tutorial", Apple = "TutorialFindApple", Energy = "TutorialEatApple",
                                      Rope = "TutorialRope", Bonfire = "TutorialBonfire", Hunt = "TutorialHunt",
                                      Dino = "TutorialDino";

    static void StartTutorialStep(int step) { StartStep(Main, step); }
    static void StartStep(std::string_view category, int step);
    static void EndSteps(std::string_view category);
};

} // namespace Verdane::Interface::Game::Tutorial
