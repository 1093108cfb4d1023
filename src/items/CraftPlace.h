#pragma once

#include "engine/assets/Assets.h"
#include "engine/objects/Component.h"

#include <memory>
#include <string>

/// Marks a crafting station in the world; using it opens the craft screen at that station.
class CraftPlace : public engine::Component {
public:
    std::string type; ///< the station's item name
    /// What the action button shows while the station is targeted; none: the default craft picture.
    std::shared_ptr<const engine::Image> useButton;

    /// Asks for the craft screen at this station.
    void Open();
};
