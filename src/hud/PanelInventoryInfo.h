#pragma once

#include "engine/objects/Component.h"
#include "engine/ui/Text.h"

class PlayerItemsTemplate;

/// The name and description box of the selected stack; the box is the parent of the name.
class PanelInventoryInfo : public engine::Component {
public:
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Text> textInfo;
    PlayerItemsTemplate* selectItem = nullptr;

    void Show(PlayerItemsTemplate* stack);
    void Hide();
    /// Hides the box when it shows this very stack; true then.
    bool Clear(const PlayerItemsTemplate* stack);

private:
    void showBox(bool visible);
};
