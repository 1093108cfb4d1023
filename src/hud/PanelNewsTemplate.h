#pragma once

#include "services/News.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/vec4.hpp>

namespace engine {
class GameObject;
class RectTransform;
class Text;
class UiImage;
} // namespace engine
class PanelNews;

/// One row of the news list: the item's picture, label and "new" mark; its background slides
/// out and lights up while the row is selected.
class PanelNewsTemplate : public engine::Component {
public:
    engine::Ref<engine::UiImage> ImgIcon;
    engine::Ref<engine::Text> NewsName;
    engine::Ref<engine::GameObject> Indicator;
    engine::Ref<engine::RectTransform> BackTransform;
    glm::vec4 NormalSprite{0.16f, 0.22f, 0.27f, 1.f}, SelectedSprite{0.24f, 0.42f, 0.50f, 1.f};
    News news;
    int index = -1;
    engine::Ref<PanelNews> panelNews;

    /// The row's button.
    void Select();
    void SetNews(int id, const News& item);
    void LoadImage();
    void UpdateName();
    /// The background's place and look: out and lit when selected; slid there when animate.
    void SetSelected(bool selected, bool animate);
};
