/*
 * Writes one news item into the panel's widgets and keeps a copy of it, from which the button
 * later takes the link.
 */
#include "hud/PanelNewsInfo.h"

#include "services/MyOpenURL.h"
#include "services/NewsLocalization.h"

#include "core/MyLoad.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace {

std::string withLineBreaks(std::string text) {
    // The search goes on behind the newline just put in, so two tags in a row give two line
    // breaks.
    for (std::size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at + 1))
        text.replace(at, 4, "\n");
    return text;
}

} // namespace

void PanelNewsInfo::UpdateInfo(const News& item) {
    news = item;
    if (engine::UiImage* icon = ImgIcon.get()) {
        const std::string path = "UI/News/" + item.ImagePath;
        MyLoad::Sprite picture = MyLoad::sprite(path, false);
        // A picture that cannot be loaded clears the icon, so the previous item's picture does not
        // stay.
        icon->setSprite(picture ? engine::Sprite::fromImage(path, std::move(picture)) : nullptr);
    }
    if (engine::Text* t = Title.get()) t->setText(NewsLocalization::GetText(item.Title));
    if (engine::Text* d = Description.get()) d->setText(withLineBreaks(NewsLocalization::GetText(item.Text)));
    if (engine::Button* b = ActionButton.get()) b->setInteractable(!item.Link.empty());
    if (engine::ScrollRect* s = ScrollRect.get()) {
        // Leftover motion is stopped first, or it could carry the new text away from the top,
        // which is position 1.
        s->stopMovement();
        s->setVerticalNormalizedPosition(1);
    }
}

void PanelNewsInfo::OnButtonClick() {
    if (!news.Link.empty()) MyOpenURL::Current().OpenURL(news.Link);
}
