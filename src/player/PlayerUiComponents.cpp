/*
 * Teaches the UI layout how to build the player's panels. For each component name it registers a
 * function that adds the component to the object being loaded and connects its members and buttons
 * to other objects through the attributes of the layout. The component names and attribute strings
 * are shared with the layouts, so renaming one here means changing it there too. Callbacks that
 * may run later hold an engine::Ref and test it before use, so they do nothing once the component
 * is gone.
 */
#include "player/ComfortPanel.h"
#include "player/ComfortWindow.h"
#include "player/PlayerUiComponents.h"

#include "player/BuffTracker.h"
#include "player/FP_Lookpad.h"
#include "player/PanelAfterResurrect.h"
#include "player/PanelDie.h"
#include "player/PanelLowHP.h"
#include "player/PanelPlayer.h"
#include "player/PanelPlayerAttacked.h"
#include "player/PanelPlayerEquipSlotTemplate.h"
#include "player/PanelPlayerPaperDollPreview.h"
#include "player/PanelPlayerSlotTemplate.h"

#include "core/LocalizationStaticText.h"
#include "core/SlotTemplateLinks.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

using engine::UiLoadContext;
using namespace engine::links;

namespace {

/// The cell's own toggle runs its click.
template <class Cell> void onToggle(UiLoadContext& c, Cell* cell) {
    // The toggle is looked up once, while the cell is being built, so it has to be on the object
    // by then; a cell without one gets no click. The listener ignores the toggle's new value, so
    // BtnClick runs when it is switched off as well as on.
    if (auto* t = c.object.getComponent<engine::Toggle>()) {
        engine::Ref<Cell> ref(cell);
        t->onValueChanged.addPersistentListener([ref](bool) {
            if (Cell* self = ref.get()) self->BtnClick();
        });
    }
}

/// A button elsewhere in the layout that runs an operation of the screen with its argument.
template <class Arg>
void linkButtonWith(UiLoadContext& c, PanelPlayer* p, const char* attribute, void (PanelPlayer::*op)(Arg),
                    Arg arg) {
    // A layout may leave the button out; the operation then simply has no button.
    if (!c.has(attribute)) return;
    engine::Ref<PanelPlayer> ref(p);
    // The argument is copied into the listener here, so every click passes the same value. An
    // object without a Button is passed over.
    c.link(attribute, [ref, op, arg](engine::GameObject& o) {
        if (auto* b = o.getComponent<engine::Button>())
            b->onClick.addPersistentListener([ref, op, arg] {
                if (PanelPlayer* self = ref.get()) (self->*op)(arg);
            });
    });
}

// Registers the character screen and the parts it is put together from: the two kinds of slot
// cell, the preview of the character and the look pad.
void registerCharacterScreen() {
    engine::UiLayout::registerComponent("PanelPlayer", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelPlayer>();
        // These two members belong to FillScrollBox, which PanelPlayer builds on, so they are
        // linked through the base class.
        linkRef(c, p, "content", &FillScrollBox::panelContentRectTransform);
        linkRef(c, p, "template", &FillScrollBox::panelTemplateRectTransform);
        linkObject(c, p, "panelInfo", &PanelPlayer::panelInfo);
        linkObject(c, p, "PanelSwapItems", &PanelPlayer::PanelSwapItems);
        linkObject(c, p, "PanelPlayerStyle", &PanelPlayer::PanelPlayerStyle);
        linkRef(c, p, "slotName", &PanelPlayer::slotName);
        linkRef(c, p, "statDef", &PanelPlayer::statDef);
        linkRef(c, p, "statHP", &PanelPlayer::statHP);
        linkRef(c, p, "statAtk", &PanelPlayer::statAtk);
        linkRef(c, p, "statFood", &PanelPlayer::statFood);
        linkRef(c, p, "playerName", &PanelPlayer::playerName);
        linkRef(c, p, "playerNameInput", &PanelPlayer::playerNameInput);
        linkRef(c, p, "emptySlot", &PanelPlayer::emptySlot);
        linkObject(c, p, "hairColorGroup", &PanelPlayer::hairColorGroup);
        linkObject(c, p, "skinColorGroup", &PanelPlayer::skinColorGroup);
        engine::Ref<PanelPlayer> ref(p);
        // The slot widgets are the children of one object, in the order they stand.
        if (c.has("slots"))
            c.link("slots", [ref](engine::GameObject& o) {
                // The screen may be gone by the time the slots object is found, so it is tested
                // before the list is filled.
                PanelPlayer* self = ref.get();
                if (!self) return;
                // Children without the slot component are skipped and take up no index: a widget,
                // a plain divider and another widget give entries 0 and 1. Moving widgets around
                // in the layout changes their positions in EquipSlot.
                for (engine::Transform* child : o.transform().children())
                    if (auto* w = child->gameObject().getComponent<PanelPlayerEquipSlotTemplate>())
                        self->EquipSlot.emplace_back(w);
            });
        linkButton(c, p, "closeAll", &PanelPlayer::CloseAllSubWindows);
        // These two operations take a bool, which linkButton has no place for, so the value is
        // bound here.
        linkButtonWith(c, p, "closeSwap", &PanelPlayer::ClosePanelSwapItems, true);
        linkButtonWith(c, p, "closeStyle", &PanelPlayer::ClosePlayerStylePanel, true);
        linkButton(c, p, "openStyle", &PanelPlayer::OpenPlayerStylePanel);
        linkButton(c, p, "setName", &PanelPlayer::SetPlayerName);
    });
    engine::UiLayout::registerComponent("PanelPlayerEquipSlotTemplate", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<PanelPlayerEquipSlotTemplate>();
        // The parts that both kinds of slot cell have in common are linked by this shared helper;
        // what follows is particular to the equipment slot.
        linkSlotParts(c, s);
        linkObject(c, s, "backImage", &PanelPlayerEquipSlotTemplate::backImage);
        linkObject(c, s, "statImage", &PanelPlayerEquipSlotTemplate::statImage);
        linkRef(c, s, "statNumber", &PanelPlayerEquipSlotTemplate::statNumber);
        // The position of the name in this list becomes the enum value, so the list must keep the
        // order of EquipedSlot: "RightArm" is at position 2 and gives EquipedSlot(2). New names
        // have to follow the enum, and the spelling has to match the layouts. Without the
        // attribute the slot is position 0, "Inventory".
        s->slotName = EquipedSlot(c.choice("slotName",
                                           {"Inventory", "LeftArm", "RightArm", "BothArm", "Quiver", "Head",
                                            "Head2", "Body", "HightLeg", "BottomLeg"},
                                           0));
        s->showCount = c.flag("showCount", false);
        onToggle(c, s);
    });
    // This cell has the shared slot parts and the click, but no stat display and no slot name of
    // its own.
    engine::UiLayout::registerComponent("PanelPlayerSlotTemplate", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<PanelPlayerSlotTemplate>();
        linkSlotParts(c, s);
        onToggle(c, s);
    });
    engine::UiLayout::registerComponent("PanelPlayerPaperDollPreview", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelPlayerPaperDollPreview>();
        linkRef(c, p, "picture", &PanelPlayerPaperDollPreview::renderCameraToTexture);
        linkRef(c, p, "pad", &PanelPlayerPaperDollPreview::modelRotator);
    });
    // The look pad takes nothing from the layout, so adding the component is enough.
    engine::UiLayout::registerComponent("FP_Lookpad",
                                        [](UiLoadContext& c) { c.object.addComponent<FP_Lookpad>(); });
}

} // namespace

