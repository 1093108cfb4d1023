/*
 * Teaches the layout loader to read the item screens: bag, quick slots, crafting, loot, chest,
 * catalogue and item messages. RegisterItemsUiComponents pairs component names with reader
 * functions. A reader adds its component to the object being loaded, then uses the element's
 * attributes to fill the component's fields and to connect buttons and toggles to its methods. The
 * listeners written out here hold an engine::Ref and test it when they fire, so an event that
 * comes after the component is gone does nothing. Attribute names are plain strings that layout
 * files must match letter for letter.
 */
#include "hud/ItemsUiComponents.h"

#include "hud/BalanceWindow.h"
#include "hud/LootItemIconTemplate.h"
#include "hud/PanelCatalog.h"
#include "hud/PanelCatalogHint.h"
#include "hud/PanelCatalogSlotTemplate.h"
#include "hud/PanelCraft.h"
#include "hud/PanelCraftBuyItem.h"
#include "hud/PanelCraftInfo.h"
#include "hud/PanelCraftIngredientTemplate.h"
#include "hud/PanelCraftIngredients.h"
#include "hud/PanelCraftPage.h"
#include "hud/PanelCraftRecipe.h"
#include "hud/PanelCraftRecipeInfo.h"
#include "hud/PanelCraftSlotTemplate.h"
#include "hud/PanelFastInventorySlot.h"
#include "hud/PanelInventortBuyCell.h"
#include "hud/PanelInventortDeleteItem.h"
#include "hud/PanelInventory.h"
#include "hud/PanelInventoryAncillaryItem.h"
#include "hud/PanelInventoryFast.h"
#include "hud/PanelInventoryFastPanel.h"
#include "hud/PanelInventoryFastSlot.h"
#include "hud/PanelInventoryFilterToggle.h"
#include "hud/PanelInventoryInfo.h"
#include "hud/PanelInventoySlotTemplate.h"
#include "hud/PanelItemLevelupMsg.h"
#include "hud/PanelLoot.h"
#include "hud/PanelNewItem.h"
#include "hud/PanelNewItemMsg.h"
#include "hud/PanelNewItemSlotTemplate.h"
#include "hud/PanelNewReceptMsg.h"
#include "hud/PanelPlayerChest.h"
#include "hud/PanelPlayerChestSlots.h"

#include "core/SlotTemplateLinks.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

#include <string>
#include <utility>

using engine::UiLoadContext;
using namespace engine::links;

