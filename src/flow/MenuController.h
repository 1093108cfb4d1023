#pragma once

#include "engine/objects/Component.h"

namespace engine {
class SceneManager;
}

/// The menu scene: brings up its interface scenes and the backdrop island on top of it.
class MenuController : public engine::Component {
public:
    void Start() override;
    /// Loads the menu and the scenes it brings up ahead, so that they come in together.
    static void Preload(engine::SceneManager& scenes);
};
