#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
} // namespace engine
class ItemTemplate;
class PlayerItemsTemplate;

/// The item hint of an item box: a pop-up with the item's name, description, icon and its
/// action, stat and durability lines ("ItemName", "Description", "Icon", "Stats" under the
/// pop-up). A box of money has no hint.
class NewShopPackageItemHint : public engine::Component {
public:
    engine::Ref<engine::GameObject> HintPanel;
    const ItemTemplate* template_ = nullptr; ///< the item shown
    /// The player's own stack when the hint is about one: its durability is shown.
    const PlayerItemsTemplate* liveItem = nullptr;

    /// Fills the pop-up and shows it; it turns opaque a moment later, once its texts are laid out.
    void ShowHint();
    void HideHint();
};
