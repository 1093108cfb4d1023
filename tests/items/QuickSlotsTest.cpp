/*
 * Tests the six quick slots as they appear twice, in the HUD bar and in the inventory row, both
 * drawn from the player's list of stack ids. Small fakes stand in for the inventory screen, the
 * tutorial and the build and pet screens, and are installed before the layouts load. A test
 * selects a stack in the fake inventory, taps or drops on a row slot, and then checks the id list
 * and the widgets of both bars. Tapping a HUD slot uses the stack instead, and the tutorial step
 * can refuse either action.
 */
#include "ItemsFixture.h"

#include "core/Events.h"
#include "core/WorldEvents.h"
#include "game/GameComponents.h"
#include "base/TutorialController.h"
#include "hud/InventorySelection.h"
#include "items/ItemScreenActions.h"
#include "base/ItemTemplate.h"
#include "hud/PanelFastInventorySlot.h"
#include "hud/PanelInventoryFast.h"
#include "hud/PanelInventoryFastPanel.h"
#include "hud/PanelInventoryFastSlot.h"
#include "player/MyPlayer.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLoadContext.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The inventory screen as the row sees it: a selection and a drag flag set by the grid cell.
struct FakeInventory : InventorySelection {
    PlayerItemsTemplate* selected = nullptr;
    bool dragging = false;
    PanelInventoryFastPanel* row = nullptr;
    PanelInventoryFast* hud = nullptr;
    // Counts calls rather than state, so a test can see a deselect even when nothing was selected.
    int deselects = 0;
    PlayerItemsTemplate* SelectedStack() const override { return selected; }
    bool IsDraggingItem() const override { return dragging; }
    // Clears the selection as the real toggle would, so a second tap can't assign the same stack
    // again unless the test selects it anew.
    void DisableToggle() override {
        selected = nullptr;
        ++deselects;
    }
    // Redraws both bars together. The row and hud pointers are filled in by SetUp after the
    // layouts load, so this must not be called before then.
    void UpdateFastPanel() override {
        row->Load();
        hud->Load();
    }
};

// Drag cells are created by the layout loader, which has no way to hand them the fixture's
// inventory, so they reach it through this pointer. SetUp sets it and TearDown clears it; dragging
// a cell outside that span would dereference null.
FakeInventory* g_inventory = nullptr;

// A grid cell that can be dragged: pressing it selects its stack and marks the drag.
struct DragCell : engine::Component, engine::DragHandler, engine::EndDragHandler {
    PlayerItemsTemplate* stack = nullptr;
    // May run many times in one drag; setting the same two values again does no harm.
    void onDrag(engine::PointerEventData&) override {
        g_inventory->selected = stack;
        g_inventory->dragging = true;
    }
    void onEndDrag(engine::PointerEventData&) override { g_inventory->dragging = false; }
};

// Counts the steps asked for instead of advancing, so the player's TutorialStep stays where the
// test put it.
struct Tutorial : TutorialController {
    int steps = 0;
    void NextStep() override { ++steps; }
};

// Writes both kinds of screen into one list, so a single comparison checks which screens opened,
// with what, and in what order.
struct Screens : ItemScreenActions {
    std::vector<std::string> opened;
    void OpenBuildMode(PlayerItemsTemplate& s) override { opened.push_back("build " + s.itemInfo->itemName); }
    void ShowPetOfEgg(std::string_view egg) override { opened.push_back("pet " + std::string(egg)); }
};

// A canvas with a draggable cell at the centre and a plain image at the left edge. The image gives
// a drag somewhere to end that is not a quick slot.
constexpr const char* kGrid = R"(<Layout><Object name="Grid">
  <Canvas sortOrder="30" scaleMode="ScaleWithScreenSize" referenceResolution="1280 720" match="0.5"/>
  <Object name="Cell" anchorMin="0.5 0.5" anchorMax="0.5 0.5" pos="0 0" size="100 100">
    <Image colour="#ffffff"/><DragCell/>
  </Object>
  <Object name="Away" anchorMin="0 0.5" anchorMax="0 0.5" pos="120 0" size="80 80"><Image colour="#ffffff"/></Object>
</Object></Layout>)";

