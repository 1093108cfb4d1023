#pragma once

/// What the start of a game on an island asks of the action log and the tutorial director,
/// which do not exist yet. Until one is installed these steps are skipped; the player hub, the
/// save manager and the island manager are called directly.
class GameStartServices {
public:
    virtual ~GameStartServices() = default;

    // Action log.
    virtual void SetGameActive(bool active) = 0;
    /// An island-entered action at the player's x and z, stamped with the network clock's UTC
    /// time, logged as automatic.
    virtual void AddEnterAction(float x, float z) = 0;
    // Tutorial director.
    /// Switches the tutorial controller's object on.
    virtual void ActivateTutorialController() = 0;
    /// Starts or skips the opening tutorial.
    virtual void SetTutorial(bool withTutorial) = 0;
};
