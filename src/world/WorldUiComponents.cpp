#include "world/WorldUiComponents.h"

#include "world/PanelMap.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

using engine::UiLoadContext;
using namespace engine::links;

namespace {

void linkMapWindow(UiLoadContext& c, MapWindow* w) {
    linkRef(c, w, "MapPlayer", &MapWindow::MapPlayer);
    linkRef(c, w, "Grave", &MapWindow::Grave);
    linkRef(c, w, "Bed", &MapWindow::Bed);
    linkObject(c, w, "Fireplace", &MapWindow::Fireplace);
    linkRef(c, w, "Content", &MapWindow::Content);
    linkControl(c, w, "Zoom", &MapWindow::Zoom, &engine::Slider::onValueChanged, &MapWindow::ZoomValueChange);
    linkButton(c, w, "closeButton", &MapWindow::Close);
    w->mapLenght = c.number("mapLenght", w->mapLenght);
}

} // namespace

void RegisterWorldUiComponents() {
    engine::UiLayout::registerComponent("PanelMap", [](UiLoadContext& c) {
        auto* m = c.object.addComponent<PanelMap>();
        linkMapWindow(c, m);
        linkRef(c, m, "mapPanel", &PanelMap::mapPanel);
        PanelMap::SetInstance(m);
    });
    engine::UiLayout::registerComponent("PanelGlobalMap", [](UiLoadContext& c) {
        auto* m = c.object.addComponent<PanelGlobalMap>();
        linkMapWindow(c, m);
        linkRef(c, m, "mainMapPanel", &PanelGlobalMap::mainMapPanel);
        linkRef(c, m, "otherMapPanel", &PanelGlobalMap::otherMapPanel);
    });
    // A button that opens and closes the island map.
    engine::UiLayout::registerComponent("MapButton", [](UiLoadContext& c) {
        if (auto* b = c.object.getComponent<engine::Button>())
            b->onClick.addPersistentListener([] { MapWindow::Toggle(); });
    });
}
