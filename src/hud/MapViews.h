#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
class UiImage;
} // namespace engine

/// The two views of the game menu's map page: the island's own map and the world map, which
/// shows the island among the others. The tab of the view on show is lit; the page opens on the
/// view it last showed.
class MapViews : public engine::Component {
public:
    engine::Ref<engine::GameObject> islandView, worldView;
    engine::Ref<engine::UiImage> islandTab, worldTab;

    void ShowIsland() { show(false); }
    void ShowWorld() { show(true); }
    bool WorldShown() const;

    void Start() override;

private:
    void show(bool world);
};
