#pragma once

#include "engine/objects/Component.h"

/// Writes an error line when its object is enabled, disabled or destroyed, so the log shows what
/// switched the object.
class WhoTouchMeDebug : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
