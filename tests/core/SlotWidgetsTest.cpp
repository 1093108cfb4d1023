/*
 * Tests the item cell and the grid that creates it, both taken from the ui/slot_grid layout. The
 * grid copies cells as the item count grows, hides the surplus when it shrinks and keeps them for
 * reuse; a cell switches between a count badge and a durability bar. The cell tests ask the grid
 * for one cell through cell() and then call its setters directly.
 */
#include "core/FillScrollBox.h"
#include "core/SlotTemplate.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;

namespace {

class SlotWidgets : public ::testing::Test {
protected:
    // Component types are registered before the layout is loaded. The ASSERTs return early on a
    // null pointer, and a fatal failure in SetUp makes the test framework skip the test body, so
    // the tests can use root and box unchecked.
    void SetUp() override {
        RegisterGameComponents();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        root = engine::UiLayout::load(h.engine(), "ui/slot_grid");
        ASSERT_NE(root, nullptr);
        box = root->getComponentInChildren<FillScrollBox>();
        ASSERT_NE(box, nullptr);
        h.step();
    }
    // A cell to draw into: the first copy the grid made.
    SlotTemplate* cell() {
        box->itemCountAll = 1;
        box->FillItems(0);
        return box->childObject.front()->getComponent<SlotTemplate>();
    }
    // A missing part counts as not shown, so a false result does not prove that the part exists.
    // Only the object's own flag is read, not those of its parents.
    static bool shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
    std::vector<std::string> activeCells() const {
        std::vector<std::string> names;
        for (auto& c : box->childObject)
            if (c && c->activeSelf()) names.push_back(c->name());
        return names;
    }

    engine::testing::Harness h;
    GameObject* root = nullptr;
    FillScrollBox* box = nullptr;
};

} // namespace

TEST_F(SlotWidgets, DurabilityBarFillAndColourRamp) {
    SlotTemplate* s = cell();
    struct Case {
        float current, maximum;
        bool barShown;
        float value;
        glm::vec4 colour;
    };
    const glm::vec4 red{1, 0, 0, 1}, yellow{1, 0.894f, 0, 1}, green{0.835f, 1, 0, 1};
    // The ramp runs from red to yellow up to half and from yellow to green above it: 0.3 is 0.3 /
    // 0.5 = 0.6 of the first part, 0.75 is (0.75 - 0.5) / 0.5 = 0.5 of the second. The value has a
    // floor of 0.04 and the colour follows it, so 1 of 100 gives 0.04 / 0.5 = 0.08. A maximum of 0
    // hides the bar.
    for (Case c : {Case{30, 100, true, 0.3f, red + (yellow - red) * 0.6f},
                   Case{75, 100, true, 0.75f, yellow + (green - yellow) * 0.5f},
                   Case{100, 100, true, 1.0f, green}, Case{1, 100, true, 0.04f, red + (yellow - red) * 0.08f},
                   Case{0, 0, false, 0.04f, red + (yellow - red) * 0.08f}}) {
        // The count is set first, so the imgCount check shows that SetDurability takes the badge
        // away.
        s->SetCount(5);
        s->SetDurability(c.current, c.maximum);
        EXPECT_EQ(shown(s->sliderDurability.get()), c.barShown) << c.current << "/" << c.maximum;
        EXPECT_FALSE(shown(s->imgCount.get()));
        EXPECT_FLOAT_EQ(s->sliderDurability->value(), c.value);
        const glm::vec4 got = s->sliderDurabilityFill->colour();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], c.colour[i], 1e-5f) << c.current << " channel " << i;
    }
}

