#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Slider;
class UiImage;
} // namespace engine

/// What both map windows do: each time one is shown it draws markers for the bed, the grave,
/// every campfire of the island and every activator that asks to be marked, and an arrow for the
/// player; a slider zooms it. The markers do not follow the player while the window stays open.
class MapWindow : public engine::Component {
public:
    engine::Ref<engine::RectTransform> MapPlayer; ///< the player arrow
    engine::Ref<engine::RectTransform> Grave;
    engine::Ref<engine::RectTransform> Bed;
    /// The template of the campfire and activator markers; its name begins with "Fireplace" and
    /// its copies sit beside it.
    engine::Ref<engine::GameObject> Fireplace;
    engine::Ref<engine::RectTransform> Content; ///< what the zoom scales
    engine::Ref<engine::Slider> Zoom;
    float mapLenght = 335; ///< the picture's length in interface units
    float mapToReal = 0;   ///< interface units per world unit
    float mapScale = 1;
    bool isInit = false;

    /// The one-time set-up: the scale from the island's map size, the zoom from the slider.
    void Init();
    void ZoomValueChange(float value);
    void SetBedOn(const glm::vec3& position);
    void SetBedOff();
    void SetGraveOn(const glm::vec3& position);
    void SetGraveOff();
    /// The arrow at the player, turned by the player's heading.
    void UpdatePlayerPos();
    /// A world position on the map: both axes mirrored.
    glm::vec2 realToMap(const glm::vec3& position) const;
    /// Loads another island (a test command).
    void TestLoadMap(int id);
    /// The markers of this showing (the template's copies), for tests and the screen driver.
    std::vector<engine::GameObject*> Markers() const;

    /// Hides the window.
    void Close();

    void OnEnable() override;

    /// Opens or closes the map window of the island's interface, when it has one.
    static void Toggle();

protected:
    /// The window's own picture(s), after the markers.
    virtual void ShowPicture() {}

private:
    /// Shows a marker at a world position, or hides it at (0, 0) for none.
    void place(engine::RectTransform* marker, const glm::vec3* position);
    void mark(const glm::vec3& position, const engine::SpriteRef& icon);
};

/// The map of the current island.
class PanelMap final : public MapWindow {
public:
    engine::Ref<engine::UiImage> mapPanel;
    /// The island interface's map window; none without one. The window starts hidden, so its
    /// layout names it when it is made rather than at its first showing.
    static PanelMap* Instance();
    static void SetInstance(PanelMap* map);

protected:
    void ShowPicture() override;
};

/// The island map among the pictures of the other islands, each placed by the difference of
/// the islands' places on the world map.
class PanelGlobalMap final : public MapWindow {
public:
    engine::Ref<engine::UiImage> mainMapPanel;
    engine::Ref<engine::UiImage> otherMapPanel; ///< template of the other islands' pictures

protected:
    void ShowPicture() override;
};
