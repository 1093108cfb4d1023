/*
 * Draws one news row and passes its click to the window. SetNews stores the index and a copy of
 * the item, then refreshes the mark, picture and label. Select needs that index and a live
 * panelNews, and the window answers through SetSelected on the old and new rows.
 */
#include "hud/PanelNewsTemplate.h"

#include "hud/PanelNews.h"

#include "services/NewsLocalization.h"

#include "core/MyLoad.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

void PanelNewsTemplate::Select() {
    PanelNews* window = panelNews.get();
    // A click during the panels' slide is ignored, and the item keeps its unread flag.
    if (!window || !window->InfoAnimationComplete) return;
    // The window's list and this row hold separate copies of the flag, so both are cleared, the
    // window's before SelectSlot refreshes the HUD mark from it.
    window->MarkRead(index);
    news.IsNew = false;
    if (engine::GameObject* mark = Indicator.get()) mark->setActive(false);
    window->SelectSlot(index);
}

void PanelNewsTemplate::SetNews(int id, const News& item) {
    index = id;
    news = item;
    if (engine::GameObject* mark = Indicator.get()) mark->setActive(news.IsNew);
    LoadImage();
    UpdateName();
}

void PanelNewsTemplate::LoadImage() {
    engine::UiImage* icon = ImgIcon.get();
    if (!icon) return;
    const std::string path = "UI/News/" + news.ImagePath;
    MyLoad::Sprite picture = MyLoad::sprite(path, false);
    icon->setSprite(picture ? engine::Sprite::fromImage(path, std::move(picture)) : nullptr);
}

void PanelNewsTemplate::UpdateName() {
    if (engine::Text* t = NewsName.get()) t->setText(NewsLocalization::GetText(news.Name));
}

void PanelNewsTemplate::SetSelected(bool selected, bool animate) {
    engine::RectTransform* back = BackTransform.get();
    if (!back) return;
    const float x = selected ? -20.f : 0.f;
    auto& tweens = engine::Tweens::of(engine());
    // An earlier slide still running would keep writing the position, so it is stopped before
    // either branch.
    tweens.kill(&back->gameObject());
    if (animate) {
        const glm::vec2 from = back->anchoredPosition();
        engine::Ref<engine::RectTransform> ref(back);
        // The slide starts from where the background is now, so a change of selection midway
        // between 0 and -20 goes on without a jump.
        auto slide = tweens.value([from] { return from.x; },
                                  [ref, from](const float& v) {
                                      if (engine::RectTransform* r = ref.get()) r->setAnchoredPosition({v, from.y});
                                  },
                                  x, 1.f);
        slide->setEase(engine::Ease::OutExpo).setUnscaled().setTarget(&back->gameObject());
    } else {
        back->setAnchoredPosition({x, back->anchoredPosition().y});
    }
    if (auto* image = back->gameObject().getComponent<engine::UiImage>())
        image->setColour(selected ? SelectedSprite : NormalSprite);
}
