#pragma once

#include "services/OtherAppTemplate.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
class Text;
class UiImage;
} // namespace engine

/// One row of the other-apps window: the game's icon (a loading mark until it comes), name,
/// description and price; a tap opens its store page.
class PanelOtherAppsSlotTemplate : public engine::Component {
public:
    engine::Ref<engine::UiImage> ImageIcon;
    engine::Ref<engine::GameObject> ImageIconLoad;
    engine::Ref<engine::Text> TextName, TextDescription, TextCost;
    /// The app shown; it lives in the other-apps manager for the whole run.
    OtherAppTemplate* appTemplate = nullptr;

    void Init(OtherAppTemplate* app);
    void SetImage(engine::SpriteRef sprite);
    void BtnClick();

private:
    unsigned m_shown = 0; ///< counts Init calls, so a late icon of an earlier app is dropped
};
