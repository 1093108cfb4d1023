#pragma once

#include "engine/objects/Component.h"

/// Removes its object from the built game: at the end of the frame when nonImmediate, else at
/// once.
class DestroyIfNotDebugOrEditor : public engine::Component {
public:
    bool nonImmediate = false;
    void Awake() override;
};
