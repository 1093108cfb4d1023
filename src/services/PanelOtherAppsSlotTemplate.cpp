/*
 * Binds one row to an app entry and fills its icon when the picture arrives. Init sets the texts
 * at once and either uses the sprite kept in the entry or asks for a download, whose callback ends
 * in SetImage. SetImage stores the sprite back in the entry, so the next Init for that app skips
 * the download.
 */
#include "services/PanelOtherAppsSlotTemplate.h"

#include "services/ContentDownload.h"
#include "services/MyOpenURL.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

void PanelOtherAppsSlotTemplate::Init(OtherAppTemplate* app) {
    if (!app) return;
    appTemplate = app;
    // Marks this binding: if app A gets 1 and the row is then given app B with 2, A's late picture
    // fails the comparison in the callback.
    const unsigned shown = ++m_shown;
    // The texts come from the server: shown as they are, never read as markup.
    for (auto [label, text] : {std::pair{TextName.get(), &app->appName}, std::pair{TextDescription.get(), &app->appDescription},
                               std::pair{TextCost.get(), &app->appCost}})
        if (label) {
            label->setRichText(false);
            label->setText(*text);
        }
    // Alpha 0 hides the icon, and whatever sprite it had before, until SetImage restores full
    // colour.
    if (engine::UiImage* icon = ImageIcon.get()) icon->setColour({1, 1, 1, 0});
    if (app->sprite) return SetImage(app->sprite);
    if (engine::GameObject* load = ImageIconLoad.get()) load->setActive(true);
    // The row may be gone when the picture comes, so the callback holds a Ref and checks it
    // instead of using this.
    engine::Ref<PanelOtherAppsSlotTemplate> self(this);
    ContentDownload::Picture(app->appIcon, [self, shown, url = app->appIcon](const std::string& error,
                                                                              std::shared_ptr<const engine::Image> picture) {
        if (!error.empty()) {
            engine::Log::error("BannerManager Load Image Error {}", error);
            return; // the row keeps its loading mark
        }
        PanelOtherAppsSlotTemplate* slot = self.get();
        if (!slot || slot->m_shown != shown) return;
        slot->SetImage(engine::Sprite::fromImage(url, std::move(picture)));
    });
}

void PanelOtherAppsSlotTemplate::SetImage(engine::SpriteRef sprite) {
    if (appTemplate) appTemplate->sprite = sprite;
    if (engine::UiImage* icon = ImageIcon.get()) {
        icon->setSprite(std::move(sprite));
        icon->setColour({1, 1, 1, 1});
    }
    if (engine::GameObject* load = ImageIconLoad.get()) load->setActive(false);
}

void PanelOtherAppsSlotTemplate::BtnClick() {
    if (appTemplate) MyOpenURL::Current().OpenURL(appTemplate->appURl);
}
