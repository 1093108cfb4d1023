#pragma once

#include "engine/ui/Sprite.h"

#include <string>

/// One of the maker's other games as the other-apps list shows it; the icon is kept once loaded
/// so a later opening of the list needs no download.
struct OtherAppTemplate {
    std::string appName, appDescription, appURl, appIcon, appCost;
    engine::SpriteRef sprite;
};