class QuickSlots : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        // A function-local static runs its initialiser once per process, so the component name is
        // registered a single time although SetUp runs for each test. It must happen before kGrid
        // is loaded, which uses the DragCell tag.
        static const bool dragCell = [] {
            engine::UiLayout::registerComponent(
                "DragCell", [](engine::UiLoadContext& c) { c.object.addComponent<DragCell>(); });
            return true;
        }();
        (void)dragCell;
        engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
        MyPlayer::NewGame();
        g_inventory = &inventory;
        // The installed objects are members of this fixture, so TearDown has to uninstall them
        // before they are destroyed.
        TutorialController::Install(&tutorial);
        ItemScreenActions::Install(&screens);
        Events::instance().AddListener(this, &QuickSlots::next);
        ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/hud_quick_slots"), nullptr);
        ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/inventory_quick_slots"), nullptr);
        grid = engine::UiLayout::loadFromString(env.h.engine(), kGrid);
        ASSERT_NE(grid, nullptr);
        hud = ui.find("HudQuickSlots/Bar")->getComponent<PanelInventoryFast>();
        row = ui.find("InventoryQuickSlots/Row")->getComponent<PanelInventoryFastPanel>();
        ASSERT_TRUE(hud && row);
        // The row asks this object for the selected stack and the drag flag, so it must be linked
        // before the first tap.
        row->panelInventory = &inventory;
        inventory.row = row;
        inventory.hud = hud;
        env.h.step();
        // Draws both bars from the new player's list, so each test starts with widgets that match
        // the data.
        inventory.UpdateFastPanel();
    }
    void TearDown() override {
        Events::instance().RemoveListener(this, &QuickSlots::next);
        TutorialController::Install(nullptr);
        ItemScreenActions::Install(nullptr);
        g_inventory = nullptr;
        MyPlayer::NewGame();
    }
    void next(const EventTutorialNextStep&) { ++nextSteps; }

    MyPlayer& player() { return MyPlayer::instance(); }
    // Returns the last stack that the addition touched, or null if it touched none. If the items
    // were spread over several stacks, the earlier ones are not reported.
    PlayerItemsTemplate* add(const char* name, int count = 1) {
        auto touched = player().AddItem(name, count, true);
        return touched.empty() ? nullptr : touched.back();
    }
    /// Selects the stack and taps a slot of the row.
    void assign(PlayerItemsTemplate* stack, int slot) {
        // Selecting afresh on each call is needed because an assignment clears the selection. A
        // null stack stands for a tap with nothing selected.
        inventory.selected = stack;
        ASSERT_TRUE(ui.click(rowCell(slot))) << ui.lastError();
    }
    static std::string rowCell(int i) { return "InventoryQuickSlots/Row/Slot" + std::to_string(i); }
    static std::string hudCell(int i) { return "HudQuickSlots/Bar/Slot" + std::to_string(i); }
    // Maps null to 0, the value that marks an empty slot in fastItems.
    int idOf(const PlayerItemsTemplate* s) const { return s ? s->itemObjectId : 0; }

    // Members are built in this order and destroyed in reverse: the UI driver takes the engine
    // from env, so env must stay declared before it.
    ItemsHarness env;
    engine::UiDriver ui{env.h.engine()};
    FakeInventory inventory;
    Tutorial tutorial;
    Screens screens;
    engine::GameObject* grid = nullptr;
    PanelInventoryFast* hud = nullptr;
    PanelInventoryFastPanel* row = nullptr;
    int nextSteps = 0;
};

} // namespace

TEST_F(QuickSlots, AssigningMovesAStackBetweenSlotsAndBothBarsShowIt) {
    PlayerItemsTemplate* axe = add("StoneAxe");
    PlayerItemsTemplate* wood = add("Wood", 37);
    assign(axe, 2);
    assign(wood, 0);
    EXPECT_EQ(player().fastItems, (FastItems{idOf(wood), 0, idOf(axe), 0, 0, 0}));
    EXPECT_EQ(inventory.selected, nullptr) << "assigning deselects";

    assign(axe, 4);
    // The axe leaves slot 2 as it enters slot 4, so one stack never sits in two slots at once
    // here.
    EXPECT_EQ(player().fastItems, (FastItems{idOf(wood), 0, 0, 0, idOf(axe), 0}));
    EXPECT_EQ(ui.spriteName(hudCell(4) + "/Icon"), "StoneAxe");
    EXPECT_TRUE(ui.active(hudCell(4) + "/Durability")) << "a single tool shows its wear";
    EXPECT_FALSE(ui.active(hudCell(2) + "/Icon"));
    EXPECT_EQ(ui.text(hudCell(0) + "/Count"), "37");
    EXPECT_FALSE(ui.interactable(hudCell(2))) << "an empty HUD cell cannot be tapped";
    EXPECT_TRUE(ui.interactable(rowCell(2))) << "an empty row cell can";

    // Another stack on an occupied slot takes it.
    assign(wood, 4);
    // The stacks don't swap: wood's old slot 0 becomes empty and the axe that was in slot 4 drops
    // out of the list altogether.
    EXPECT_EQ(player().fastItems, (FastItems{0, 0, 0, 0, idOf(wood), 0}));

    // Nothing selected: nothing assigned, both bars redrawn.
    const int before = inventory.deselects;
    assign(nullptr, 1);
    EXPECT_EQ(player().fastItems, (FastItems{0, 0, 0, 0, idOf(wood), 0}));
    // Compares with the earlier count because the assignments above have already deselected
    // several times.
    EXPECT_EQ(inventory.deselects, before + 1);
}

