#pragma once

#include "engine/objects/Component.h"

/// The root of the offer overlay: its way from an offer to the packs for real money.
class SceneOffer : public engine::Component {
public:
    /// The packs window on its featured tab.
    void ForwardToNewShop();
};
