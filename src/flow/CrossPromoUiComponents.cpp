/*
 * Registers the builders for the two cross-promotion layout elements. When a layout uses one of
 * these names, its builder adds the component, reads its settings and ties the named parts and
 * buttons to it.
 */
#include "flow/FlowUiComponents.h"

#include "services/CrossPromoButton.h"
#include "services/CrossPromoManager.h"

#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

using engine::UiLoadContext;
using namespace engine::links;
using Lumoret::CrossPromo::CrossPromoButton;
using Lumoret::CrossPromo::CrossPromoManager;

void RegisterCrossPromoUiComponents() {
    // <CrossPromoManager format="Landscape" GameName="…" GameDesc="…" TargetImage="…" open="…" close="…"/>
    engine::UiLayout::registerComponent("CrossPromoManager", [](UiLoadContext& c) {
        auto* m = c.object.addComponent<CrossPromoManager>();
        // The choice comes back as a position in the list and is cast straight to the enumeration,
        // so the list must keep the enumeration's order. Without the attribute, position 1,
        // Landscape, is used.
        m->Format = Lumoret::CrossPromo::FormatEnum(c.choice("format", {"Portrait", "Landscape"}, 1));
        m->EnableDebugMessage = c.flag("EnableDebugMessage", false);
        linkRef(c, m, "GameName", &CrossPromoManager::GameName);
        linkRef(c, m, "GameDesc", &CrossPromoManager::GameDesc);
        linkRef(c, m, "TargetImage", &CrossPromoManager::TargetImage);
        // Two attributes lead to the same action, so a button and the picture can both open the
        // promoted page.
        for (const char* open : {"open", "openPicture"}) linkButton(c, m, open, &CrossPromoManager::ExecuteCurrentURL);
        linkButton(c, m, "close", &CrossPromoManager::CloseCurrentWindow);
    });
    engine::UiLayout::registerComponent("CrossPromoButton", [](UiLoadContext& c) {
        auto* b = c.object.addComponent<CrossPromoButton>();
        linkObject(c, b, "gameButton", &CrossPromoButton::gameButton);
        linkRef(c, b, "gameName", &CrossPromoButton::gameName);
        linkRef(c, b, "gameIcon", &CrossPromoButton::gameIcon);
        linkObject(c, b, "glowEffectObject", &CrossPromoButton::glowEffectObject);
        // The tap goes to this button's own component, separately from the gameButton object
        // linked above.
        linkButton(c, b, "tap", &CrossPromoButton::OnClick);
    });
}