TEST_F(QuickSlots, CellsFollowTheirStackAndDeletingEmptiesTheSlot) {
    PlayerItemsTemplate* wood = add("Wood", 10);
    PlayerItemsTemplate* sword = add("WoodSword");
    assign(wood, 1);
    assign(sword, 3);
    // Tops up the same stack, 10 + 5 = 15. No redraw is called here, so the two counts below show
    // that the cells follow changes to their stack by themselves.
    add("Wood", 5);
    EXPECT_EQ(ui.text(hudCell(1) + "/Count"), "15");
    EXPECT_EQ(ui.text(rowCell(1) + "/Count"), "15");

    player().DeleteItem(sword);
    // Deleting the sword clears its id from slot 3 without moving the other slots up.
    EXPECT_EQ(player().fastItems, (FastItems{0, idOf(wood), 0, 0, 0, 0}));
    EXPECT_FALSE(ui.active(hudCell(3) + "/Icon"));
    EXPECT_FALSE(ui.active(rowCell(3) + "/Icon"));

    // Ids that name no stack leave their cell as it is when the bars are drawn.
    player().fastItems[5] = 9999;
    hud->Load();
    EXPECT_FALSE(ui.active(hudCell(5) + "/Icon"));
}

TEST_F(QuickSlots, TappingAHudCellTogglesEquipmentAndOpensBuildAndPetScreens) {
    // One item for each outcome of a tap: the sword is equipped, the foundation opens build mode
    // and the egg opens its pet's screen.
    PlayerItemsTemplate* sword = add("WoodSword");
    PlayerItemsTemplate* wall = add("WoodFoundation", 2);
    PlayerItemsTemplate* egg = add("StegosaurusEgg");
    assign(sword, 0);
    assign(wall, 1);
    assign(egg, 2);

    ASSERT_TRUE(ui.click(hudCell(0))) << ui.lastError();
    EXPECT_TRUE(sword->isEquipped);
    EXPECT_TRUE(ui.active(hudCell(0) + "/Equipped"));
    // The same tap undoes the first one, and the equipped mark must follow the flag both ways.
    ASSERT_TRUE(ui.click(hudCell(0)));
    EXPECT_FALSE(sword->isEquipped);
    EXPECT_FALSE(ui.active(hudCell(0) + "/Equipped"));

    ASSERT_TRUE(ui.click(hudCell(1)));
    ASSERT_TRUE(ui.click(hudCell(2)));
    EXPECT_EQ(screens.opened, (std::vector<std::string>{"build WoodFoundation", "pet StegosaurusEgg"}));
    // The click itself reports failure, since an empty HUD cell is not interactable.
    EXPECT_FALSE(ui.click(hudCell(5))) << "empty";
}

TEST_F(QuickSlots, DroppingAGridCellOnASlotAssignsIt) {
    PlayerItemsTemplate* axe = add("StoneAxe");
    grid->transform().find("Cell")->gameObject().getComponent<DragCell>()->stack = axe;
    // The drag goes through DragCell, which selects the axe and raises the drag flag; the row slot
    // under the release then assigns the selected stack.
    ASSERT_TRUE(ui.dragTo("Grid/Cell", rowCell(0))) << ui.lastError();
    EXPECT_EQ(player().fastItems[0], idOf(axe));

    // Starts the second drag from a clean selection, so that only onDrag can supply the stack.
    inventory.selected = nullptr;
    ASSERT_TRUE(ui.dragTo("Grid/Cell", "Grid/Away")) << ui.lastError();
    EXPECT_EQ(player().fastItems, (FastItems{idOf(axe), 0, 0, 0, 0, 0})) << "released elsewhere";
}