namespace {

// The button on the object itself (read before the component) runs an operation of it.
template <class Owner, class Base> void ownButton(UiLoadContext& c, Owner* owner, void (Base::*op)()) {
    // The lookup happens once, while the component is being read. Without a button on the object
    // at that moment no listener is added, and the component simply has no tap of its own.
    if (auto* button = c.object.getComponent<engine::Button>()) {
        // The listener belongs to the button and may outlive the owner, so it keeps a Ref and not
        // the raw pointer. Base is deduced apart from Owner because a pointer to an inherited
        // method has the type of the class that declares it.
        engine::Ref<Owner> ref(owner);
        button->onClick.addListener([ref, op] {
            if (Owner* self = ref.get()) (self->*op)();
        });
    }
}

// A quick-slot cell: its button (on the same object, read before it) taps the slot.
template <class Cell> void readFastCell(UiLoadContext& c) {
    // One reader serves both quick-slot types. A Cell needs a slotId field, a ClickSlot method
    // without arguments, and the parts that linkSlotParts fills in.
    auto* cell = c.object.addComponent<Cell>();
    // The component's own value goes in as the fallback, so a layout without the attribute keeps
    // the number the class starts with.
    cell->slotId = c.integer("slotId", cell->slotId);
    linkSlotParts(c, cell);
    if (auto* button = c.object.getComponent<engine::Button>()) {
        engine::Ref<Cell> ref(cell);
        button->onClick.addListener([ref] {
            if (Cell* self = ref.get()) self->ClickSlot();
        });
    }
}

// Reads the bag screen. The single parts are linked one by one; the buttons and filters go through
// two small tables, so that the field and the action of one attribute stay side by side and a new
// button needs one new row.
void readInventory(UiLoadContext& c) {
    auto* p = c.object.addComponent<PanelInventory>();
    linkRef(c, p, "panelInventoryFastPanel", &PanelInventory::panelInventoryFastPanel);
    linkRef(c, p, "panelInfo", &PanelInventory::panelInfo);
    linkRef(c, p, "panelDeleteItem", &PanelInventory::panelDeleteItem);
    linkRef(c, p, "textPage", &PanelInventory::textPage);
    linkRef(c, p, "panelContentRectTransform", &PanelInventory::panelContentRectTransform);
    linkRef(c, p, "panelTemplateRectTransform", &PanelInventory::panelTemplateRectTransform);
    linkObject(c, p, "itemAddNew", &PanelInventory::itemAddNew);
    linkObject(c, p, "ancillaryItem", &PanelInventory::ancillaryItem);
    linkObject(c, p, "fakeItem", &PanelInventory::fakeItem);
    // One row ties an attribute name to the field that remembers the button and to the method a
    // click runs. The methods must take no arguments and return nothing to fit the pointer type.
    struct ButtonField {
        const char* name;
        engine::Ref<engine::Button> PanelInventory::*field;
        void (PanelInventory::*op)();
    };
    // The names of fields and methods do not always run parallel: btnPrevPage goes with
    // ClickBtnNextPrev. Check both pointers when changing a row, since swapping two methods still
    // compiles.
    for (const ButtonField& b :
         {ButtonField{"btnUse", &PanelInventory::btnUse, &PanelInventory::ClickBtnUse},
          ButtonField{"btnDrop", &PanelInventory::btnDrop, &PanelInventory::ClickBtnDrop},
          ButtonField{"btnTrash", &PanelInventory::btnTrash, &PanelInventory::ClickBtnTrash},
          ButtonField{"btnShop", &PanelInventory::btnShop, &PanelInventory::ClickBtnShop},
          ButtonField{"btnNextPage", &PanelInventory::btnNextPage, &PanelInventory::ClickBtnNextPage},
          ButtonField{"btnPrevPage", &PanelInventory::btnPrevPage, &PanelInventory::ClickBtnNextPrev}}) {
        // The same attribute is used twice on purpose. The first call stores the button so that
        // the panel can reach it later, the second makes its click run the method; either one
        // alone would leave half of the wiring undone.
        linkRef(c, p, b.name, b.field);
        linkButton(c, p, b.name, b.op);
    }
    // The action is a plain function and not a method pointer. The lambdas in the table capture
    // nothing, which is what lets them convert to this pointer type, and they receive the panel as
    // an argument.
    struct FilterField {
        const char* name;
        engine::Ref<PanelInventoryFilterToggle> PanelInventory::*field;
        void (*op)(PanelInventory&, bool);
    };
    // The toggle's new state is passed on as it is, so the panel hears of a filter being turned
    // off as well as on. When the player goes from Weapon to Armor, ClickBtnWeaponFilter(false)
    // and ClickBtnArmorFilter(true) are separate calls.
    for (const FilterField& f :
         {FilterField{"btnAllFilter", &PanelInventory::btnAllFilter,
                      [](PanelInventory&panel, bool on) { panel.ClickBtnAllFilter(on); }},
          FilterField{"btnWeaponFilter", &PanelInventory::btnWeaponFilter,
                      [](PanelInventory&panel, bool on) { panel.ClickBtnWeaponFilter(on); }},
          FilterField{"btnArmorFilter", &PanelInventory::btnArmorFilter,
                      [](PanelInventory&panel, bool on) { panel.ClickBtnArmorFilter(on); }},
          FilterField{"btnBuildingFilter", &PanelInventory::btnBuildingFilter,
                      [](PanelInventory&panel, bool on) { panel.ClickBtnBuildingFilter(on); }},
          FilterField{"btnOtherFilter", &PanelInventory::btnOtherFilter,
                      [](PanelInventory&panel, bool on) { panel.ClickBtnOtherFilter(on); }}}) {
        linkRef(c, p, f.name, f.field);
        linkToggle(c, p, f.name, f.op);
    }
}

// Reads one cell of the bag. The cell is driven by a toggle on its own object, which has to be
// there before this reader runs, or the cell shows its item but does not react to taps.
void readInventoryCell(UiLoadContext& c) {
    auto* cell = c.object.addComponent<PanelInventoySlotTemplate>();
    linkSlotParts(c, cell);
    if (auto* toggle = c.object.getComponent<engine::Toggle>()) {
        engine::Ref<PanelInventoySlotTemplate> ref(cell);
        // Both states go to BtnClick, so the cell can tell being selected from being deselected.
        toggle->onValueChanged.addListener([ref](bool on) {
            if (PanelInventoySlotTemplate* self = ref.get()) self->BtnClick(on);
        });
    }
}

// Registers the parts of the crafting screen that describe one recipe: its ingredients with the
// amount buttons, a single ingredient row, the recipe's description and the info text.
void readRecipeView() {
    using engine::UiLayout;
    // The four buttons are each stored and connected under one attribute name. The craft button's
    // method is BtnCraft and its field btnCraft, so only the case of the first letter tells them
    // apart in these calls.
    UiLayout::registerComponent("PanelCraftIngredients", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelCraftIngredients>();
        using P = PanelCraftIngredients;
        linkRef(c, p, "textMultiplyCount", &P::textMultiplyCount);
        linkRef(c, p, "btnCraft", &P::btnCraft);
        linkButton(c, p, "btnCraft", &P::BtnCraft);
        linkRef(c, p, "btnMultiplyAdd", &P::btnMultiplyAdd);
        linkButton(c, p, "btnMultiplyAdd", &P::BtnMultiplyAdd);
        linkRef(c, p, "btnMultiplyDec", &P::btnMultiplyDec);
        linkButton(c, p, "btnMultiplyDec", &P::BtnMultiplyDec);
        linkRef(c, p, "btnMultiplyMax", &P::btnMultiplyMax);
        linkButton(c, p, "btnMultiplyMax", &P::BtnMultiplyMax);
        linkObject(c, p, "newMarkOnCraftButton", &P::newMarkOnCraftButton);
        linkObject(c, p, "craftIt", &P::craftIt);
        // The content and the template are linked as a pair here, as in the bag and the catalogue.
        // The chest lists fill fields of the same names from shorter attributes.
        linkRef(c, p, "panelContentRectTransform", &P::panelContentRectTransform);
        linkRef(c, p, "panelTemplateRectTransform", &P::panelTemplateRectTransform);
        linkRef(c, p, "CraftImage", &P::CraftImage);
    });
    // An ingredient row has two places to tap: the BtnBuy element runs ClickBuyItem, and a button
    // on the row's own object runs ClickItem. Either can be left out of a layout without affecting
    // how the other is connected.
    UiLayout::registerComponent("PanelCraftIngredientTemplate", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelCraftIngredientTemplate>();
        using P = PanelCraftIngredientTemplate;
        linkRef(c, p, "imgIcon", &P::imgIcon);
        linkRef(c, p, "textName", &P::textName);
        linkRef(c, p, "textCount", &P::textCount);
        linkRef(c, p, "BtnBuy", &P::BtnBuy);
        linkButton(c, p, "BtnBuy", &P::ClickBuyItem);
        // As with the other own-object buttons, this one must already exist when the row is read.
        // The Ref is tested on every click because the row can be gone by then.
        if (auto* button = c.object.getComponent<engine::Button>()) {
            engine::Ref<P> ref(p);
            button->onClick.addListener([ref] {
                if (P* self = ref.get()) self->ClickItem();
            });
        }
    });
    // The description has a BtnBuy element of its own, connected to this class's ClickBuyItem and
    // not to the one of the ingredient row.
    UiLayout::registerComponent("PanelCraftRecipeInfo", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelCraftRecipeInfo>();
        using P = PanelCraftRecipeInfo;
        linkRef(c, p, "craftInfo", &P::craftInfo);
        linkRef(c, p, "textName", &P::textName);
        linkRef(c, p, "textInfo", &P::textInfo);
        linkRef(c, p, "imgIcon", &P::imgIcon);
        linkRef(c, p, "imgCount", &P::imgCount);
        linkRef(c, p, "textCount", &P::textCount);
        linkRef(c, p, "BtnBuy", &P::BtnBuy);
        linkButton(c, p, "BtnBuy", &P::ClickBuyItem);
    });
    UiLayout::registerComponent("PanelCraftInfo", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelCraftInfo>();
        linkRef(c, p, "textInfo", &PanelCraftInfo::textInfo);
        linkObject(c, p, "panelUnlocksHint", &PanelCraftInfo::panelUnlocksHint);
    });
}