TEST_F(SlotWidgets, CountReplacesTheBarAndHideIconEmptiesTheCell) {
    SlotTemplate* s = cell();
    s->SetDurability(50, 100);
    s->SetCount(12);
    EXPECT_FALSE(shown(s->sliderDurability.get()));
    EXPECT_TRUE(shown(s->imgCount.get()));
    EXPECT_EQ(s->textCount->text(), "12");

    s->SetSprite(engine::Sprite::fromImage("axe", nullptr));
    s->SetIsEqiped(true);
    EXPECT_TRUE(shown(s->imgIcon.get()));
    EXPECT_TRUE(s->IsEqiped->activeSelf());
    s->HideIcon();
    EXPECT_FALSE(shown(s->imgIcon.get()));
    EXPECT_EQ(s->imgIcon->sprite(), nullptr);
    EXPECT_FALSE(shown(s->imgCount.get()));
    EXPECT_FALSE(shown(s->sliderDurability.get()));
    EXPECT_FALSE(s->IsEqiped->activeSelf());

    s->SetIncognito(true);
    EXPECT_EQ(s->imgIcon->colour(), glm::vec4(0, 0, 0, 0.5f));
    s->SetIconEnable(false);
    EXPECT_EQ(s->imgIcon->colour(), SlotTemplate::kIconDisabled);
    // The colour setters do not combine: this one writes plain white although the icon was
    // disabled just before.
    s->SetIncognito(false);
    EXPECT_EQ(s->imgIcon->colour(), glm::vec4(1));
}

TEST_F(SlotWidgets, CellsOwnToggleRunsItsHandlersAndAbsentPartsAreSkipped) {
    SlotTemplate* s = cell();
    int changes = 0;
    s->gameObject().getComponent<engine::Toggle>()->onValueChanged.addListener([&](bool) { ++changes; });
    s->SetToogleIsOn(true);
    EXPECT_EQ(changes, 1);
    s->SetToogleInteractable(false);
    EXPECT_FALSE(s->gameObject().getComponent<engine::Toggle>()->interactable());

    // None of the cell's parts exist here, so the setters must skip null references; Hide needs
    // only the object itself.
    GameObject* bare = h->createObject("Bare");
    auto* empty = bare->addComponent<SlotTemplate>();
    empty->SetCount(3);
    empty->SetDurability(1, 2);
    empty->SetSprite(nullptr);
    empty->SetBtnInteractable(false);
    empty->SetToogleIsOn(true);
    empty->HideIcon();
    empty->Hide();
    EXPECT_FALSE(bare->activeSelf());
}

TEST_F(SlotWidgets, GridMakesCellsOnDemandAndReusesThem) {
    auto* content = box->panelContentRectTransform.get();
    box->itemCountAll = 6;
    box->FillItems(0);
    // 3 columns of 160 with 20 spacing: one row more than the full rows need.
    EXPECT_FLOAT_EQ(content->sizeDelta().x, 160 * 3 + 20 * 4);
    // Six items fill 6 / 3 = 2 rows and the extra one makes 3, so the height is 180 * 3 = 540.
    EXPECT_FLOAT_EQ(content->sizeDelta().y, (160 + 20) * 3);
    EXPECT_EQ(activeCells(), (std::vector<std::string>{"Item_0_0", "Item_0_1", "Item_0_2", "Item_1_0",
                                                       "Item_1_1", "Item_1_2"}));

    box->itemCountAll = 4;
    box->FillItems(0);
    EXPECT_EQ(box->childObject.size(), 6u);
    EXPECT_EQ(activeCells().size(), 4u);
    EXPECT_FALSE(box->childObject[4]->activeSelf());
    EXPECT_FALSE(box->childObject[5]->activeSelf());

    // Growing from 4 to 8 shows the two hidden cells again and adds two; index 6 is row 6 / 3 = 2,
    // column 0, hence Item_2_0.
    box->itemCountAll = 8;
    box->FillItems(0);
    EXPECT_EQ(box->childObject.size(), 8u);
    EXPECT_EQ(activeCells().size(), 8u);
    EXPECT_EQ(box->childObject[6]->name(), "Item_2_0");
    EXPECT_EQ(box->childObject[7]->name(), "Item_2_1");
    EXPECT_EQ(box->itemCountLoad, 8);
    // Copies carry their own cell parts, not the template's.
    auto* copy = box->childObject[7]->getComponent<SlotTemplate>();
    ASSERT_NE(copy->imgIcon.get(), nullptr);
    EXPECT_EQ(&copy->imgIcon->gameObject().transform().parent()->gameObject(), box->childObject[7].get());
}

TEST_F(SlotWidgets, GridWithoutFixedColumnsRefusesToFill) {
    box->panelContentRectTransform->gameObject().getComponent<engine::GridLayoutGroup>()->constraint =
        engine::GridLayoutGroup::Constraint::Flexible;
    box->FillItems(0);
    EXPECT_TRUE(box->childObject.empty());
}