TEST_F(QuickSlots, OpeningTutorialGatesAssigningAndUsing) {
    PlayerItemsTemplate* axe = add("StoneAxe");
    PlayerItemsTemplate* wood = add("Wood", 3);
    TutorialManager& t = player().tutorial;
    t.tutorialQuest = false;
    // Makes the axe the tutorial's own item; the wood stands for any other item.
    t.SelectItemId = axe->itemInfo->itemId;

    struct Case {
        int step;
        bool woodAssigned;
    };
    // Not even at the quick-slot step: the next step takes the tutorial's item in hand from its
    // slot, and any other item would leave it nothing to point at.
    for (Case c : {Case{TutorialManager::AxeToFastSlot, false}, Case{TutorialManager::CraftAxe, false}}) {
        SCOPED_TRACE(c.step);
        t.TutorialStep = c.step;
        // Written straight into the list, because assigning the wood through the row is just what
        // the tutorial refuses. Both bars must then be redrawn by hand.
        player().fastItems = {idOf(wood), 0, 0, 0, 0, 0};
        inventory.UpdateFastPanel();
        // Reset for each case, because the events are counted in the fixture and would otherwise
        // add up.
        nextSteps = 0;
        assign(wood, 3);
        EXPECT_EQ(player().fastItems[0], idOf(wood)) << "a refused stack keeps its old slot";
        EXPECT_EQ(player().fastItems[3], c.woodAssigned ? idOf(wood) : 0);
        EXPECT_EQ(nextSteps, c.woodAssigned ? 1 : 0);
    }
    // The step is still CraftAxe from the last case above, so the axe is accepted although this is
    // not the quick-slot step.
    assign(axe, 1); // the tutorial's own item goes on at any step
    EXPECT_EQ(player().fastItems[1], idOf(axe));
    EXPECT_EQ(nextSteps, 1);

    // Puts both stacks in the HUD, so that the same step can be tried with the right item and with
    // the wrong one.
    player().fastItems = {idOf(axe), idOf(wood), 0, 0, 0, 0};
    inventory.UpdateFastPanel();
    ASSERT_TRUE(ui.click(hudCell(0)));
    EXPECT_FALSE(axe->isEquipped) << "not at the use step";
    t.TutorialStep = TutorialManager::UseAxeFromFastSlot;
    ASSERT_TRUE(ui.click(hudCell(1)));
    EXPECT_EQ(tutorial.steps, 0) << "not the tutorial's item";
    // Both conditions now hold, the use step and the tutorial's item, so the tap equips the axe
    // and asks for the next step once.
    ASSERT_TRUE(ui.click(hudCell(0)));
    EXPECT_TRUE(axe->isEquipped);
    EXPECT_EQ(tutorial.steps, 1);
}

TEST_F(QuickSlots, ToolAndWeaponPickTakeTheFirstMatchInSlotOrder) {
    PlayerItemsTemplate* wood = add("Wood", 3);
    PlayerItemsTemplate* axe1 = add("StoneAxe");
    PlayerItemsTemplate* axe2 = add("IronAxe");
    // The wood comes first and has to be passed over; the stone axe in slot 3 then comes before
    // the iron axe in slot 5.
    player().fastItems = {idOf(wood), 0, 0, idOf(axe1), 0, idOf(axe2)};
    hud->Load();
    // Neither wood nor axes count as a weapon here, so nothing is equipped and the call returns
    // false.
    EXPECT_FALSE(hud->FindAndUseWeapon());
    EXPECT_TRUE(hud->FindAndUseTool(WeaponType::Axe));
    EXPECT_TRUE(axe1->isEquipped);
    EXPECT_FALSE(axe2->isEquipped);
    EXPECT_FALSE(hud->FindAndUseTool(WeaponType::Pick));
    // Looked up by item template id, unlike fastItems, which holds the ids of stacks. The result
    // is the icon of the slot that shows the item, or null for an id in no slot.
    EXPECT_EQ(hud->GetItemTransformById(axe2->itemInfo->itemId),
              ui.find(hudCell(5) + "/Icon")->getComponent<engine::UiImage>());
    EXPECT_EQ(hud->GetItemTransformById(12345), nullptr);

    PlayerItemsTemplate* sword = add("WoodSword");
    // Editing the list directly doesn't update the bar, hence the Load before the weapon is
    // searched for.
    player().fastItems[4] = idOf(sword);
    hud->Load();
    EXPECT_TRUE(hud->FindAndUseWeapon());
    EXPECT_TRUE(sword->isEquipped);
}
