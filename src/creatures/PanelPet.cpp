/*
 * Builds the list of creatures once, by cloning a hidden template row, and refreshes it each time
 * the panel is enabled. UpdateAll sets the order: make the rows, update their data and selection,
 * then load their images, which OnDisable hides again. Selections pass through SelectSlot, which
 * marks the matching row and hands its creature to panelPetTame.
 */
#include "creatures/PanelPet.h"

#include "creatures/NPCCollection.h"
#include "creatures/PanelPetTame.h"
#include "creatures/PanelPetTemplate.h"

#include "core/ExtensionMethods.h"
#include "core/ParseObjects.h"
#include "player/MyPlayer.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLayout.h"

#include <string>

engine::Ref<PanelPet> PanelPet::s_instance;

void PanelPet::Awake() {
    s_instance = engine::Ref<PanelPet>(this);
    // The template is only a pattern to copy, so it stays hidden; SetChild switches each copy on.
    if (engine::RectTransform* t = panelTemplateRectTransform.get()) t->gameObject().setActive(false);
}

void PanelPet::OnDestroy() {
    if (s_instance.get() == this) s_instance = {};
}

void PanelPet::OnEnable() {
    // The opening tutorial always starts the list at its first row.
    if (!MyPlayer::instance().tutorial.tutorialQuest) selectSlot = 0;
    UpdateAll();
}

void PanelPet::OnDisable() {
    HideImage();
}

// Returns an empty list when there is no table. The rows go on using these pointers, so the
// table's entries must outlive them.
std::vector<const NPCTemplate*> PanelPet::Listed() {
    std::vector<const NPCTemplate*> out;
    if (const auto table = ParseObjects::instance().npcs())
        for (const NPCTemplate* t : table->GetTame())
            if (!t->tame.item.empty()) out.push_back(t);
    return out;
}

void PanelPet::UpdateAll() {
    SetChild();
    UpdateChild();
    LoadImage();
}

void PanelPet::SetChild() {
    if (isInit) return;
    engine::RectTransform* content = panelContentRectTransform.get();
    engine::RectTransform* tmpl = panelTemplateRectTransform.get();
    if (!content || !tmpl) return;
    // Set only once the content and the template are both found, so a call made without them can
    // be repeated later. After that the rows are not built again.
    isInit = true;
    const std::vector<const NPCTemplate*> creatures = Listed();
    // The content is made tall enough for all rows: 12 creatures at 60 each give 720.
    content->setSizeDelta({content->sizeDelta().x, float(creatures.size()) * TemplateHight});
    for (std::size_t i = 0; i < creatures.size(); ++i) {
        engine::GameObject* row = engine::UiLayout::instantiate(tmpl->gameObject(), &content->transform());
        if (!row) return;
        row->setActive(true);
        row->setName("Item_" + std::to_string(i));
        row->transform().setLocalScale(glm::vec3(1));
        auto* r = row->getComponent<PanelPetTemplate>();
        // A copy without the row component is left out of childObject, but the ids keep counting.
        // A row's id can then differ from its place in the list: GetChild goes by place,
        // SelectSlot by id.
        if (!r) continue;
        r->panelPet = this;
        r->Set(int(i), creatures[i]);
        childObject.emplace_back(r);
    }
}

PanelPetTemplate* PanelPet::GetChild(int index) const {
    if (index < 0 || std::size_t(index) >= childObject.size()) return nullptr;
    return childObject[std::size_t(index)].get();
}

void PanelPet::UpdateChild() {
    for (const auto& row : childObject)
        if (PanelPetTemplate* r = row.get()) r->UpdateData();
    // Applies the selection again after the refresh, which also refills the detail pane.
    SelectSlot(selectSlot);
}

void PanelPet::LoadImage() {
    for (const auto& row : childObject)
        if (PanelPetTemplate* r = row.get()) r->LoadImage();
}

void PanelPet::HideImage() {
    for (const auto& row : childObject)
        if (PanelPetTemplate* r = row.get()) r->HideImage();
}

void PanelPet::SelectSlot(int index) {
    selectSlot = index;
    const NPCTemplate* shown = nullptr;
    for (const auto& row : childObject)
        if (PanelPetTemplate* r = row.get()) {
            r->Select(r->id == index);
            if (r->id == index) shown = r->npc;
        }
    // An index that matches no row unmarks all of them, and the pane keeps the creature it had.
    if (PanelPetTame* pane = panelPetTame.get(); pane && shown) pane->Set(shown);
}

void PanelPet::SelectMob(int npc_id) {
    for (const auto& row : childObject)
        if (PanelPetTemplate* r = row.get(); r && r->npc && r->npc->npc_id == npc_id) {
            // Uses the row's own id, since SelectSlot compares ids and not places in childObject.
            SelectSlot(r->id);
            SnapTo(*r);
            return;
        }
}

void PanelPet::SnapTo(PanelPetTemplate& row) {
    engine::ScrollRect* scroll = scrollRect.get();
    engine::RectTransform* content = panelContentRectTransform.get();
    auto* rect = row.gameObject().getComponent<engine::RectTransform>();
    // Without a scroll area, content or row rectangle the list does not move, though SelectMob has
    // already made the selection.
    if (!scroll || !content || !rect) return;
    content->setAnchoredPosition(ScrollRectExtensions::GetSnapToPositionToBringChildIntoView(*scroll, *rect));
}

engine::Transform* PanelPet::GetDinoTransform(std::string_view name) const {
    for (const auto& row : childObject)
        if (PanelPetTemplate* r = row.get(); r && r->npc && r->npc->name == name)
            return &r->gameObject().transform();
    return nullptr;
}
