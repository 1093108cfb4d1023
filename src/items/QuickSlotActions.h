#pragma once

#include <string_view>

class PlayerItemsTemplate;

/// What a HUD quick slot opens besides using its stack: build mode for a building piece and the
/// pet page for an egg. The building and creature screens install themselves; until then the
/// calls go nowhere.
class QuickSlotActions {
public:
    virtual ~QuickSlotActions() = default;
    virtual void OpenBuildMode(PlayerItemsTemplate& /*stack*/) {}
    /// Opens the game menu at the pet page with the creature hatched from this egg selected.
    virtual void ShowPetOfEgg(std::string_view /*eggItemName*/) {}

    static QuickSlotActions& Current();
    /// Installs the screens (not owned); none goes back to doing nothing.
    static void Install(QuickSlotActions* actions);
};
