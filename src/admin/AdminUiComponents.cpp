/*
 * Teaches the layout loader to build the admin panel, the quest panel, its pages and their rows.
 * Each registered function runs later, when a layout names its component: it adds the component to
 * the object being loaded and ties the layout's named parts to its members. Some parts are merely
 * stored, others also call a method when changed or pressed. The registration has to happen before
 * an admin layout is read.
 */
#include "admin/AdminUiComponents.h"

#include "admin/AdminQuestContainer.h"
#include "admin/PanelAdmin.h"
#include "admin/PanelQuestAdmin.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

using engine::UiLoadContext;
using namespace engine::links;
using P = PanelAdmin;

void RegisterAdminUiComponents() {
    engine::UiLayout::registerComponent("PanelAdmin", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelAdmin>();
        using engine::Dropdown, engine::InputField, engine::Slider, engine::Toggle;
        // The quoted names must match the layout, and here they equal the member names, odd
        // spellings included. Changing one side alone breaks the link.
        linkRef(c, p, "Back", &P::Back);
        linkRef(c, p, "textPosition", &P::textPosition);
        // For a control that acts at once, the call takes the member that stores it, the event to
        // listen to and the method to run. The event must belong to the member's own control type,
        // such as Dropdown here and Toggle or Slider below.
        linkControl(c, p, "itemDropDown", &P::itemDropDown, &Dropdown::onValueChanged,
                    &P::ItemDropDownOnValueChanged);
        linkRef(c, p, "itemInputField", &P::itemInputField);
        linkControl(c, p, "ToggleSkillFireboll", &P::ToggleSkillFireboll, &Toggle::onValueChanged,
                    &P::ToggleSkillFirebollOnValueChanged);
        linkControl(c, p, "ToggleSkillHeal", &P::ToggleSkillHeal, &Toggle::onValueChanged,
                    &P::ToggleSkillHealOnValueChanged);
        linkControl(c, p, "ToggleSkillSpeed", &P::ToggleSkillSpeed, &Toggle::onValueChanged,
                    &P::ToggleSkillSpeedOnValueChanged);
        linkControl(c, p, "ToggleInfinityStat", &P::ToggleInfinityStat, &Toggle::onValueChanged,
                    &P::ToggleInfinityStatOnValueChanged);
        linkControl(c, p, "sliderHP", &P::sliderHP, &Slider::onValueChanged, &P::SliderHPOnValueChanged);
        linkControl(c, p, "sliderFood", &P::sliderFood, &Slider::onValueChanged,
                    &P::SliderFoodOnValueChanged);
        linkControl(c, p, "sliderEnergy", &P::sliderEnergy, &Slider::onValueChanged,
                    &P::SliderEnergyOnValueChanged);
        // Input fields are stored without a handler, so typing changes nothing by itself; a value
        // waits until a method reads it.
        linkRef(c, p, "goldInputField", &P::goldInputField);
        linkRef(c, p, "eggInputField", &P::eggInputField);
        linkRef(c, p, "bagSizeInputField", &P::bagSizeInputField);
        linkRef(c, p, "timeInputField", &P::timeInputField);
        linkControl(c, p, "ToggleUseCustomWeather", &P::ToggleUseCustomWeather, &Toggle::onValueChanged,
                    &P::ToggleUseCustomWeatherOnValueChanged);
        linkControl(c, p, "ToggleRainNow", &P::ToggleRainNow, &Toggle::onValueChanged,
                    &P::ToggleRainNowOnValueChanged);
        linkControl(c, p, "weatherDropDown", &P::weatherDropDown, &Dropdown::onValueChanged,
                    &P::WeatherDropDownOnValueChanged);
        linkControl(c, p, "cloudDropDown", &P::cloudDropDown, &Dropdown::onValueChanged,
                    &P::CloudDropDownOnValueChanged);
        linkControl(c, p, "ToggleUseConsole", &P::ToggleUseConsole, &Toggle::onValueChanged,
                    &P::ToggleConsoleOnValueChanged);
        linkControl(c, p, "ToggleUseFPS", &P::ToggleUseFPS, &Toggle::onValueChanged,
                    &P::ToggleFPSOnValueChanged);
        linkControl(c, p, "ToggleMemoryLoad", &P::ToggleMemoryLoad, &Toggle::onValueChanged,
                    &P::ToggleMemoryLoadOnValueChanged);
        linkControl(c, p, "ToggleNoAds", &P::ToggleNoAds, &Toggle::onValueChanged,
                    &P::ToggleNoAdsOnValueChanged);
        linkControl(c, p, "ToggleNoAdsAB", &P::ToggleNoAdsAB, &Toggle::onValueChanged,
                    &P::ToggleNoAdsABOnValueChanged);
        // Unlike the weather and cloud lists, these two get no change handler: choosing an entry
        // runs nothing by itself.
        linkRef(c, p, "petDropDown", &P::petDropDown);
        linkRef(c, p, "positionDropDown", &P::positionDropDown);
        // Buttons are tied to a method and not stored as members. The name is the button's in the
        // layout, and may differ from the method's, as with Close and Hide.
        linkButton(c, p, "BtnAddItem", &P::BtnAddItem);
        linkButton(c, p, "BtnDropAll", &P::BtnDropAll);
        linkButton(c, p, "BtnRemoveAll", &P::BtnRemoveAll);
        linkButton(c, p, "ResetSkillCD", &P::ResetSkillCD);
        linkButton(c, p, "BtnSetGold", &P::BtnSetGold);
        linkButton(c, p, "BtnSetEgg", &P::BtnSetEgg);
        linkButton(c, p, "BtnBagSize", &P::BtnBagSize);
        linkButton(c, p, "BtnSetTime", &P::BtnSetTime);
        linkButton(c, p, "BtnAddPet", &P::BtnAddPet);
        linkButton(c, p, "BtnAddPosition", &P::BtnAddPosition);
        linkButton(c, p, "BtnDeletePosition", &P::BtnDeletePosition);
        linkButton(c, p, "BtnTeleportPosition", &P::BtnTeleportPosition);
        linkButton(c, p, "GenerateTestPush", &P::GenerateTestPush);
        linkButton(c, p, "GenerateTestEvent", &P::GenerateTestEvent);
        linkButton(c, p, "UnlockAllBlueprints", &P::UnlockAllBlueprints);
        linkButton(c, p, "BtnQuests", &P::BtnQuests);
        linkButton(c, p, "Close", &P::Hide);
    });
    // The quest page: the panel, its pages and their rows.
    engine::UiLayout::registerComponent("PanelQuestAdmin", [](UiLoadContext& c) {
        auto* q = c.object.addComponent<PanelQuestAdmin>();
        linkObject(c, q, "panel", &PanelQuestAdmin::panel);
        // The row and page templates are linked as whole objects, because the panel needs
        // something to copy and not a single control.
        linkObject(c, q, "rowTemplate", &PanelQuestAdmin::rowTemplate);
        linkObject(c, q, "pageTemplate", &PanelQuestAdmin::pageTemplate);
        linkObject(c, q, "PagesContainer", &PanelQuestAdmin::PagesContainer);
        linkRef(c, q, "PageNumText", &PanelQuestAdmin::PageNumText);
        // The two paging buttons are linked twice: here as references the panel keeps, and below
        // for their clicks. Dropping either call leaves the other half working alone.
        linkRef(c, q, "PrevButton", &PanelQuestAdmin::PrevButton);
        linkRef(c, q, "NextButton", &PanelQuestAdmin::NextButton);
        linkButton(c, q, "PrevButton", &PanelQuestAdmin::PrevBtnClick);
        linkButton(c, q, "NextButton", &PanelQuestAdmin::NextBtnClick);
        linkButton(c, q, "Close", &PanelQuestAdmin::Hide);
    });
    engine::UiLayout::registerComponent("AdminQuestContainer", [](UiLoadContext& c) {
        auto* page = c.object.addComponent<AdminQuestContainer>();
        linkObject(c, page, "Rows", &AdminQuestContainer::Rows);
        linkRef(c, page, "CheckAllToggle", &AdminQuestContainer::CheckAllToggle);
        // Linked twice in the same way: the reference above gives access to the toggle, and this
        // call makes a change reach OnCheckAll, which passes it on to the page's rows.
        linkToggle(c, page, "CheckAllToggle", &AdminQuestContainer::OnCheckAll);
    });
    // A row is its own toggle; its label names the quest.
    engine::UiLayout::registerComponent("PanelAdminQuestRow", [](UiLoadContext& c) {
        auto* row = c.object.addComponent<PanelAdminQuestRow>();
        linkRef(c, row, "QuestNameText", &PanelAdminQuestRow::QuestNameText);
        // The toggle is looked up on the row's own object, so it must already be there when this
        // runs. Without one the row still works through OnCheckAll, because SetComplete then calls
        // OnToggle directly.
        if (auto* toggle = c.object.getComponent<engine::Toggle>()) {
            row->QuestToggle = toggle;
            // The listener holds a Ref instead of the bare pointer, so it can check that the row
            // still exists before calling it.
            engine::Ref<PanelAdminQuestRow> ref(row);
            toggle->onValueChanged.addPersistentListener([ref](bool on) {
                if (PanelAdminQuestRow* r = ref.get()) r->OnToggle(on);
            });
        }
    });
}
