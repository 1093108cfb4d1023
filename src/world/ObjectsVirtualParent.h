#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

#include <vector>

/// Switches a run of another object's children on and off with its own object, as if they were
/// its children. The run is taken once, on the first enable, unless it was filled in the scene.
class ObjectsVirtualParent : public engine::Component {
public:
    engine::Ref<engine::GameObject> realParent;
    int startIndex = 0;
    int count = 0;
    std::vector<engine::Ref<engine::GameObject>> virtualChildren;

    void OnEnable() override;
    void OnDisable() override;
};
