/*
 * Steps through the languages by flag picture: the sprite's name is both the key for finding the
 * current flag and the language passed to Localization.
 */
#include "core/PanelLanguage.h"

#include "core/Localization.h"

#include "engine/ui/UiImage.h"

int PanelLanguage::FindLangWithName(std::string_view name) const {
    for (std::size_t i = 0; i < langLocaliz.size(); ++i)
        if (langLocaliz[i] && langLocaliz[i]->name == name)
            return int(i);
    return -1;
}

void PanelLanguage::SwitchLangUpdate() {
    if (!imglang)
        return;
    // Read back from Localization, so the picture follows the language actually in force.
    int i = FindLangWithName(Localization::MemberName(Localization::instance().Lang));
    if (i >= 0)
        imglang->setSprite(langLocaliz[std::size_t(i)]);
}

void PanelLanguage::SwitchLang() {
    if (langLocaliz.empty())
        return;
    // With three flags, -1 leads to index 0, and 2 wraps round to 0.
    int i = -1;
    if (imglang && imglang->sprite())
        i = FindLangWithName(imglang->sprite()->name);
    // Texts cached by other screens (creature facts, news) are re-read by their owners when the
    // language-changed message arrives.
    const auto& next = langLocaliz[std::size_t(i + 1) % langLocaliz.size()];
    Localization::instance().SetLanguage(next ? next->name : std::string(), true);
    SwitchLangUpdate();
}
