/*
 * Writes the current ancillary balance into the tile's text each time it is enabled.
 */
#include "hud/PanelInventoryAncillaryItem.h"

#include "items/Balance.h"

#include <fmt/format.h>

void PanelInventoryAncillaryItem::OnEnable() {
    if (engine::Text* t = Amout.get()) t->setText(fmt::format("{}", Balance::ancillary()));
}