// Registers the crafting screen itself, its recipe list with page and slot, and the window for
// buying an item. The panels inside the screen are separate components that PanelCraft reaches
// through the references linked below.
void readCraftScreen() {
    using engine::UiLayout;
    UiLayout::registerComponent("PanelCraft", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelCraft>();
        linkRef(c, p, "craftRecipe", &PanelCraft::craftRecipe);
        linkRef(c, p, "craftRecipeInfo", &PanelCraft::craftRecipeInfo);
        linkRef(c, p, "craftIngredients", &PanelCraft::craftIngredients);
        linkRef(c, p, "craftStationIcon", &PanelCraft::craftStationIcon);
        linkRef(c, p, "craftBuyItem", &PanelCraft::craftBuyItem);
        linkRef(c, p, "btnNextPage", &PanelCraft::btnNextPage);
        linkRef(c, p, "btnPrevPage", &PanelCraft::btnPrevPage);
        // Shared by the page and tab callbacks below. They take this Ref by value, so none of them
        // depends on p still being valid when it runs.
        engine::Ref<PanelCraft> ref(p);
        // Both page buttons share one method that takes a step, which is why linkButton, used
        // elsewhere for methods without arguments, does not serve here. A click on btnNextPage
        // calls BtnPage(1), one on btnPrevPage calls BtnPage(-1).
        for (auto [attribute, delta] : {std::pair{"btnNextPage", 1}, std::pair{"btnPrevPage", -1}})
            if (c.has(attribute))
                c.link(attribute, [ref, delta](engine::GameObject& o) {
                    // An element without a Button is passed over, and the page step is then not
                    // reachable from it.
                    if (auto* b = o.getComponent<engine::Button>())
                        b->onClick.addListener([ref, delta] {
                            if (PanelCraft* self = ref.get()) self->BtnPage(delta);
                        });
                });
        // tab0 .. tab4: the category toggles in category order.
        for (std::size_t i = 0; i < p->toggleGroup.size(); ++i) {
            // The index becomes part of the name, so i = 2 reads the attribute tab2 and fills
            // toggleGroup[2]. The size of toggleGroup sets how many tabs are looked for.
            const std::string attribute = "tab" + std::to_string(i);
            // A missing tab is skipped and does not end the loop, so the tabs after it still land
            // at their own index and keep their category.
            if (!c.has(attribute.c_str())) continue;
            c.link(attribute.c_str(), [ref, i](engine::GameObject& o) {
                PanelCraft* self = ref.get();
                auto* t = o.getComponent<engine::Toggle>();
                // The slot is left as it was if the panel is gone or the element has no Toggle, so
                // code that walks toggleGroup has to allow for empty entries.
                if (!self || !t) return;
                self->toggleGroup[i] = t;
                // The new state is dropped: the handler is told neither which tab changed nor how,
                // and it runs for a tab going off as well as for one going on.
                t->onValueChanged.addListener([ref](bool) {
                    if (PanelCraft* s = ref.get()) s->ToogleOnValueChanged();
                });
            });
        }
    });
    // Only the page template is linked.
    UiLayout::registerComponent("PanelCraftRecipe", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelCraftRecipe>();
        linkObject(c, p, "panelCraftPageTemplate", &PanelCraftRecipe::panelCraftPageTemplate);
    });
    // The page reads no attributes.
    UiLayout::registerComponent("PanelCraftPage",
                                [](UiLoadContext& c) { c.object.addComponent<PanelCraftPage>(); });
    // Slots of the recipe list and of the new-recipes banner share this component. Which of the
    // two a slot acts as depends on whether its object carries a toggle or a button.
    UiLayout::registerComponent("PanelCraftSlotTemplate", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<PanelCraftSlotTemplate>();
        linkSlotParts(c, s);
        linkObject(c, s, "hintMark", &PanelCraftSlotTemplate::hintMark);
        linkObject(c, s, "newMark", &PanelCraftSlotTemplate::newMark);
        if (auto* toggle = c.object.getComponent<engine::Toggle>()) {
            engine::Ref<PanelCraftSlotTemplate> ref(s);
            // Selection and deselection both reach BtnClick, with the state as its argument.
            toggle->onValueChanged.addListener([ref](bool on) {
                if (PanelCraftSlotTemplate* self = ref.get()) self->BtnClick(on);
            });
        }
        // A cell of the new-recipes banner has a button instead of a toggle.
        ownButton(c, s, &PanelCraftSlotTemplate::ClickUnlockMessage);
    });
    // Reads the purchase window. BuyItem and AddGold have separate elements, each stored so that
    // the window can reach it and connected to its own method. The close element is only
    // connected, since the class gets no field for it.
    UiLayout::registerComponent("PanelCraftBuyItem", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelCraftBuyItem>();
        using P = PanelCraftBuyItem;
        linkRef(c, p, "itemIcon", &P::itemIcon);
        linkRef(c, p, "itemCount", &P::itemCount);
        linkRef(c, p, "itemCost", &P::itemCost);
        linkRef(c, p, "itemInfo", &P::itemInfo);
        linkObject(c, p, "btnBuyItem", &P::btnBuyItem);
        linkButton(c, p, "btnBuyItem", &P::BuyItem);
        linkObject(c, p, "btnAddGold", &P::btnAddGold);
        linkButton(c, p, "btnAddGold", &P::AddGold);
        linkObject(c, p, "textMoreGold", &P::textMoreGold);
        linkButton(c, p, "close", &P::Hide);
    });
}

