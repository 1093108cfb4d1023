#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/tween/Curve.h"

#include <functional>
#include <vector>

/// The living backdrop of the main menu: trees sway, the rising object comes up and sinks
/// again, and the menu's interface is brought up. While the menu is up it counts frames; the
/// first menu close of an install stores the graphics quality level the frame rate allows.
class MainMenuDemo : public engine::Component {
public:
    engine::Ref<engine::GameObject> nessy;
    engine::Curve nessyFloat = engine::Curve::linear();
    float nessyTime = 4;
    float nessyHeight = 2;
    float nessyDelay = 3;
    std::vector<engine::Ref<engine::GameObject>> trees;
    engine::Curve wind = engine::Curve::linear();
    float windTime = 8;
    /// Load the menu interface scene itself when it is not there.
    bool debugLoadUI = false;

    /// The buttons are hidden and wait to be shown.
    bool uiHidden = false;
    float benchTimer = -1;
    int frames = 0;

    /// Which start the menu takes: short (interface at once) with a current slot on a later
    /// run, long (staged) otherwise.
    static bool ShortStart(int currentSlot, int demo) { return currentSlot != -1 && demo != 0; }
    /// 2 above 40 frames a second, 1 above 20, else 0 (no frames counted reads as 0).
    static int QualityForFps(float averageFps);

    /// One frame of the benchmark: frames of a second or more are left out, and the first
    /// counted second only brings the timer from -1 to 0.
    void BenchStep(float frameSeconds);
    /// The quality level the benchmark stores, unless one was stored before.
    void StoreQuality();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Runs the staged appearance of the menu's buttons when they wait for it.
    void ShowInterface();

private:
    /// Enables the interface canvas; the long start hides the buttons behind the splash first.
    void BringUpInterface(bool staged);
    engine::Routine LoadInterface(bool staged);
    void StartTrees();
    void StartNessy();
};
