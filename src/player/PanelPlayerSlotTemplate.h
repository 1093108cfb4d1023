#pragma once

#include "core/SlotTemplate.h"

#include "engine/objects/Object.h"

class PanelPlayer;
class PlayerItemsTemplate;

/// One item of the character screen's choice list for a slot (or the entry that stands for no
/// item): its icon and durability or count, its toggle on while it is worn.
class PanelPlayerSlotTemplate : public SlotTemplate {
public:
    engine::Ref<PanelPlayer> panelPlayer;
    PlayerItemsTemplate* myItem = nullptr;

    void SetItem(PlayerItemsTemplate* item);
    /// Hides the icon and makes the toggle dead.
    void Clear();
    /// The toggle turned on: the screen wears the entry's item (unless the list is being filled).
    void BtnClick();
    /// A tap: the toggle goes on.
    void PlayerButtonClick();
    void setToggle(bool on);
};