// The one entry point for these components. The comfort window and panel bring their own
// registration functions, which are called from here so that a caller need not know about them.
void RegisterPlayerUiComponents() {
    registerCharacterScreen();
    engine::UiLayout::registerComponent("PanelAfterResurrect", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelAfterResurrect>();
        linkObject(c, p, "panel", &PanelAfterResurrect::panel);
        linkRef(c, p, "toggleNotShow", &PanelAfterResurrect::toggleNotShow);
        // Show and Hide are both reached from buttons, so a layout can offer a way to open this
        // panel again after it was closed.
        linkButton(c, p, "showButton", &PanelAfterResurrect::Show);
        linkButton(c, p, "closeButton", &PanelAfterResurrect::Hide);
    });
    RegisterComfortWindow();
    RegisterComfortPanel();
    engine::UiLayout::registerComponent("PanelDie", [](UiLoadContext& c) {
        auto* d = c.object.addComponent<PanelDie>();
        linkObject(c, d, "panel", &PanelDie::panel);
        // The three button attributes are read twice in this function: here the panel gets the
        // objects themselves, and further down their clicks are connected. Both uses must keep the
        // same attribute name.
        linkObject(c, d, "btnResurrectAds", &PanelDie::btnResurrectAds);
        linkObject(c, d, "btnResurrectGold", &PanelDie::btnResurrectGold);
        linkObject(c, d, "btnMoveToPoint", &PanelDie::btnMoveToPoint);
        linkObject(c, d, "bloodScreen", &PanelDie::bloodScreen);
        linkObject(c, d, "RessurectNowText", &PanelDie::RessurectNowText);
        linkObject(c, d, "RessurectNowDescription", &PanelDie::RessurectNowDescription);
        linkObject(c, d, "FastTravelDescription", &PanelDie::FastTravelDescription);
        linkObject(c, d, "lowerPanel", &PanelDie::lowerPanel);
        linkRef(c, d, "Title", &PanelDie::Title);
        linkRef(c, d, "Reason", &PanelDie::Reason);
        linkRef(c, d, "priceLabel", &PanelDie::priceLabel);
        linkRef(c, d, "slider", &PanelDie::slider);
        linkRef(c, d, "bedCaption", &PanelDie::bedCaption);
        // The clicks go to the same objects that were linked above, so each of them needs a Button
        // as well.
        linkButton(c, d, "btnResurrectAds", &PanelDie::BtnResurrectClickAds);
        linkButton(c, d, "btnResurrectGold", &PanelDie::BtnResurrectForMoneyClick);
        linkButton(c, d, "btnMoveToPoint", &PanelDie::BtnMoveToPointClick);
    });
    // The buff tracker is split into three components, registered separately, so that the icon and
    // the hint each link their own texts and images on the object that carries them.
    engine::UiLayout::registerComponent("BuffTrackerPanel", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<BuffTrackerPanel>();
        linkObject(c, p, "iconTemplate", &BuffTrackerPanel::iconTemplate);
        linkRef(c, p, "hint", &BuffTrackerPanel::hint);
    });
    engine::UiLayout::registerComponent("BuffTrackerIcon", [](UiLoadContext& c) {
        auto* i = c.object.addComponent<BuffTrackerIcon>();
        linkRef(c, i, "back", &BuffTrackerIcon::back);
        linkRef(c, i, "label", &BuffTrackerIcon::label);
    });
    engine::UiLayout::registerComponent("BuffTrackerHint", [](UiLoadContext& c) {
        auto* h = c.object.addComponent<BuffTrackerHint>();
        linkRef(c, h, "timer", &BuffTrackerHint::timer);
        linkRef(c, h, "desc", &BuffTrackerHint::desc);
    });
    engine::UiLayout::registerComponent("PanelPlayerAttacked", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelPlayerAttacked>();
        linkRef(c, p, "playerTemplate", &PanelPlayerAttacked::playerTemplate);
        linkRef(c, p, "petTemplate", &PanelPlayerAttacked::petTemplate);
    });
    engine::UiLayout::registerComponent("PanelPlayerAttackedImage", [](UiLoadContext& c) {
        auto* i = c.object.addComponent<PanelPlayerAttackedImage>();
        // The component's present value is handed in as the fallback, so a layout that does not
        // give a shift keeps the one set in the class.
        i->randomShift = c.vec2("randomShift", i->randomShift);
    });
    engine::UiLayout::registerComponent("PanelLowHP", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelLowHP>();
        linkRef(c, p, "img", &PanelLowHP::img);
    });
}
