#pragma once

#include "engine/objects/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

class PlayerItemsTemplate;

/// Asks before a whole stack is thrown away.
class PanelInventortDeleteItem : public engine::Component {
public:
    engine::Ref<engine::UiImage> imgIcon;
    engine::Ref<engine::Text> textCount;
    PlayerItemsTemplate* selectItem = nullptr;

    void Show(PlayerItemsTemplate* stack);
    void Hide();
    /// The confirm button: the stack goes.
    void ClickBtnTrash();
};
