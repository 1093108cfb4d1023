#pragma once

#include "engine/debug/DebugOverlay.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <vector>

/// A test-scene tool: each tap switches the next object of its list and sets the one before it
/// the other way, so the objects can be looked at one by one; the name of the one switched last
/// is shown.
class TestObjectSwitcherOnebyOne : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> ObjectList;
    int index = 0;
    engine::Ref<engine::GameObject> goSwitch;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void changeEnable();

private:
    engine::DebugLabelHook m_hook;
};
