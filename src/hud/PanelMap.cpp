/*
 * Converts world positions to places on a map picture and rebuilds the map's markers at each
 * showing. OnEnable() drives it: it refreshes the scale, sets the bed and grave, replaces the
 * copied markers, turns the player arrow and finally calls ShowPicture(), where the island map and
 * the global map differ. Placement of markers and arrow goes through realToMap(), so mapToReal
 * must be set before them. Close() and Toggle() hand over to the game menu when the window is its
 * map page, and otherwise switch the window itself.
 */
#include "hud/PanelMap.h"

#include "hud/PanelOption.h"

#include "world/IslandLinks.h"
#include "world/MetaIslandManager.h"
#include "world/SceneIsland.h"

#include "player/MyPlayer.h"
#include "base/ActivatorRegistry.h"

#include "core/MyLoad.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

engine::Ref<PanelMap> g_panel;
constexpr std::string_view kMarker = "Fireplace";

bool isMarker(const engine::GameObject& o) {
    // A search from the end limited to position 0 can match only at the start, so "Fireplace2" is
    // a marker and "OldFireplace" is not.
    return o.name().rfind(kMarker, 0) == 0;
}

float mapSize() {
    const IslandLinks* links = IslandLinks::Instance();
    // The fallback also covers a size of 0, by which the callers would otherwise divide.
    return links && links->mapSize > 0 ? float(links->mapSize) : 9300.f;
}

} // namespace

void MapWindow::Init() {
    // Later showings skip the set-up, so the zoom the player chose is kept.
    if (isInit) return;
    isInit = true;
    mapToReal = mapLenght / mapSize();
    if (Zoom) mapScale = Zoom->value();
    if (Content) Content->transform().setLocalScale({mapScale, mapScale, 0});
}

void MapWindow::ZoomValueChange(float value) {
    mapScale = value;
    if (Content) Content->transform().setLocalScale({mapScale, mapScale, 0});
}

glm::vec2 MapWindow::realToMap(const glm::vec3& p) const {
    // Height is ignored. With a picture length of 335 and a map size of 9300, the world point x =
    // 930, z = -1860 lands at (-33.5, 67).
    return {-p.x * mapToReal, -p.z * mapToReal};
}

void MapWindow::SetBedOn(const glm::vec3& position) {
    place(Bed.get(), &position);
}

void MapWindow::SetBedOff() {
    place(Bed.get(), nullptr);
}

void MapWindow::SetGraveOn(const glm::vec3& position) {
    place(Grave.get(), &position);
}

void MapWindow::SetGraveOff() {
    place(Grave.get(), nullptr);
}

void MapWindow::place(engine::RectTransform* marker, const glm::vec3* position) {
    if (!marker) return;
    marker->gameObject().setActive(position != nullptr);
    // A hidden marker is also moved back to its anchor, so no earlier position stays on it.
    marker->setAnchoredPosition(position ? realToMap(*position) : glm::vec2(0, 0));
}

void MapWindow::UpdatePlayerPos() {
    const SceneIsland* island = SceneIsland::instance();
    const engine::GameObject* player = island ? island->player.get() : nullptr;
    if (!MapPlayer || !player) return;
    MapPlayer->setAnchoredPosition(realToMap(player->transform().position()));
    const glm::vec3 f = player->transform().forward();
    // The heading is measured from +z towards +x. Facing +x gives 90, and the arrow is turned by
    // 360 - 90 = 270 degrees about z, which equals a turn of -90.
    const float yaw = std::atan2(f.x, f.z) * 180.f / 3.14159265f;
    MapPlayer->transform().setLocalRotation(glm::angleAxis(glm::radians(360.f - yaw), glm::vec3(0, 0, 1)));
}

void MapWindow::TestLoadMap(int id) {
    if (MetaIslandManager* m = MetaIslandManager::Instance()) m->LoadIsland(id);
}

std::vector<engine::GameObject*> MapWindow::Markers() const {
    std::vector<engine::GameObject*> out;
    const engine::GameObject* t = Fireplace.get();
    const engine::Transform* parent = t ? t->transform().parent() : nullptr;
    if (!parent) return out;
    // The template carries the prefix too, so it is left out by address. The result is a separate
    // list, which lets OnEnable() destroy the markers while walking it.
    for (engine::Transform* c : parent->children())
        if (&c->gameObject() != t && isMarker(c->gameObject()) && c->gameObject().alive())
            out.push_back(&c->gameObject());
    return out;
}

void MapWindow::mark(const glm::vec3& position, const engine::SpriteRef& icon) {
    engine::GameObject* t = Fireplace.get();
    // Copies go beside the template because Markers() looks there, by name prefix; a copy
    // elsewhere or under another name would survive the next showing.
    engine::GameObject* copy = t ? engine::UiLayout::instantiate(*t, t->transform().parent()) : nullptr;
    if (!copy) return;
    copy->setActive(true);
    if (auto* r = copy->getComponent<engine::RectTransform>()) r->setAnchoredPosition(realToMap(position));
    // Without an icon the copy keeps the template's own picture.
    if (icon)
        if (auto* image = copy->getComponent<engine::UiImage>()) image->setSprite(icon);
}

