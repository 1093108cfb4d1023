#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/tween/Curve.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

/// The living backdrop of the main menu: a creature walks from a start point to an end point
/// and then roars, stands or eats its prey; trees sway, the rising object comes up and sinks
/// again, and the menu's interface is brought up when the creature arrives. While the menu is up
/// it counts frames; the first menu close of an install stores the graphics quality level the
/// frame rate allows.
class MainMenuDemo : public engine::Component {
public:
    /// One creature the backdrop may put on stage.
    struct DemoDino {
        std::string creatureTemplate; ///< the creature's object template
        engine::Ref<engine::GameObject> startPoint, endPoint;
        float force = 1; ///< its steps' camera shake and volume
    };
    enum class DemoDinoState { moving = 0, idle = 1, roaring = 2, eating = 3 };

    /// At least three: a first run puts the third on stage.
    std::vector<DemoDino> dinos;
    int forcedSlot = -1;       ///< the creature to put on stage next; -1 for none
    std::string preyTemplate;  ///< what an eating creature finds at its end point
    engine::Ref<engine::GameObject> currentDino, currentPrey;
    DemoDino template_;
    DemoDinoState _currentDinoState = DemoDinoState::moving;
    bool canRoaring = false, canEat = false;
    glm::vec3 tmpPos{0}; ///< the creature's place on its straight track, before the ground
    float walkSpeed = 1;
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
    /// Puts a creature on stage at its start point, in place of the one there.
    void Spawn();

private:
    void StageStep(float dt);
    void Arrive();
    /// Enables the interface canvas; the long start hides the buttons behind the splash first.
    void BringUpInterface(bool staged);
    engine::Routine LoadInterface(bool staged);
    void StartTrees();
    void StartNessy();
};
