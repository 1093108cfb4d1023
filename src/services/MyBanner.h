#pragma once

#include "engine/ui/Sprite.h"

#include <string>

/// One banner of the maker's games: its picture's address, the picture once loaded, and the
/// store page a tap opens.
struct MyBanner {
    bool IsLoading = false; ///< the picture has been loaded
    std::string bannerURL;
    std::string imageURL;
    engine::SpriteRef appSprite;
};
