#pragma once

#include "engine/objects/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <optional>

class ItemTemplate;
class PlayerItemsTemplate;

/// Asks before a whole stack is thrown away.
class PanelInventortDeleteItem : public engine::Component {
public:
    engine::Ref<engine::UiImage> imgIcon;
    engine::Ref<engine::Text> textCount;
    /// The stack asked about, by object id and item: it may go (eaten from the quick bar,
    /// dropped) while the question is open, so it is looked up again on confirm.
    std::optional<int> selectItemId;
    const ItemTemplate* selectItemInfo = nullptr;

    void Show(PlayerItemsTemplate* stack);
    void Hide();
    /// The confirm button: the stack goes.
    void ClickBtnTrash();
};
