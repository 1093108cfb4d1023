#pragma once

#include "engine/assets/Assets.h"

#include <memory>
#include <string>

namespace Lumoret::CrossPromo {

/// The game chosen for the next showing of the promotion window, with its picture once it came.
struct PromoObject {
    std::string Name, Text, PlayMarketId, IOSMarketId, AmazonMarketId, BundleId;
    bool ShowIcon = false;
    std::shared_ptr<const engine::Image> Texture;
    /// 64 x 64.
    std::shared_ptr<const engine::Image> Icon;

    bool IsLoaded() const { return !Name.empty() && Texture; }
};

} // namespace Lumoret::CrossPromo
