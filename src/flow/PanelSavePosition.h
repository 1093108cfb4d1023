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
    /// Sleep until 8:00 or until 19:00: the sky clock runs fast, the player's input is held and
    /// the blocker is shown until the clock gets there or the food runs out. Nothing without a
    /// sky clock, which alone could end the sleep.
    void SleepUntilDawn();
    void SleepUntilNightFall();
    void StartRewind();
    /// One frame of sleep over `hours` game hours; stops the sleep once the food has run out.
    void OnRewindTick(float hours);
    void OnRewindStop();

    void OnDestroy() override;

private:
    void ListenerSaveBedPosition(const EventSaveBedPosition&);
    void sleepUntil(float hour);
    bool m_listening = false;
};
