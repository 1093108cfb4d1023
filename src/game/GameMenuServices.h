#pragma once

#include "flow/SceneMenu.h"

/// What the main menu's root asks of the game: whether the player bought the game without ads,
/// the current slot, and the promotion window to show. The desktop's ads have no banner.
class GameMenuServices final : public MenuRootServices {
public:
    bool SetPrivacyMetadata() override { return true; }
    bool NoAds() override;
    bool ShowLoadedBanner() override { return false; }
    void HideBanner() override {}
    int CurrentSlot() override;
    void ShowCrossPromo() override;
};
