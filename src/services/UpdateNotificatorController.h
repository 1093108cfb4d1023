#pragma once

#include "services/CrossPromoConfig.h"

#include <optional>
#include <string_view>

/// The update check: the running version against the versions the cross-promotion document lists
/// for this game.
class UpdateNotificatorController {
public:
    enum class Prompt { None, Optional, Forced };

    /// 1 when first is newer, -1 when older, 0 when equal, part by part at "."; none when a part
    /// is not a whole number (an empty version too).
    static std::optional<int> CompareVersions(std::string_view first, std::string_view second);
    /// What to ask of a player running `running`. A forced update is asked only up to the latest
    /// version the document names, so a document that forces a version past it cannot shut
    /// players out; none on a version that does not read.
    static std::optional<Prompt> Decide(const Lumoret::CrossPromo::CrossPromoConfig::Game& entry,
                                        std::string_view running);
};
