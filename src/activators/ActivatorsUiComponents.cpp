/*
 * Connects the activators to the slot and to the layout loader. It must run before a slot is
 * loaded through the registry and before a layout with a DonatorWindow is read.
 */
#include "activators/ActivatorsUiComponents.h"

#include "activators/ActivatorManager.h"
#include "activators/DonatorWindow.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

using engine::UiLoadContext;
using namespace engine::links;
using Verdane::Incendent::DonatorWindow;

void RegisterActivatorsComponents() {
    ActivatorRegistry::Install(&ActivatorManager::Instance());
    engine::UiLayout::registerComponent("DonatorWindow", [](UiLoadContext& c) {
        auto* w = c.object.addComponent<DonatorWindow>();
        // The quoted names are the layout's side of the links, so renaming one means changing the
        // layout as well.
        linkRef(c, w, "desc", &DonatorWindow::desc);
        linkObject(c, w, "parentList", &DonatorWindow::parentList);
        linkObject(c, w, "parentListReward", &DonatorWindow::parentListReward);
        linkObject(c, w, "panel", &DonatorWindow::panel);
        linkButton(c, w, "Confirm", &DonatorWindow::OnButtonConfirm);
        linkButton(c, w, "Skip", &DonatorWindow::OnButtonSkip);
    });
}
