#pragma once

#include "engine/objects/Component.h"

struct EventSaveBedPosition;
class SaveManager;

/// The dialog of a bed or other save point: it makes the spot the player's respawn point with a
/// full save, and lets the player sleep while the sky clock runs fast, at a cost in food.
class PanelSavePosition : public engine::Component {
public:
    float rewindSpeed = 2;
    float foodStep = 0; ///< food per game hour of sleep, fixed on the first sleeping frame
    SaveManager* saveManager = nullptr;

    void Init();
    void Show();
    void Hide();
    void SaveClick();
    void CloseClick();
    /// Moves the bed here and saves, unless the bed is already exactly here.
    void SavePosition();
    /// One frame of sleep over `hours` game hours; false once the food has run out (the rewind stops).
    bool OnRewindTick(float hours);

    void OnDestroy() override;

private:
    void ListenerSaveBedPosition(const EventSaveBedPosition&);
    bool m_listening = false;
};
