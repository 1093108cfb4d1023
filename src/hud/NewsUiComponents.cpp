/*
 * Teaches the layout loader three component names. Each registered function adds the component to
 * the object being loaded, then ties its fields and button handlers to named entries of the
 * layout. RegisterNewsUiComponents has to run before a layout using these names is loaded.
 */
#include "hud/NewsUiComponents.h"

#include "hud/PanelNews.h"
#include "hud/PanelNewsInfo.h"
#include "hud/PanelNewsTemplate.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

using engine::UiLayout;
using engine::UiLoadContext;
using namespace engine::links;

void RegisterNewsUiComponents() {
    // The quoted names are the contract with the layout files: renaming one here without changing
    // the layouts breaks the link, while a C++ member can be renamed freely if its pointer here
    // follows.
    UiLayout::registerComponent("PanelNews", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelNews>();
        linkRef(c, p, "PanelContentRectTransform", &PanelNews::PanelContentRectTransform);
        linkObject(c, p, "PanelTemplateRectTransform", &PanelNews::PanelTemplateRectTransform);
        linkRef(c, p, "NewsInfo", &PanelNews::NewsInfo);
        linkRef(c, p, "NewsInfoSecond", &PanelNews::NewsInfoSecond);
        linkObject(c, p, "TransformToScale", &PanelNews::TransformToScale);
        linkObject(c, p, "canvasRoot", &PanelNews::canvasRoot);
        // Buttons are bound to member functions, so a press on "Close" runs Hide on this same
        // panel.
        linkButton(c, p, "Close", &PanelNews::Hide);
        linkButton(c, p, "LinkButton", &PanelNews::OnButtonClick);
        linkButton(c, p, "VK", &PanelNews::OpenVK);
        linkButton(c, p, "FB", &PanelNews::OpenFB);
        linkButton(c, p, "Help", &PanelNews::OpenHelp);
    });
    UiLayout::registerComponent("PanelNewsTemplate", [](UiLoadContext& c) {
        auto* r = c.object.addComponent<PanelNewsTemplate>();
        linkRef(c, r, "ImgIcon", &PanelNewsTemplate::ImgIcon);
        linkRef(c, r, "NewsName", &PanelNewsTemplate::NewsName);
        linkObject(c, r, "Indicator", &PanelNewsTemplate::Indicator);
        linkRef(c, r, "BackTransform", &PanelNewsTemplate::BackTransform);
        linkButton(c, r, "Button", &PanelNewsTemplate::Select);
        // These members are filled from colours, despite their names; the component's own value is
        // passed along as the default.
        r->NormalSprite = c.colour("NormalColour", r->NormalSprite);
        r->SelectedSprite = c.colour("SelectedColour", r->SelectedSprite);
    });
    UiLayout::registerComponent("PanelNewsInfo", [](UiLoadContext& c) {
        auto* i = c.object.addComponent<PanelNewsInfo>();
        linkRef(c, i, "ImgIcon", &PanelNewsInfo::ImgIcon);
        linkRef(c, i, "Title", &PanelNewsInfo::Title);
        linkRef(c, i, "Description", &PanelNewsInfo::Description);
        linkRef(c, i, "ActionButton", &PanelNewsInfo::ActionButton);
        linkRef(c, i, "ScrollRect", &PanelNewsInfo::ScrollRect);
        // The same "ActionButton" entry is linked twice: above as a reference the component can
        // use, here for its press.
        linkButton(c, i, "ActionButton", &PanelNewsInfo::OnButtonClick);
    });
}
