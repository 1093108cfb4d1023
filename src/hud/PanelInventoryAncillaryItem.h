#pragma once

#include "engine/objects/Component.h"
#include "engine/ui/Text.h"

/// The tile of the ancillary currency on the first inventory page.
class PanelInventoryAncillaryItem : public engine::Component {
public:
    engine::Ref<engine::Text> Amout;
    void OnEnable() override;
};
