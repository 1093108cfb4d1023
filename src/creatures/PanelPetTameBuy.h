#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class Text;
class UiImage;
} // namespace engine
struct NPCTemplate;

/// The egg cost line of the detail pane: the egg's icon, the eggs held against the eggs needed
/// (to tame, or to resurrect an owned creature), and what the button does.
class PanelPetTameBuy : public engine::Component {
public:
    engine::Ref<engine::Text> textStatus, textCount;
    engine::Ref<engine::UiImage> iconItem;

    /// Eggs the creature costs the player now: `resurrect` when owned, else `count`.
    static int Needed(const NPCTemplate& npc);
    /// Eggs of the creature's kind in the inventory.
    static int Held(const NPCTemplate& npc);

    void Set(const NPCTemplate& npc);
    void Hide();
};