// Registers the loot window and the icon of one looted item.
void readLoot() {
    using engine::UiLayout;
    // Taking everything and taking the selection are separate buttons with separate methods, and
    // both are also stored in fields. DeleteAll and Close are only connected to their methods, so
    // the panel gets no reference to those two from here.
    UiLayout::registerComponent("PanelLoot", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelLoot>();
        linkRef(c, p, "grid", &PanelLoot::grid);
        linkRef(c, p, "Content", &PanelLoot::Content);
        linkRef(c, p, "FreeSlotsCount", &PanelLoot::FreeSlotsCount);
        linkRef(c, p, "timeLeft", &PanelLoot::timeLeft);
        linkRef(c, p, "TakeAllButton", &PanelLoot::TakeAllButton);
        linkButton(c, p, "TakeAllButton", &PanelLoot::TakeAll);
        linkRef(c, p, "TakeAllSelect", &PanelLoot::TakeAllSelect);
        linkButton(c, p, "TakeAllSelect", &PanelLoot::TakeSelected);
        linkButton(c, p, "DeleteAll", &PanelLoot::DeleteAll);
        linkButton(c, p, "Close", &PanelLoot::ClosePanel);
    });
    UiLayout::registerComponent("LootItemIconTemplate", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<LootItemIconTemplate>();
        linkObject(c, p, "Selected", &LootItemIconTemplate::Selected);
        linkRef(c, p, "Icon", &LootItemIconTemplate::Icon);
        linkRef(c, p, "Durability", &LootItemIconTemplate::Durability);
        linkRef(c, p, "Count", &LootItemIconTemplate::Count);
        if (auto* toggle = c.object.getComponent<engine::Toggle>()) {
            engine::Ref<LootItemIconTemplate> ref(p);
            // The state is dropped here, so OnValueChange learns only that something changed and
            // runs for both directions.
            toggle->onValueChanged.addListener([ref](bool) {
                if (LootItemIconTemplate* self = ref.get()) self->OnValueChange();
            });
        }
    });
}

