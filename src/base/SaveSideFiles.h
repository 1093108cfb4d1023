#pragma once

#include <functional>

/// The side files that follow a slot save: each owner installs its writer. A writer taken for
/// a worker is a snapshot: `snapshot()` runs on the main thread and returns the file work, which
/// then runs on a worker without touching the live state.
struct SaveSideFiles {
    std::function<std::function<void()>()> quests;    ///< the quest side file
    std::function<std::function<void()>()> actionLog; ///< the action log
    std::function<void()> sales;                      ///< written on the main thread
    std::function<void()> releaseAssets;              ///< the engine's release of unused assets
    /// Empties the current slot's quest lists and action log for a new game.
    std::function<void()> clearForNewGame;

    /// The writers the save manager runs; one set for the whole game.
    static SaveSideFiles& Installed();
};
