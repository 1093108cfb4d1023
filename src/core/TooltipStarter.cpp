/*
 * Passes its settings and its own transform to the scene's tooltip, if any.
 */
#include "core/TooltipStarter.h"

void TooltipStarter::Show() {
    if (Tooltip* t = Tooltip::Instance()) t->Show(delay, text, &transform(), align, isLocalized);
}

void TooltipStarter::onPointerClick(engine::PointerEventData&) {
    if (ShowOnClick) Show();
}
