#pragma once

#include "core/SlotTemplate.h"

#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

/// Links the parts every item cell has (icon, count badge, durability bar, equipped mark) from the
/// cell's layout attributes of the same names.
template <class Cell> void linkSlotParts(engine::UiLoadContext& c, Cell* s) {
    using namespace engine::links;
    linkRef(c, s, "imgIcon", &SlotTemplate::imgIcon);
    linkRef(c, s, "imgCount", &SlotTemplate::imgCount);
    linkRef(c, s, "textCount", &SlotTemplate::textCount);
    linkRef(c, s, "sliderDurability", &SlotTemplate::sliderDurability);
    linkRef(c, s, "sliderDurabilityFill", &SlotTemplate::sliderDurabilityFill);
    linkObject(c, s, "IsEqiped", &SlotTemplate::IsEqiped);
}