// Reads either side of the chest window. The member pointers name FillScrollBox, so List has to
// derive from it; the layout uses the short names content and template for the two fields.
template <class List> void readChestList(UiLoadContext& c) {
    auto* f = c.object.addComponent<List>();
    linkRef(c, f, "content", &FillScrollBox::panelContentRectTransform);
    linkRef(c, f, "template", &FillScrollBox::panelTemplateRectTransform);
}

// Reads a cell of either side. These cells have a button where the bag's have a toggle, so their
// BtnClick must be callable without arguments: a tap carries no on or off state.
template <class Cell> void readChestCell(UiLoadContext& c) {
    auto* cell = c.object.addComponent<Cell>();
    linkSlotParts(c, cell);
    if (auto* button = c.object.getComponent<engine::Button>()) {
        engine::Ref<Cell> ref(cell);
        button->onClick.addListener([ref] {
            if (Cell* self = ref.get()) self->BtnClick();
        });
    }
}

// Registers the chest window, its two lists and their cells. Left and right are distinct types
// under distinct names but share the reader templates, so a change to a template affects both
// sides.
void readChest() {
    using engine::UiLayout;
    UiLayout::registerComponent("PanelPlayerChest", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelPlayerChest>();
        linkRef(c, p, "left", &PanelPlayerChest::left);
        linkRef(c, p, "right", &PanelPlayerChest::right);
        linkRef(c, p, "chestNameText", &PanelPlayerChest::chestNameText);
        linkButton(c, p, "Close", &PanelPlayerChest::Hide);
    });
    // The template is instantiated for the type and passed as an ordinary function. The registered
    // name and the type in the brackets must agree, because the compiler cannot check the string
    // against the type.
    UiLayout::registerComponent("PanelPlayerChestLeft", readChestList<PanelPlayerChestLeft>);
    UiLayout::registerComponent("PanelPlayerChestRight", readChestList<PanelPlayerChestRight>);
    UiLayout::registerComponent("PanelPlayerChestLeftSlotTemplate",
                                readChestCell<PanelPlayerChestLeftSlotTemplate>);
    UiLayout::registerComponent("PanelPlayerChestRightSlotTemplate",
                                readChestCell<PanelPlayerChestRightSlotTemplate>);
}

