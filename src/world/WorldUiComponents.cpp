/*
 * Connects the building screen to the rest of the game by name and by callback. The one entry
 * point installs the registry and the item screens' opener at once, while the two component
 * builders only run when a layout uses their names. Each builder adds its component to the
 * layout's object, then ties the layout's keys to its fields and click handlers.
 */
#include "world/WorldUiComponents.h"

#include "world/BuildingManager.h"
#include "world/PanelBuilding.h"

#include "items/ItemScreenActions.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

#include <iterator>

using engine::UiLoadContext;
using namespace engine::links;

namespace {

// The building registry behind the hub, the building screen's layout components and its
// opener for the item screens.
void registerBuilding() {
    // Static, because the registry is given only its address: the object has to outlive this call.
    static BuildingManager buildings;
    BuildingRegistry::Install(&buildings);
    // The panel is looked up on each request instead of being captured here, so the opener can be
    // set before a building screen exists; without one the request does nothing.
    ItemScreenActions::SetBuildMode([](PlayerItemsTemplate& stack) {
        if (PanelBuilding* p = PanelBuilding::instance()) p->Show(stack);
    });
    engine::UiLayout::registerComponent("PanelBuilding", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelBuilding>();
        linkObject(c, p, "panel", &PanelBuilding::panel);
        linkObject(c, p, "panelContent", &PanelBuilding::panelContent);
        linkObject(c, p, "panelTemplate", &PanelBuilding::panelTemplate);
        linkRef(c, p, "hint", &PanelBuilding::hint);
        linkRef(c, p, "btnAccept", &PanelBuilding::btnAccept);
        linkRef(c, p, "btnRotate", &PanelBuilding::btnRotate);
        linkRef(c, p, "btnDelete", &PanelBuilding::btnDelete);
        // Three of these keys are linked a second time: above as references the panel keeps, here
        // as click handlers.
        linkButton(c, p, "btnAccept", &PanelBuilding::ClickAccept);
        linkButton(c, p, "btnRotate", &PanelBuilding::ClickRotate);
        linkButton(c, p, "btnDelete", &PanelBuilding::ClickDelete);
        linkButton(c, p, "btnClose", &PanelBuilding::Close);
        // The tabs, index for index with the kinds of building item they show.
        static constexpr const char* kTabs[] = {"tab0", "tab1", "tab2", "tab3"};
        engine::Ref<PanelBuilding> ref(p);
        // A layout may leave tabs out without shifting the others: with only tab0 and tab2,
        // entries 0 and 2 of toggleGroup are filled.
        for (std::size_t i = 0; i < std::size(kTabs); ++i)
            if (c.has(kTabs[i]))
                c.link(kTabs[i], [ref, i](engine::GameObject& o) {
                    PanelBuilding* self = ref.get();
                    auto* toggle = o.getComponent<engine::Toggle>();
                    if (!self || !toggle) return;
                    self->toggleGroup[i] = engine::Ref<engine::Toggle>(toggle);
                    // Only the tab switched on triggers the selection; the one going off is
                    // ignored.
                    toggle->onValueChanged.addPersistentListener([ref](bool on) {
                        if (PanelBuilding* panel = ref.get(); panel && on) panel->SetSelectType();
                    });
                });
    });
    engine::UiLayout::registerComponent("PanelBuildingSlotTemplate", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<PanelBuildingSlotTemplate>();
        linkRef(c, s, "imgIcon", &PanelBuildingSlotTemplate::imgIcon);
        linkRef(c, s, "imgCount", &PanelBuildingSlotTemplate::imgCount);
        linkRef(c, s, "textCount", &PanelBuildingSlotTemplate::textCount);
        linkButton(c, s, "button", &PanelBuildingSlotTemplate::BtnClick);
    });
}

} // namespace

void RegisterWorldUiComponents() {
    registerBuilding();
}
