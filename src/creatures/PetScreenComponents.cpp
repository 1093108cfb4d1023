/*
 * Teaches the UI layout loader the components of the pet screen and of the pet controls. Each
 * registration pairs a component name with a function that adds the component to the object being
 * loaded and connects its fields, sprites and clicks to entries of the layout. The keys are plain
 * strings, so the compiler does not notice one that stops matching the layout data. A layout that
 * names these components can be built only after RegisterPetScreenComponents has run.
 */
#include "creatures/PetScreenComponents.h"

#include "creatures/PanelInteractionTame.h"
#include "creatures/PanelPet.h"
#include "creatures/PanelPetInfo.h"
#include "creatures/PanelPetResTimerPanel.h"
#include "creatures/PanelPetTame.h"
#include "creatures/PanelPetTameBuy.h"
#include "creatures/PanelPetTameColor.h"
#include "creatures/PanelPetTemplate.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

#include <string>

using engine::UiLoadContext;
using namespace engine::links;

namespace {

/// The component's own button (on its object) runs the operation.
template <class Owner> void ownClick(UiLoadContext& c, Owner* owner, void (Owner::*op)()) {
    // The button is looked up at this moment, so it has to be on the object before the owner's
    // function runs. An object without one is accepted and simply gets no click.
    auto* b = c.object.getComponent<engine::Button>();
    if (!b) return;
    // The listener keeps an engine::Ref and asks it for the pointer on each click, so a null
    // answer skips the operation. A captured raw pointer would offer no such check.
    engine::Ref<Owner> ref(owner);
    b->onClick.addPersistentListener([ref, op] {
        if (Owner* self = ref.get()) (self->*op)();
    });
}

void registerList() {
    engine::UiLayout::registerComponent("PanelPet", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelPet>();
        linkRef(c, p, "panelContentRectTransform", &PanelPet::panelContentRectTransform);
        linkRef(c, p, "panelTemplateRectTransform", &PanelPet::panelTemplateRectTransform);
        linkRef(c, p, "scrollRect", &PanelPet::scrollRect);
        // PanelPetTame links back through its own panelPet, so the list and the detail pane know
        // each other; a change to either link concerns both registrations.
        linkRef(c, p, "panelPetTame", &PanelPet::panelPetTame);
    });
    engine::UiLayout::registerComponent("PanelPetTemplate", [](UiLoadContext& c) {
        auto* r = c.object.addComponent<PanelPetTemplate>();
        linkRef(c, r, "imgIcon", &PanelPetTemplate::imgIcon);
        linkRef(c, r, "imgStatus", &PanelPetTemplate::imgStatus);
        linkRef(c, r, "txtName", &PanelPetTemplate::txtName);
        linkObject(c, r, "objSelect", &PanelPetTemplate::objSelect);
        // The status images are kept as text, not as loaded sprites; the second argument is the
        // path used when the layout names none. The std::string gives the row a copy of its own.
        r->spNotTame = std::string(c.text("spNotTame", "UI/Hud/PetNotTame"));
        r->spAlive = std::string(c.text("spAlive", "UI/Hud/PetAlive"));
        r->spDie = std::string(c.text("spDie", "UI/Hud/PetDie"));
        r->spCall = std::string(c.text("spCall", "UI/Hud/PetCall"));
        // A row is itself the button, so its click goes through ownClick; linkButton instead takes
        // the key of a layout entry.
        ownClick(c, r, &PanelPetTemplate::Click);
    });
    engine::UiLayout::registerComponent("PanelPetInfo", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelPetInfo>();
        linkRef(c, p, "rectContent", &PanelPetInfo::rectContent);
        linkRef(c, p, "rectContentUp", &PanelPetInfo::rectContentUp);
        linkRef(c, p, "rectContentDown", &PanelPetInfo::rectContentDown);
        linkRef(c, p, "textName", &PanelPetInfo::textName);
        linkRef(c, p, "textTimeExistence", &PanelPetInfo::textTimeExistence);
        linkRef(c, p, "textLenght", &PanelPetInfo::textLenght);
        linkRef(c, p, "textHeight", &PanelPetInfo::textHeight);
        linkRef(c, p, "textWeight", &PanelPetInfo::textWeight);
        linkRef(c, p, "textInfo", &PanelPetInfo::textInfo);
        // The key names the button whose click calls Hide; unlike the links above, this one fills
        // no field of the panel.
        linkButton(c, p, "closeButton", &PanelPetInfo::Hide);
    });
}