// Registers the messages about new items, new recipes and item levels. The three message panels
// take their tap from a button on their own object through ownButton, so in a layout that button
// has to come before the panel.
void readNotifications() {
    using engine::UiLayout;
    UiLayout::registerComponent("PanelNewItem", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelNewItem>();
        // The attribute is called template, which is a reserved word in C++, so the field has to
        // have another name.
        linkRef(c, p, "template", &PanelNewItem::rowTemplate);
        linkRef(c, p, "TextTemplate", &PanelNewItem::TextTemplate);
    });
    // A row of the new-item list: the common slot parts come from linkSlotParts, and the three
    // fields below are extra to this type.
    UiLayout::registerComponent("PanelNewItemSlotTemplate", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelNewItemSlotTemplate>();
        linkSlotParts(c, p);
        linkObject(c, p, "imgDelete", &PanelNewItemSlotTemplate::imgDelete);
        linkRef(c, p, "text", &PanelNewItemSlotTemplate::text);
        linkObject(c, p, "flashGO", &PanelNewItemSlotTemplate::flashGO);
    });
    UiLayout::registerComponent("PanelNewItemMsg", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelNewItemMsg>();
        linkRef(c, p, "textMsg", &PanelNewItemMsg::textMsg);
        linkRef(c, p, "icon", &PanelNewItemMsg::icon);
        ownButton(c, p, &PanelNewItemMsg::ClickMain);
    });
    UiLayout::registerComponent("PanelNewReceptMsg", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelNewReceptMsg>();
        linkObject(c, p, "itemsParent", &PanelNewReceptMsg::itemsParent);
        ownButton(c, p, &PanelNewReceptMsg::ClickMain);
    });
    UiLayout::registerComponent("PanelItemLevelupMsg", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelItemLevelupMsg>();
        linkRef(c, p, "textMsg", &PanelItemLevelupMsg::textMsg);
        linkRef(c, p, "icon", &PanelItemLevelupMsg::icon);
        linkObject(c, p, "nextLevelStars", &PanelItemLevelupMsg::nextLevelStars);
        ownButton(c, p, &PanelItemLevelupMsg::ClickMain);
    });
}

