#pragma once

#include "engine/objects/Component.h"

/// Turns its object to face the way the main camera looks, with the camera's up, after every
/// update. The camera is read each frame, so the billboard follows it as it turns and is
/// replaced.
class CameraFacingBillboard : public engine::Component {
public:
    void LateUpdate() override;
};
