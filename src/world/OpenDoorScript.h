#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/physics/TriggerListener.h"

#include <string>

namespace engine {
class Animator;
}

/// A door that opens away from whoever walks into it and closes behind them. With an animator it
/// plays the door states; the leaf's hinge turns with the door either way.
class OpenDoorScript : public engine::Component {
public:
    engine::Animator* DoorAnimator = nullptr;
    engine::Ref<engine::GameObject> leaf; ///< the hinge the leaf turns on
    float openAngle = 95;                 ///< degrees the leaf swings away from the walker
    float turnSpeed = 240;                ///< degrees per second
    float closeSeconds = 0.6f;            ///< the inward closing clip's length
    std::string InWhatWay;                ///< "In", "Out" or empty
    bool DoorOpen = false;

    void Start() override;
    void Update() override;
    void OpenDoor();
    void CloseDoor();
    void TimeCloseDoor();

private:
    float m_angle = 0;
    float m_target = 0;
};

/// One of the door's two volumes, named "OpenDoorIn" or "OpenDoorOut".
class OpenDoorHelp : public engine::Component, public engine::TriggerListener {
public:
    engine::Ref<OpenDoorScript> ODS;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