// Registers the item catalogue, its slot and its hint window. The catalogue panel reaches the hint
// through the hintWindow reference, while the hint closes itself with a button on its own object.
void readCatalog() {
    using engine::UiLayout;
    UiLayout::registerComponent("PanelCatalog", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelCatalog>();
        using P = PanelCatalog;
        // The grid size may be set in the layout. Each number falls back to the component's own
        // value, so a layout can give rows and leave columns alone.
        p->rows = c.integer("rows", p->rows);
        p->columns = c.integer("columns", p->columns);
        linkRef(c, p, "textPage", &P::textPage);
        linkRef(c, p, "panelContentRectTransform", &P::panelContentRectTransform);
        linkRef(c, p, "panelTemplateRectTransform", &P::panelTemplateRectTransform);
        linkRef(c, p, "hintWindow", &P::hintWindow);
        linkRef(c, p, "btnNextPage", &P::btnNextPage);
        linkButton(c, p, "btnNextPage", &P::ClickBtnNextPage);
        linkRef(c, p, "btnPrevPage", &P::btnPrevPage);
        linkButton(c, p, "btnPrevPage", &P::ClickBtnPrevPage);
        // The same kind of row as in the bag's reader, but typed for PanelCatalog, because
        // pointers to members belong to one class.
        struct FilterField {
            const char* name;
            engine::Ref<PanelInventoryFilterToggle> P::*field;
            void (*op)(P&, bool);
        };
        // The first five filters match the bag's; eggs and food are found only here. Their rows
        // pair btnEggFilter with ClickBtnEggsFilter and btnFoodFilter with ClickBtnFoodFilter.
        for (const FilterField& f : {FilterField{"btnAllFilter", &P::btnAllFilter,
                                                 [](P&panel, bool on) { panel.ClickBtnAllFilter(on); }},
                                     FilterField{"btnWeaponFilter", &P::btnWeaponFilter,
                                                 [](P&panel, bool on) { panel.ClickBtnWeaponFilter(on); }},
                                     FilterField{"btnArmorFilter", &P::btnArmorFilter,
                                                 [](P&panel, bool on) { panel.ClickBtnArmorFilter(on); }},
                                     FilterField{"btnBuildingFilter", &P::btnBuildingFilter,
                                                 [](P&panel, bool on) { panel.ClickBtnBuildingFilter(on); }},
                                     FilterField{"btnOtherFilter", &P::btnOtherFilter,
                                                 [](P&panel, bool on) { panel.ClickBtnOtherFilter(on); }},
                                     FilterField{"btnEggFilter", &P::btnEggFilter,
                                                 [](P&panel, bool on) { panel.ClickBtnEggsFilter(on); }},
                                     FilterField{"btnFoodFilter", &P::btnFoodFilter,
                                                 [](P&panel, bool on) { panel.ClickBtnFoodFilter(on); }}}) {
            // The reference lets the panel reach the filter toggle it stores, for instance to
            // change its picture, while linkToggle delivers the changes of state.
            linkRef(c, p, f.name, f.field);
            linkToggle(c, p, f.name, f.op);
        }
    });
    UiLayout::registerComponent("PanelCatalogSlotTemplate", [](UiLoadContext& c) {
        auto* s = c.object.addComponent<PanelCatalogSlotTemplate>();
        linkSlotParts(c, s);
        linkObject(c, s, "starsBlock", &PanelCatalogSlotTemplate::starsBlock);
        engine::Ref<PanelCatalogSlotTemplate> ref(s);
        // The length of starts sets how many attributes are tried, counting from star0. With i = 1
        // the name is star1 and the object goes to starts[1]; a star the layout does not mention
        // leaves its entry unchanged.
        for (std::size_t i = 0; i < s->starts.size(); ++i) {
            const std::string attribute = "star" + std::to_string(i);
            if (c.has(attribute.c_str()))
                c.link(attribute.c_str(), [ref, i](engine::GameObject& o) {
                    // The object itself is stored, not a component of it, so any kind of element
                    // can serve as a star.
                    if (PanelCatalogSlotTemplate* self = ref.get()) self->starts[i] = &o;
                });
        }
        // A tap shows the item's hint; the hint hides itself when tapped.
        if (auto* button = c.object.getComponent<engine::Button>())
            button->onClick.addListener([ref] {
                // A button has no state to pass on, so BtnClick gets a fixed true and every tap
                // counts as a selection.
                if (PanelCatalogSlotTemplate* self = ref.get()) self->BtnClick(true);
            });
    });
    UiLayout::registerComponent("PanelCatalogHint", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelCatalogHint>();
        using P = PanelCatalogHint;
        linkRef(c, p, "nameText", &P::nameText);
        linkRef(c, p, "descText", &P::descText);
        linkObject(c, p, "levelsPanel", &P::levelsPanel);
        linkRef(c, p, "nextLevelText", &P::nextLevelText);
        linkRef(c, p, "nextLevelDescText", &P::nextLevelDescText);
        linkObject(c, p, "nextLevelStars", &P::nextLevelStars);
        ownButton(c, p, &P::Hide);
    });
}

} // namespace

