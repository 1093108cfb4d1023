#pragma once

#include "engine/objects/Component.h"

/// The menu scene: brings up its interface scenes and the backdrop island on top of it.
class MenuController : public engine::Component {
public:
    void Start() override;
};
