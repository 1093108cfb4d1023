#pragma once

#include "base/SavePoint.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/physics/TriggerListener.h"
#include "engine/routines/Routine.h"

/// The festive tree: while the player stands by it, health and food, and the pet's health, come
/// back a little at a time.
class ChristmasTree : public engine::Component {
public:
    float TIME = 2;    ///< seconds of game time between restores
    float restore = 5; ///< restored each time
};

/// The tree's volume: entering starts the restores, leaving stops them.
class ChristmasTreeTrigger : public engine::Component, public engine::TriggerListener {
public:
    engine::Ref<ChristmasTree> tree;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine restoreRoutine();
};

