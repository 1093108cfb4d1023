#pragma once

/// The tutorial director's steps that the player's own operations drive. The tutorial installs
/// itself; until then the calls go nowhere.
class TutorialController {
public:
    virtual ~TutorialController() = default;
    /// Advances the main tutorial by one step.
    virtual void NextStep() {}
    virtual void NextStepRope() {}
    virtual void NextStepBonFire() {}
    virtual void NextStepHunt() {}
    /// Shows how many of the step's goal are still to go.
    virtual void UpdateGoalSlider(int /*count*/) {}
    /// Sets the apple quest tutorial's step.
    virtual void SetQuestStep(int /*appleStep*/) {}
    /// A new game starts every tutorial over.
    virtual void ResetStep() {}

    static TutorialController& Current();
    /// Installs the director (not owned); none goes back to doing nothing.
    static void Install(TutorialController* controller);
};
