/*
 * Leads the player from a tab to a piece ready for placing. A tab or a given stack sets
 * selectType, SetChild fetches the matching stacks from the player's items and lays them out on
 * reused slots, and a tapped slot sends its item name to the BuildScript, which handles the piece
 * from there. Item events refresh the row while the component is enabled, and LateUpdate copies
 * the script's button flags and hint onto the widgets. Entry i of toggleGroup belongs to entry i
 * of selectTypes, so both must keep the same order.
 */
#include "world/PanelBuilding.h"

#include "world/BuildScript.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/MenuSound.h"
#include "core/WorldEvents.h"
#include "base/PlayerPets.h"
#include "base/TutorialController.h"
#include "base/ItemEnums.h"
#include "base/ItemTemplate.h"
#include "base/PlayerItemsTemplate.h"
#include "player/MyPlayer.h"
#include "player/ThirdPersonCharacter.h"
#include "player/UserControlPerson.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <string>

engine::Ref<PanelBuilding> PanelBuilding::s_instance;

namespace {
// At the first step the tutorial waits for the fourth tab, at the second for a tap on "Firecamp".
constexpr int kBonfireMenu = 4, kSelectBonfire = 5;

// Looks the type up in the XML enum names; a type not listed there gives an empty name.
std::string_view memberName(WeaponType t) {
    for (const auto& e : xmlEnumNames(WeaponType{}))
        if (e.value == t) return e.name;
    return {};
}
} // namespace

PanelBuilding::PanelBuilding()
    : selectTypes{WeaponType::BuildingsWood, WeaponType::BuildingsStone, WeaponType::BuildingsInterior,
                  WeaponType::BuildingsOther},
      selectType(WeaponType::BuildingsWood) {}

// Defined here because the header only declares PlayerItemsTemplate, and destroying the vector of
// them needs the full type.
PanelBuilding::~PanelBuilding() = default;

void PanelBuilding::Awake() {
    s_instance = engine::Ref<PanelBuilding>(this);
}

void PanelBuilding::OnDestroy() {
    // A newer panel may have taken the place in its own Awake; its registration must survive this
    // one's end.
    if (s_instance.get() == this) s_instance = nullptr;
}

void PanelBuilding::OnEnable() {
    Events::instance().AddListener(this, &PanelBuilding::ActionItemUpdateCount);
    Events::instance().AddListener(this, &PanelBuilding::ActionItemDelete);
}

void PanelBuilding::OnDisable() {
    Events::instance().RemoveListener(this, &PanelBuilding::ActionItemUpdateCount);
    Events::instance().RemoveListener(this, &PanelBuilding::ActionItemDelete);
}

bool PanelBuilding::CanBuildHere() const {
    if (PlayerPets::Current().isRiding()) return false;
    // Without a controller or a character there is no water to check, and building is allowed.
    if (UserControlPerson* u = UserControlPerson::instance())
        if (const ThirdPersonCharacter* c = u->m_Character; c && (c->underWater || c->onWater)) return false;
    return true;
}

bool PanelBuilding::IsOpen() const {
    const engine::GameObject* p = panel.get();
    return p && p->activeSelf();
}

void PanelBuilding::Open() {
    if (!CanBuildHere()) return;
    // Read before the panel is switched on, since IsOpen() would then be true. The sound, the
    // reset and the callback belong to the change from closed to open alone.
    const bool wasOpen = IsOpen();
    if (engine::GameObject* p = panel.get()) p->setActive(true);
    if (!wasOpen) {
        MenuSound::BuildMode();
        if (BuildScript* s = buildScript.get()) s->SetBuildTypeMove();
        SetSelectType();
        if (buildModeChanged) buildModeChanged(true);
    }
}

void PanelBuilding::Show(const PlayerItemsTemplate& stack) {
    if (!CanBuildHere() || !stack.itemInfo) return;
    // Comes first because, on opening, it picks the tab from the toggles and resets the script to
    // moving; the steps below then replace both choices.
    Open();
    for (auto& t : toggleGroup)
        if (engine::Toggle* toggle = t.get()) toggle->setIsOnWithoutNotify(false);
    // A type without a tab falls back to index 0, the wood tab, while BuildingsInterior gives 2.
    const int index = GetActiveToggle(memberName(stack.itemInfo->type));
    if (engine::Toggle* toggle = toggleGroup[index].get()) toggle->setIsOnWithoutNotify(true);
    selectType = selectTypes[index];
    SetChild();
    SetBuildType(stack.itemInfo->itemName);
}

void PanelBuilding::Close() {
    // Keeps buildModeChanged from reporting an end to a mode that isn't running.
    if (!IsOpen()) return;
    if (BuildScript* s = buildScript.get()) s->SetBuildTypeMove();
    if (engine::GameObject* p = panel.get()) p->setActive(false);
    if (buildModeChanged) buildModeChanged(false);
}

void PanelBuilding::Toggle() {
    if (IsOpen())
        Close();
    else
        Open();
}

void PanelBuilding::SetBuildType(const std::string& name) {
    if (BuildScript* s = buildScript.get()) s->SetBuildType(name);
}

void PanelBuilding::ClickAccept() {
    if (BuildScript* s = buildScript.get()) s->AcceptMoveObject();
}

void PanelBuilding::ClickRotate() {
    if (BuildScript* s = buildScript.get()) s->RotateMoveObject();
}

void PanelBuilding::ClickDelete() {
    // "delete" travels through the same call as item names, so no building item can use that name.
    SetBuildType("delete");
}

