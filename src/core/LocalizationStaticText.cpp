/*
 * Shows a key's text on the label of its own object and repeats that whenever the language-changed
 * message arrives. Awake subscribes and OnDestroy unsubscribes, so the bus keeps no listener for a
 * destroyed component.
 */
#include "core/LocalizationStaticText.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/StringExtensions.h"
#include "core/SystemEvents.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"

void LocalizationStaticText::Awake() {
    thisText = gameObject().getComponent<engine::Text>();
    // The key must be taken before show() replaces the label's text with the translation.
    if (StringExtensions::IsNullOrEmpty(key) && thisText)
        key = thisText->text();
    show();
    Events::instance().AddListener(this, &LocalizationStaticText::ActionSetLang);
}

void LocalizationStaticText::OnDestroy() {
    Events::instance().RemoveListener(this, &LocalizationStaticText::ActionSetLang);
}

void LocalizationStaticText::UpdateKey(const std::string& newKey) {
    key = newKey;
    // The label is looked up here as well, so a new key also works before Awake has run.
    if (!thisText)
        thisText = gameObject().getComponent<engine::Text>();
    show();
}

void LocalizationStaticText::ActionSetLang(const EventSetLang&) { show(); }

void LocalizationStaticText::show() {
    if (thisText)
        thisText->setText(Localization::GetText(key));
}
