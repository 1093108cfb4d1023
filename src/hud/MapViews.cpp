#include "hud/MapViews.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UiImage.h"

namespace {
constexpr glm::vec4 kLit{0.94f, 0.69f, 0.25f, 1};
constexpr glm::vec4 kDim{0.24f, 0.27f, 0.31f, 0.9f};
} // namespace

bool MapViews::WorldShown() const {
    const engine::GameObject* world = worldView.get();
    return world && world->activeSelf();
}

void MapViews::Start() {
    show(WorldShown());
}

void MapViews::show(bool world) {
    // The view going away first, so the one coming draws its markers with the other one off.
    if (engine::GameObject* v = (world ? islandView : worldView).get()) v->setActive(false);
    if (engine::GameObject* v = (world ? worldView : islandView).get()) v->setActive(true);
    if (engine::UiImage* t = islandTab.get()) t->setColour(world ? kDim : kLit);
    if (engine::UiImage* t = worldTab.get()) t->setColour(world ? kLit : kDim);
}