int PanelBuilding::GetActiveToggle() const {
    for (std::size_t i = 0; i < toggleGroup.size(); ++i)
        if (const engine::Toggle* t = toggleGroup[i].get(); t && t->isOn()) return int(i);
    // With no toggle on, the first tab counts as chosen, so the result is always a valid index.
    return 0;
}

int PanelBuilding::GetActiveToggle(std::string_view name) const {
    for (std::size_t i = 0; i < selectTypes.size(); ++i)
        if (memberName(selectTypes[i]) == name) return int(i);
    return 0;
}

void PanelBuilding::SetSelectType() {
    const int index = GetActiveToggle();
    selectType = selectTypes[index];
    SetChild();
    TutorialManager& tutorial = MyPlayer::instance().tutorial;
    if (index == 3 && tutorial.BonfireQuestTutorialStep == kBonfireMenu)
        TutorialController::Current().NextStepBonFire();
}

void PanelBuilding::SetSelectType(WeaponType type) {
    // This overload matches toggles by their object's name, not by index, and leaves the row as it
    // is until SetChild runs.
    selectType = type;
    for (auto& t : toggleGroup)
        if (engine::Toggle* toggle = t.get())
            toggle->setIsOnWithoutNotify(toggle->gameObject().name() == memberName(type));
}

void PanelBuilding::SetChild() {
    selectItems = MyPlayer::instance().items.GetItemsTypeWithStack(selectType);
    if (engine::GameObject* content = panelContent.get())
        if (auto* rt = content->getComponent<engine::RectTransform>()) {
            float width = 0;
            if (engine::GameObject* t = panelTemplate.get())
                if (auto* trt = t->getComponent<engine::RectTransform>()) width = trt->sizeDelta().x;
            // The content is as wide as its entries together, with the height kept: 5 stacks of a
            // 120 wide template give 600.
            rt->setSizeDelta({width * float(selectItems.size()), rt->sizeDelta().y});
        }
    for (std::size_t i = 0; i < selectItems.size(); ++i)
        if (PanelBuildingSlotTemplate* slot = GetChild(int(i))) slot->SetTemplate(&selectItems[i]);
    // Surplus slots are hidden, not destroyed, and serve again when the row grows: with 3 stacks
    // and 7 slots, 3 to 6 go dark.
    for (std::size_t i = selectItems.size(); i < childObject.size(); ++i)
        if (PanelBuildingSlotTemplate* slot = childObject[i].get()) slot->gameObject().setActive(false);
}

PanelBuildingSlotTemplate* PanelBuilding::GetChild(int index) {
    engine::GameObject* templ = panelTemplate.get();
    engine::GameObject* content = panelContent.get();
    if (!templ || !content) return nullptr;
    // Slots are made on demand and kept in index order: asking for index 4 when 2 exist creates
    // Item_2, Item_3 and Item_4.
    while (int(childObject.size()) < index + 1) {
        engine::GameObject* copy = engine::UiLayout::instantiate(*templ, &content->transform());
        copy->setActive(true);
        copy->setName("Item_" + std::to_string(childObject.size()));
        copy->transform().setLocalScale(glm::vec3(1));
        auto* slot = copy->getComponent<PanelBuildingSlotTemplate>();
        if (!slot) return nullptr;
        slot->panelBuilding = engine::Ref<PanelBuilding>(this);
        childObject.emplace_back(slot);
    }
    return childObject[std::size_t(index)].get();
}

void PanelBuilding::ActionItemUpdateCount(const EventItemUpdateCount& e) {
    // Other items never appear in the row, so their changes don't cost a rebuild.
    if (e.item && e.item->itemInfo && e.item->itemInfo->properties.is_for_build) SetChild();
}

void PanelBuilding::ActionItemDelete(const EventItemDelete& e) {
    if (e.item && e.item->itemInfo && e.item->itemInfo->properties.is_for_build) SetChild();
}

void PanelBuilding::LateUpdate() {
    const BuildScript* s = buildScript.get();
    if (!s || !IsOpen()) return;
    // The script's flags are polled each frame while the panel is open, so a change there needs no
    // call back to this class.
    if (engine::Button* b = btnAccept.get()) b->gameObject().setActive(s->btnAccept);
    if (engine::Button* b = btnRotate.get()) b->gameObject().setActive(s->btnRotate);
    if (engine::Button* b = btnDelete.get()) b->gameObject().setActive(s->btnDelete);
    if (engine::Text* t = hint.get()) {
        t->gameObject().setActive(!s->foundamentHint.empty());
        // The script supplies a localization key, not text, so it is translated here.
        if (!s->foundamentHint.empty()) t->setText(Localization::GetText(s->foundamentHint));
    }
}

void PanelBuildingSlotTemplate::SetTemplate(const PlayerItemsTemplate* stack) {
    if (!stack || !stack->itemInfo) return;
    // Kept because BtnClick later hands this name to the BuildScript.
    itemTemplateName = stack->itemInfo->itemName;
    SetSprite(engine::Sprite::fromImage(itemTemplateName, stack->itemInfo->GetIcon()));
    SetCount(stack->itemCount);
    SetBtnInteractable(true);
    SetToogleInteractable(true);
    Show();
}

void PanelBuildingSlotTemplate::BtnClick() {
    if (PanelBuilding* p = panelBuilding.get()) p->SetBuildType(itemTemplateName);
    // Other pieces can still be chosen during this step, but only the campfire moves the tutorial
    // on.
    if (MyPlayer::instance().tutorial.BonfireQuestTutorialStep == kSelectBonfire &&
        itemTemplateName == "Firecamp")
        TutorialController::Current().NextStepBonFire();
}
