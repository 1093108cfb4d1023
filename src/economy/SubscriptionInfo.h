#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
} // namespace engine

/// The subscription's info window in the offer window: what the subscription pays and when.
class SubscriptionInfo : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel;
    void PanelShow();
    void PanelHide();
};