void registerPane() {
    engine::UiLayout::registerComponent("PanelPetTame", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelPetTame>();
        using P = PanelPetTame;
        linkRef(c, p, "txtName", &P::txtName);
        linkRef(c, p, "txtHP", &P::txtHP);
        linkRef(c, p, "txtDamage", &P::txtDamage);
        linkRef(c, p, "imgIcon", &P::imgIcon);
        linkRef(c, p, "panelPet", &P::panelPet);
        linkRef(c, p, "panelPetTameBuy", &P::panelPetTameBuy);
        linkRef(c, p, "panelPetInfo", &P::panelPetInfo);
        linkObject(c, p, "panelBuy", &P::panelBuy);
        linkObject(c, p, "panelColor", &P::panelColor);
        linkObject(c, p, "btnBuyColor", &P::btnBuyColor);
        linkObject(c, p, "btnSelectPet", &P::btnSelectPet);
        linkObject(c, p, "btnUnSelectPet", &P::btnUnSelectPet);
        linkRef(c, p, "panelContentRectTransform", &P::panelContentRectTransform);
        linkRef(c, p, "panelTemplateRectTransform", &P::panelTemplateRectTransform);
        linkRef(c, p, "ResPanel", &P::ResPanel);
        linkRef(c, p, "TameButton", &P::TameButton);
        linkRef(c, p, "InfoButton", &P::InfoButton);
        // TameButton and InfoButton are each used twice: linkRef above fills the field, linkButton
        // here attaches the click. Neither call replaces the other.
        linkButton(c, p, "TameButton", &P::BtnBuyClick);
        linkButton(c, p, "InfoButton", &P::ShowInfo);
        // These three keys also appear with linkObject above, so a key renamed in the layout has
        // to change in both places.
        linkButton(c, p, "btnBuyColor", &P::BtnBuyColor);
        linkButton(c, p, "btnSelectPet", &P::BtnSelectPet);
        linkButton(c, p, "btnUnSelectPet", &P::BtnDeselectPet);
    });
    engine::UiLayout::registerComponent("PanelPetTameBuy", [](UiLoadContext& c) {
        auto* b = c.object.addComponent<PanelPetTameBuy>();
        linkRef(c, b, "textStatus", &PanelPetTameBuy::textStatus);
        linkRef(c, b, "textCount", &PanelPetTameBuy::textCount);
        linkRef(c, b, "iconItem", &PanelPetTameBuy::iconItem);
    });
    engine::UiLayout::registerComponent("PanelPetTameColor", [](UiLoadContext& c) {
        auto* cell = c.object.addComponent<PanelPetTameColor>();
        linkRef(c, cell, "imgIcon", &PanelPetTameColor::imgIcon);
        linkObject(c, cell, "imgIconCurrency", &PanelPetTameColor::imgIconCurrency);
        linkObject(c, cell, "selectIcon", &PanelPetTameColor::selectIcon);
        linkRef(c, cell, "textCost", &PanelPetTameColor::textCost);
        // As with the list row, the Button has to sit on the cell's own object. Each cell passes
        // itself as owner, so a click reaches just the cell that was pressed.
        ownClick(c, cell, &PanelPetTameColor::Click);
    });
    engine::UiLayout::registerComponent("PanelPetResTimerPanel", [](UiLoadContext& c) {
        auto* t = c.object.addComponent<PanelPetResTimerPanel>();
        linkRef(c, t, "TimerText", &PanelPetResTimerPanel::TimerText);
    });
}

void registerControls() {
    engine::UiLayout::registerComponent("PanelInteractionTame", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelInteractionTame>();
        using P = PanelInteractionTame;
        linkRef(c, p, "btnSaddle", &P::btnSaddle);
        linkRef(c, p, "btnSwichPetType", &P::btnSwichPetType);
        linkRef(c, p, "btnNursePet", &P::btnNursePet);
        linkRef(c, p, "btnPat", &P::btnPat);
        linkRef(c, p, "stanceImage", &P::stanceImage);
        linkRef(c, p, "stanceHintText", &P::stanceHintText);
        linkObject(c, p, "stanceHintPanel", &P::stanceHintPanel);
        // The two arrays run in parallel and their order fixes the index in spritePetType: i = 1
        // reads "spriteIndifferent", with "UI/Hud/StanceIndifferent" as its fallback, into element
        // 1. Reordering one array alone would pair a stance with another's image.
        const char* stances[] = {"spriteAggressive", "spriteIndifferent", "spriteGuard"};
        const char* fallback[] = {"UI/Hud/StanceAggressive", "UI/Hud/StanceIndifferent",
                                  "UI/Hud/StanceGuard"};
        // The bound has to match the length of both arrays; raising it without a new entry in each
        // would read past their ends.
        for (int i = 0; i < 3; ++i)
            p->spritePetType[std::size_t(i)] = std::string(c.text(stances[i], fallback[i]));
        linkButton(c, p, "btnSaddle", &P::BtnSaddleClick);
        linkButton(c, p, "btnSwichPetType", &P::BtnSwithPetTypeClick);
        linkButton(c, p, "btnNursePet", &P::AddPetHPButton);
        linkButton(c, p, "btnPat", &P::BtnPatPet);
    });
}

} // namespace

// The three calls may run in any order, since no component name is registered in more than one
// group.
void RegisterPetScreenComponents() {
    registerList();
    registerPane();
    registerControls();
}
