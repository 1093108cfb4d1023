#pragma once

#include "services/News.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
class UiImage;
} // namespace engine

/// One of the news window's two info panels: the picture, title and body of an item and its
/// link button, usable only when the item has a link.
class PanelNewsInfo : public engine::Component {
public:
    engine::Ref<engine::UiImage> ImgIcon;
    engine::Ref<engine::Text> Title, Description;
    engine::Ref<engine::Button> ActionButton;
    engine::Ref<engine::ScrollRect> ScrollRect;
    News news;

    void UpdateInfo(const News& item);
    /// Opens the item's link.
    void OnButtonClick();
};
