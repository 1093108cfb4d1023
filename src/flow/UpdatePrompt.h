#pragma once

#include "services/CrossPromoConfig.h"

#include <string>

/// The update prompt of the main menu: once per run, when the cross-promotion document lists this
/// game, the player is asked to update: a forced box that only leads to the store, or a message
/// that can be dismissed.
class UpdatePrompt {
public:
    /// This application's id and version text (settings of the build).
    static std::string BundleIdentifier();
    static inline std::string BundleVersion = "0.1.0";

    /// Starts the check unless it ran in this run already.
    static void Start();
    /// The check on a document that has been read.
    static void Apply(const Lumoret::CrossPromo::CrossPromoConfig& cfg);
    /// Opens the store page of this game and quits.
    static void GoToMarketAndExit();

    static inline bool Started = false;
    static inline bool forceUpdateMessage = false;

private:
    static inline std::optional<Lumoret::CrossPromo::CrossPromoConfig::Game> currentGameInfo;
};