// Registers the readers, each under a name of its own. Adding a component here takes its header, a
// reader and one registerComponent call, either in a group function or below.
void RegisterItemsUiComponents() {
    readNotifications();
    readCatalog();
    readChest();
    readLoot();
    readCraftScreen();
    readRecipeView();
    using engine::UiLayout;
    // Two different cell types whose names differ only in word order. They share readFastCell, so
    // both take slotId and both answer a tap with ClickSlot.
    UiLayout::registerComponent("PanelInventoryFastSlot", readFastCell<PanelInventoryFastSlot>);
    UiLayout::registerComponent("PanelFastInventorySlot", readFastCell<PanelFastInventorySlot>);
    // This panel and the next read no attributes.
    UiLayout::registerComponent("PanelInventoryFastPanel",
                                [](UiLoadContext& c) { c.object.addComponent<PanelInventoryFastPanel>(); });
    UiLayout::registerComponent("PanelInventoryFast",
                                [](UiLoadContext& c) { c.object.addComponent<PanelInventoryFast>(); });
    UiLayout::registerComponent("PanelInventory", readInventory);
    UiLayout::registerComponent("BalanceWindow", [](UiLoadContext& c) {
        auto* w = c.object.addComponent<BalanceWindow>();
        // The word's place in the list becomes the enum value: CRYSTAL_EGG is at index 1 and gives
        // Currency(1). The list must therefore keep the order of Currency, and a word put in the
        // middle would shift all those after it. Without the attribute the window keeps its own
        // currency.
        w->currency = static_cast<Currency>(
            c.choice("currency", {"GOLD", "CRYSTAL_EGG", "REAL", "ADS", "ANCILLARY"}, int(w->currency)));
        linkRef(c, w, "textFild", &BalanceWindow::textFild);
        linkRef(c, w, "imgIcon", &BalanceWindow::imgIcon);
    });
    UiLayout::registerComponent("PanelInventoySlotTemplate", readInventoryCell);
    UiLayout::registerComponent("PanelInventoryInfo", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelInventoryInfo>();
        linkRef(c, p, "textName", &PanelInventoryInfo::textName);
        linkRef(c, p, "textInfo", &PanelInventoryInfo::textInfo);
    });
    // Reads the window that asks before an item is thrown away. Its confirm runs ClickBtnTrash and
    // its cancel only hides the window; neither button is stored.
    UiLayout::registerComponent("PanelInventortDeleteItem", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelInventortDeleteItem>();
        linkRef(c, p, "imgIcon", &PanelInventortDeleteItem::imgIcon);
        linkRef(c, p, "textCount", &PanelInventortDeleteItem::textCount);
        linkButton(c, p, "confirm", &PanelInventortDeleteItem::ClickBtnTrash);
        linkButton(c, p, "cancel", &PanelInventortDeleteItem::Hide);
    });
    // Reads the window for buying inventory cells. Two buttons, buyBtn and btnAddCoin, are both
    // stored and connected, while close and opener are only connected.
    UiLayout::registerComponent("PanelInventortBuyCell", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelInventortBuyCell>();
        linkObject(c, p, "btnAddCoin", &PanelInventortBuyCell::btnAddCoin);
        linkButton(c, p, "btnAddCoin", &PanelInventortBuyCell::AddCoin);
        linkRef(c, p, "buyBtn", &PanelInventortBuyCell::buyBtn);
        linkButton(c, p, "buyBtn", &PanelInventortBuyCell::BtnBuy);
        linkRef(c, p, "textCost", &PanelInventortBuyCell::textCost);
        // Gives the window its own reference to the inventory panel, so the layout has to name
        // that panel here.
        linkRef(c, p, "panelInventory", &PanelInventortBuyCell::panelInventory);
        linkButton(c, p, "close", &PanelInventortBuyCell::CloseButton);
        linkButton(c, p, "opener", &PanelInventortBuyCell::Show);
    });
    UiLayout::registerComponent("PanelInventoryFilterToggle", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelInventoryFilterToggle>();
        p->byDefaultOn = c.flag("byDefaultOn", false);
        // Toggle and image are taken straight from this object and not through attributes, so both
        // must be read before this component. If one is absent, its field ends up empty.
        p->toggle = c.object.getComponent<engine::Toggle>();
        p->filterImage = c.object.getComponent<engine::UiImage>();
    });
    // A label that shows its key's text in the chosen language.
    UiLayout::registerComponent("PanelInventoryAncillaryItem", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelInventoryAncillaryItem>();
        // The attribute is spelled like the field, and layout files have to use exactly this
        // spelling.
        linkRef(c, p, "Amout", &PanelInventoryAncillaryItem::Amout);
    });
}
