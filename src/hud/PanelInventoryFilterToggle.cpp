/*
 * Returns the toggle to its byDefaultOn state on every enable and swaps the filter picture between
 * two sprites, keeping the current picture if the wanted sprite is not set.
 */
#include "hud/PanelInventoryFilterToggle.h"

void PanelInventoryFilterToggle::OnEnable() {
    if (engine::Toggle* t = toggle.get()) t->setIsOn(byDefaultOn);
}

void PanelInventoryFilterToggle::EnableFilerImage() {
    if (filterImage && enabledFilterSprite) filterImage->setSprite(enabledFilterSprite);
}

void PanelInventoryFilterToggle::DisableFilerImage() {
    if (filterImage && disabledFilterSprite) filterImage->setSprite(disabledFilterSprite);
}
