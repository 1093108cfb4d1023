#include "player/PlayerUiComponents.h"

#include "player/BuffTracker.h"
#include "player/PanelDie.h"
#include "player/PanelLowHP.h"
#include "player/PanelPlayerAttacked.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

using engine::UiLoadContext;
using namespace engine::links;

void RegisterPlayerUiComponents() {
    engine::UiLayout::registerComponent("PanelDie", [](UiLoadContext& c) {
        auto* d = c.object.addComponent<PanelDie>();
        linkObject(c, d, "panel", &PanelDie::panel);
        linkObject(c, d, "btnResurrectAds", &PanelDie::btnResurrectAds);
        linkObject(c, d, "btnResurrectGold", &PanelDie::btnResurrectGold);
        linkObject(c, d, "btnMoveToPoint", &PanelDie::btnMoveToPoint);
        linkObject(c, d, "bloodScreen", &PanelDie::bloodScreen);
        linkObject(c, d, "RessurectNowText", &PanelDie::RessurectNowText);
        linkObject(c, d, "RessurectNowDescription", &PanelDie::RessurectNowDescription);
        linkObject(c, d, "FastTravelDescription", &PanelDie::FastTravelDescription);
        linkObject(c, d, "lowerPanel", &PanelDie::lowerPanel);
        linkRef(c, d, "Title", &PanelDie::Title);
        linkRef(c, d, "Reason", &PanelDie::Reason);
        linkRef(c, d, "priceLabel", &PanelDie::priceLabel);
        linkRef(c, d, "slider", &PanelDie::slider);
        linkButton(c, d, "btnResurrectAds", &PanelDie::BtnResurrectClickAds);
        linkButton(c, d, "btnResurrectGold", &PanelDie::BtnResurrectForMoneyClick);
        linkButton(c, d, "btnMoveToPoint", &PanelDie::BtnMoveToPointClick);
    });
    engine::UiLayout::registerComponent("BuffTrackerPanel", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<BuffTrackerPanel>();
        linkObject(c, p, "iconTemplate", &BuffTrackerPanel::iconTemplate);
        linkRef(c, p, "hint", &BuffTrackerPanel::hint);
    });
    engine::UiLayout::registerComponent("BuffTrackerIcon", [](UiLoadContext& c) {
        auto* i = c.object.addComponent<BuffTrackerIcon>();
        linkRef(c, i, "back", &BuffTrackerIcon::back);
        linkRef(c, i, "label", &BuffTrackerIcon::label);
    });
    engine::UiLayout::registerComponent("BuffTrackerHint", [](UiLoadContext& c) {
        auto* h = c.object.addComponent<BuffTrackerHint>();
        linkRef(c, h, "timer", &BuffTrackerHint::timer);
        linkRef(c, h, "desc", &BuffTrackerHint::desc);
    });
    engine::UiLayout::registerComponent("PanelPlayerAttacked", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelPlayerAttacked>();
        linkRef(c, p, "playerTemplate", &PanelPlayerAttacked::playerTemplate);
        linkRef(c, p, "petTemplate", &PanelPlayerAttacked::petTemplate);
    });
    engine::UiLayout::registerComponent("PanelPlayerAttackedImage", [](UiLoadContext& c) {
        auto* i = c.object.addComponent<PanelPlayerAttackedImage>();
        i->randomShift = c.vec2("randomShift", i->randomShift);
    });
    engine::UiLayout::registerComponent("PanelLowHP", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelLowHP>();
        linkRef(c, p, "img", &PanelLowHP::img);
    });
}