void MapWindow::OnEnable() {
    Init();
    // Init() works only once, while the map size may have changed since, so the scale is taken
    // again at each showing.
    mapToReal = mapLenght / mapSize();
    MyPlayer& hub = MyPlayer::instance();
    // Before the player's data is loaded nothing more is drawn: markers, arrow and picture stay as
    // they were.
    if (!hub.loaded) return;
    const glm::vec3 bed = hub.bedPosition();
    // The zero vector means there is no bed, and below, no grave.
    if (bed != glm::vec3(0))
        SetBedOn(bed);
    else
        SetBedOff();
    if (hub.diePosition != glm::vec3(0))
        SetGraveOn(hub.diePosition);
    else
        SetGraveOff();
    if (engine::GameObject* t = Fireplace.get()) {
        t->setActive(true);
        // The markers of the previous showing go first.
        for (engine::GameObject* old : Markers())
            engine().destroyImmediate(old);
        for (engine::GameObject* house : engine().findGameObjectsWithTag("House"))
            if (house->name() == "Firecamp") mark(house->transform().position(), nullptr);
        for (const ActivatorMapMark& m : ActivatorRegistry::Current().MapMarks())
            mark({m.x, m.y, m.z},
                 m.mapIcon.empty() ? nullptr
                                   : engine::Sprite::fromImage(m.mapIcon, MyLoad::GetIcon(m.mapIcon, true)));
        // Hides only the template. The copies are its siblings, not its children, so they stay
        // visible.
        t->setActive(false);
    }
    UpdatePlayerPos();
    ShowPicture();
}

namespace {
/// The game menu when the window is its map page: the menu then opens and closes it.
PanelOption* menuOf(const engine::GameObject& window) {
    PanelOption* menu = PanelOption::Instance();
    // Null covers both a missing menu and a window that is not the menu's map page.
    return menu && menu->TabOf(window) == int(OptionTabs::Map) ? menu : nullptr;
}
} // namespace

void MapWindow::Close() {
    // The menu itself is hidden here, since it is what opens and closes this page.
    if (PanelOption* menu = menuOf(gameObject())) return menu->Hide();
    gameObject().setActive(false);
}

void MapWindow::Toggle() {
    // The instance has to be set through SetInstance() beforehand; without one the call does
    // nothing.
    PanelMap* map = PanelMap::Instance();
    if (!map) return;
    engine::GameObject& window = map->gameObject();
    if (PanelOption* menu = menuOf(window)) return menu->ToggleGroup(OptionTabs::Map);
    window.setActive(!window.activeSelf());
}

PanelMap* PanelMap::Instance() {
    return g_panel.get();
}

void PanelMap::SetInstance(PanelMap* map) {
    g_panel = map;
}

void PanelMap::ShowPicture() {
    const IslandLinks* links = IslandLinks::Instance();
    // An island without a minimap leaves the present sprite in place.
    if (mapPanel && links && links->minimap) mapPanel->setSprite(links->minimap);
}

void PanelGlobalMap::ShowPicture() {
    const MetaIslandManager* manager = MetaIslandManager::Instance();
    const IslandInfo* current = manager ? manager->GetCurrentIsland() : nullptr;
    // Past this check manager is not null either, since current comes from it.
    if (!current || !mainMapPanel) return;
    const IslandLinks* links = IslandLinks::Instance();
    engine::SpriteRef picture =
        current->bigMapSprite ? current->bigMapSprite : (links ? links->minimap : nullptr);
    if (picture) mainMapPanel->setSprite(picture);
    engine::Transform* parent = mainMapPanel->transform().parent();
    if (!parent) return;
    // The other islands' pictures of the previous showing: every child after the first three.
    const std::vector<engine::Transform*> children = parent->children();
    // The loop walks a copy of the child list, because destroying a child changes the parent's own
    // list. The first three children are taken to be the layout's; a fourth one added there would
    // be destroyed at the next showing.
    for (std::size_t i = 3; i < children.size(); ++i)
        engine().destroyImmediate(&children[i]->gameObject());
    engine::UiImage* other = otherMapPanel.get();
    if (!other) return;
    other->gameObject().setActive(true);
    for (const IslandInfo& island : manager->islands) {
        // The current island is already shown by mainMapPanel.
        if (island.id == current->id) continue;
        // A copy is made as the layout describes the template: its picture and showing are set
        // on the copy itself.
        engine::GameObject* copy = engine::UiLayout::instantiate(other->gameObject(), parent);
        if (!copy) continue;
        copy->setActive(true);
        if (auto* image = copy->getComponent<engine::UiImage>()) image->setSprite(island.bigMapSprite);
        // The difference is current minus other, which mirrors both axes as realToMap() does: with
        // the current island at (100, 50), one at (300, 50) is placed at (-200, 0).
        if (auto* r = copy->getComponent<engine::RectTransform>())
            r->setAnchoredPosition(current->globalMapPosition - island.globalMapPosition);
    }
    other->gameObject().setActive(false);
}
