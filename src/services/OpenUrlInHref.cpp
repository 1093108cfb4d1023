/*
 * Turns a tap on a label's hyperlink into a call of onLink, or of the consent dialog's OpenHref
 * when no handler is set; a tap elsewhere does nothing.
 */
#include "services/OpenUrlInHref.h"

#include "services/GDPRCanvas.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"

void OpenUrlInHref::onPointerClick(engine::PointerEventData& e) {
    if (!enabled()) return;
    engine::Text* label = gameObject().getComponent<engine::Text>();
    if (!label) return;
    const std::string name = label->linkAt(e.position);
    if (name.empty()) return;
    if (onLink)
        onLink(name);
    else
        GDPRCanvas::instance().OpenHref();
}
