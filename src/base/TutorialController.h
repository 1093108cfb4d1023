#pragma once

#include "base/TutorialGlowTarget.h"

namespace engine {
class Transform;
}

/// The tutorial director's steps that the player's own operations drive. The tutorial installs
/// itself; until then the calls go nowhere.
class TutorialController {
public:
    virtual ~TutorialController() = default;
    /// Advances the main tutorial by one step.
    virtual void NextStep() {}
    // Each advances its quest tutorial by one step.
    virtual void NextStepQuest() {}
    virtual void NextStepEnergy() {}
    virtual void NextStepRope() {}
    virtual void NextStepBonFire() {}
    virtual void NextStepHunt() {}
    virtual void NextStepDino() {}
    /// The quest-menu and eating tutorials' steps, for the parts that cannot read the record.
    virtual int AppleQuestStep() const { return -1; }
    virtual int EnergyQuestStep() const { return -1; }
    /// Shows the tutorial's text box again at (x, y) of its canvas, without its button.
    virtual void ShowTextAt(float /*x*/, float /*y*/) {}
    /// Asks whether the player wants the creature tutorial with the gift egg.
    virtual void ShowGiftTutorial() {}
    /// Shows how many of the step's goal are still to go.
    virtual void UpdateGoalSlider(int /*count*/) {}
    /// Sets the apple quest tutorial's step.
    virtual void SetQuestStep(int /*appleStep*/) {}
    /// A new game starts every tutorial over.
    virtual void ResetStep() {}

    // The attention effects the game menu's pages use for their own hints; a missing element
    // gets none.
    /// Clears the current step's effects, locks and pointers on elements.
    virtual void ResetStepValues() {}
    /// Makes the element grow and wobble again and again until the step's effects are cleared.
    virtual void ShakeEffect(engine::Transform* /*element*/) {}
    /// A pulsing glow of the kind behind the element.
    virtual void GlowEffect(engine::Transform* /*element*/, Verdane::Interface::Game::Tutorial::GlowTarget /*kind*/) {}
    virtual void RemoveGlowEffect() {}

    static TutorialController& Current();
    /// Installs the director (not owned); none goes back to doing nothing.
    static void Install(TutorialController* controller);
};
