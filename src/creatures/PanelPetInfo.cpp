/*
 * Fills a creature's facts window from localized texts and fits its scrolling content to the
 * description. Show writes the texts, sizes the content at once and clears isUpdate, so the next
 * Update sizes it a second time and then rests until Show runs again.
 */
#include "creatures/PanelPetInfo.h"

#include "creatures/DinoBase.h"
#include "creatures/NPCTemplate.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

void PanelPetInfo::Show(const NPCTemplate& npc) {
    gameObject().setActive(true);
    const auto set = [](const engine::Ref<engine::Text>& t, const std::string& s) {
        if (engine::Text* text = t.get()) text->setText(s);
    };
    set(textName, npc.GetNameLocalization());
    // A creature named "Rex" reads its facts under "#RexLength", "#RexInfo" and so on.
    const std::string key = "#" + npc.name;
    set(textTimeExistence, DinoBase::GetText(key + "TimeExistence"));
    set(textLenght, DinoBase::GetText(key + "Length"));
    set(textHeight, DinoBase::GetText(key + "Height"));
    set(textWeight, DinoBase::GetText(key + "Weight"));
    set(textInfo, DinoBase::GetText(key + "Info"));
    isUpdate = false;
    UpdateSize();
}

void PanelPetInfo::Hide() {
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

void PanelPetInfo::Update() {
    // The description's height is only known once its text has been laid out: once more.
    if (isUpdate) return;
    isUpdate = true;
    UpdateSize();
}

void PanelPetInfo::UpdateSize() {
    engine::RectTransform* content = rectContent.get();
    engine::RectTransform* up = rectContentUp.get();
    engine::RectTransform* down = rectContentDown.get();
    engine::Text* info = textInfo.get();
    if (!content || !up || !down || !info) return;
    const float lower = info->preferredHeight();
    const float upper = up->sizeDelta().y;
    down->setSizeDelta({down->sizeDelta().x, lower});
    // An upper block 200 high and a description 300 high give -150 - 200 = -350, the middle of a
    // block that starts 200 below the top.
    down->setAnchoredPosition({down->anchoredPosition().x, -(lower * 0.5f) - upper});
    // One font size is left over as a bottom margin: 200 + 300 + 20 = 520 at size 20.
    content->setSizeDelta({down->sizeDelta().x, upper + lower + float(info->fontSize())});
    content->setAnchoredPosition({content->anchoredPosition().x, 0});
}
