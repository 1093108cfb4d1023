/*
 * Builds small interface trees in a test engine and checks the rectangles, scale factors, log
 * messages and handler calls that come out. The geometry tests share one path: a canvas on a
 * screen of known size, rectangles hung under it, a layout pass, then bounds read in screen pixels
 * with y growing upward. The layout-file tests pass XML text to the loader and look at both the
 * returned tree and the log. Changes to placement are followed by a layout pass or a stepped frame
 * before bounds are read.
 */
#include "engine/ui/UiLayout.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

using namespace engine;

namespace {

// Points the harness at the test data directory, for tests that load a layout by name instead of
// from a string in the code.
engine::testing::Harness::Options testAssets() {
    engine::testing::Harness::Options o;
    o.assetDir = TESSARINE_TEST_DATA;
    return o;
}

// A constant-scale canvas filling an 800x600 screen.
GameObject* makeCanvas(Engine& e, const char* name = "C") {
    // The expected pixel positions in the geometry tests are worked out from this size, so
    // changing it shifts them.
    UiSystem::of(e).setScreenSize({800, 600});
    GameObject* c = e.createObject(name);
    c->addComponent<RectTransform>();
    c->addComponent<Canvas>();
    return c;
}

// Leaves anchors, pivot and offset at their defaults, which centre the rectangle on its parent.
// With the two anchors at one point the size delta is the size itself; once a caller spreads the
// anchors it is added to the span between them.
RectTransform* makeRect(Engine& e, GameObject* parent, const char* name, glm::vec2 size) {
    GameObject* o = e.createObject(name, &parent->transform());
    auto* rt = o->addComponent<RectTransform>();
    rt->setSizeDelta(size);
    return rt;
}

// The stretched case shows the sum: anchors (0,0)-(1,1) span the parent's 400x200, the delta
// (-20,-40) leaves 380x160, and centring that puts its corner at (210,220). In the top-right case
// the anchor is (600,400), the offset moves the pivot to (590,390), and a pivot of (1,1) puts the
// lower corner 100x50 below and left, at (490,340).
TEST(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, pos, size;
        glm::vec2 expectMin, expectSize; // screen pixels
    };
    // Parent: 400x200 centred on the 800x600 screen, so it spans (200,200)-(600,400).
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275}, {100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {210, 220}, {100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {490, 340}, {100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {210, 220}, {380, 160}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {200, 365}, {400, 30}},
    };
    engine::testing::Harness h;
    GameObject* canvas = makeCanvas(h.engine());
    RectTransform* parent = makeRect(h.engine(), canvas, "P", {400, 200});
    for (const Case& c : cases) {
        RectTransform* rt = makeRect(h.engine(), &parent->gameObject(), "R", c.size);
        rt->setAnchors(c.anchorMin, c.anchorMax);
        rt->setPivot(c.pivot);
        rt->setAnchoredPosition(c.pos);
        UiSystem::of(h.engine()).updateLayout();
        const UiRect b = rt->screenBounds();
        EXPECT_NEAR(b.min.x, c.expectMin.x, 1e-3f);
        EXPECT_NEAR(b.min.y, c.expectMin.y, 1e-3f);
        EXPECT_NEAR(b.size.x, c.expectSize.x, 1e-3f);
        EXPECT_NEAR(b.size.y, c.expectSize.y, 1e-3f);
        EXPECT_EQ(rt->anchoredPosition(), c.pos) << "the layout pass keeps the offset";
        // Removed at once, so each case is laid out with its rectangle as the parent's only child.
        h->destroyImmediate(&rt->gameObject());
    }
}

// Goes both ways: the anchored offset gives the world position, and a world position set by hand
// is turned back into an offset.
TEST(RectTransformTest, TransformMovesAndParentResizesAreFollowed) {
    engine::testing::Harness h;
    GameObject* canvas = makeCanvas(h.engine());
    RectTransform* parent = makeRect(h.engine(), canvas, "P", {400, 200});
    RectTransform* rt = makeRect(h.engine(), &parent->gameObject(), "R", {10, 10});
    rt->setAnchors({1, 1}, {1, 1});
    UiSystem& ui = UiSystem::of(h.engine());
    ui.updateLayout();
    EXPECT_EQ(rt->screenCenter(), glm::vec2(600, 400));
    EXPECT_EQ(glm::vec2(rt->transform().position()), glm::vec2(600, 400))
        << "world positions are screen pixels";
    // The parent stays centred on (400,300), so its top-right corner moves from (600,400) to
    // (400+100, 300+50) = (500,350).
    parent->setSizeDelta({200, 100});
    ui.updateLayout();
    EXPECT_EQ(rt->screenCenter(), glm::vec2(500, 350)) << "stays on the parent's corner";
    // The anchor is still at (500,350), so the layout pass must store the offset (100-500,
    // 100-350) = (-400,-250) instead of moving the rectangle back to its corner.
    rt->transform().setPosition({100, 100, 0});
    ui.updateLayout();
    EXPECT_EQ(rt->screenCenter(), glm::vec2(100, 100));
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(-400, -250));
}

TEST(CanvasTest, ReferenceResolutionScalesByWidthHeightOrBlend) {
    struct Case {
        glm::vec2 screen;
        float match, expect;
    };
    // Match 0 takes the width ratio and 1 the height ratio. For 1920x720 these are 1.5 and 1; the
    // blend between them is geometric, so a half match gives the square root of 1.5, about 1.225,
    // and not the mean 1.25.
    const Case cases[] = {
        {{1280, 720}, 0, 1},
        {{2560, 1440}, 0.5f, 2},
        {{1920, 720}, 0, 1.5f},
        {{1920, 720}, 1, 1},
        {{1920, 720}, 0.5f, std::sqrt(1.5f)},
    };
    engine::testing::Harness h;
    GameObject* o = h->createObject("C");
    auto* c = o->addComponent<Canvas>();
    c->setScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    c->setReferenceResolution({1280, 720});
    for (const Case& k : cases) {
        c->setMatchWidthOrHeight(k.match);
        // The screen size is passed in, so no layout pass or system screen size is involved.
        EXPECT_NEAR(c->scaleFactorFor(k.screen), k.expect, 1e-5f)
            << k.screen.x << "x" << k.screen.y << " match " << k.match;
    }
}

// The box starts with no height and must grow to what its children ask for, while its width of 300
// stays fixed and is shared out to them less the padding.
TEST(LayoutGroupTest, VerticalGroupStacksChildrenAndFitterSizesTheContent) {
    engine::testing::Harness h;
    GameObject* canvas = makeCanvas(h.engine());
    RectTransform* box = makeRect(h.engine(), canvas, "Box", {300, 0});
    auto* g = box->gameObject().addComponent<VerticalLayoutGroup>();
    // The two tens are the left and right padding and the fives the top and bottom: children are
    // 300-10-10 = 280 wide and start 5 below the box's top edge.
    g->padding = {10, 10, 5, 5};
    g->spacing = 4;
    g->childControlWidth = true;
    g->childControlHeight = true;
    // With expansion off, the children keep their preferred heights and are not stretched over
    // spare room.
    g->childForceExpandHeight = false;
    box->gameObject().addComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    const float heights[] = {20, 30, 40};
    std::vector<RectTransform*> kids;
    for (float ht : heights) {
        RectTransform* k = makeRect(h.engine(), &box->gameObject(), "K", {0, 0});
        k->gameObject().addComponent<LayoutElement>()->preferredSize.y = ht;
        kids.push_back(k);
    }
    // Were this child counted, it would add its own height and one more spacing of 4 to the total
    // of 108 checked below.
    GameObject* skipped = &makeRect(h.engine(), &box->gameObject(), "Off", {50, 50})->gameObject();
    skipped->setActive(false);
    // A single pass has to do both jobs: size the box from its children and place them against its
    // new edges.
    UiSystem::of(h.engine()).updateLayout();
    EXPECT_FLOAT_EQ(box->rect().size.y, 5 + 20 + 4 + 30 + 4 + 40 + 5) << "inactive children take no room";
    const UiRect top = kids[0]->screenBounds(), mid = kids[1]->screenBounds();
    const UiRect boxB = box->screenBounds();
    EXPECT_FLOAT_EQ(top.max().y, boxB.max().y - 5);
    EXPECT_FLOAT_EQ(mid.max().y, top.min.y - 4);
    EXPECT_FLOAT_EQ(top.min.x, boxB.min.x + 10);
    EXPECT_FLOAT_EQ(top.size.x, 280);
}

// Columns are 60+5 = 65 apart and rows 40+10 = 50 apart, counted from the top left. Cell 4 is in
// row 1, column 1, so it sits at (65,50).
TEST(LayoutGroupTest, GridFillsRowsOfFixedColumns) {
    engine::testing::Harness h;
    GameObject* canvas = makeCanvas(h.engine());
    RectTransform* grid = makeRect(h.engine(), canvas, "Grid", {400, 400});
    auto* g = grid->gameObject().addComponent<GridLayoutGroup>();
    g->cellSize = {60, 40};
    g->spacing = {5, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Six cells would fit across 400 (6*60 + 5*5 = 385), so the break after the third comes from
    // this limit and not from the width.
    g->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(makeRect(h.engine(), &grid->gameObject(), "Cell", {1, 1}));
    UiSystem::of(h.engine()).updateLayout();
    const UiRect area = grid->screenBounds();
    struct Expect {
        int index;
        float dx, dy; // from the grid's top-left corner to the cell's top-left
    };
    for (const Expect& e : {Expect{0, 0, 0}, Expect{2, 130, 0}, Expect{3, 0, 50}, Expect{4, 65, 50}}) {
        const UiRect b = cells[std::size_t(e.index)]->screenBounds();
        EXPECT_FLOAT_EQ(b.min.x - area.min.x, e.dx) << e.index;
        EXPECT_FLOAT_EQ(area.max().y - b.max().y, e.dy) << e.index;
        EXPECT_EQ(b.size, glm::vec2(60, 40));
    }
    // Axis 1 is the vertical one. Five cells in three columns need two rows, hence 90, whatever
    // the grid's own height of 400.
    EXPECT_FLOAT_EQ(g->preferredSize(*grid, 1), 40 + 10 + 40);
}

// ---------------------------------------------------------------------------------------------

TEST(UiLayoutFileTest, BrokenFilesGiveNoTreeAndSayWhy) {
    struct Case {
        const char* name;
        std::string xml;
        const char* logged;
        bool foundByCheck = true; ///< the quick check reads no deeper than the document
    };
    // Well-formed and with a single root object, so nesting is the only thing wrong with it. The
    // quick check therefore passes it and the loader has to refuse it.
    std::string deep = "<Layout>";
    for (int i = 0; i < 70; ++i)
        deep += "<Object>";
    for (int i = 0; i < 70; ++i)
        deep += "</Object>";
    deep += "</Layout>";
    const Case cases[] = {
        {"not XML", "<Layout><Object", "ui layout"},
        {"no root object", "<Layout/>", "exactly one <Object>"},
        {"two root objects", "<Layout><Object/><Object/></Layout>", "exactly one <Object>"},
        {"wrong top element", "<Screen><Object/></Screen>", "exactly one <Object>"},
        {"too deep", deep, "deeper than", false},
        // What a forgiving parser would read up to where it breaks: a layout must be well-formed.
        {"a second top element", "<Layout><Object/></Layout><Layout/>", "ui layout"},
        {"an undeclared entity", "<Layout><Object name=\"&nbsp;\"/></Layout>", "ui layout"},
        {"a bare ampersand", "<Layout><Object name=\"a & b\"/></Layout>", "ui layout"},
        {"a duplicate attribute", "<Layout><Object name=\"a\" name=\"b\"/></Layout>", "ui layout"},
        {"bytes that are not UTF-8", "<Layout><Object name=\"\xff\"/></Layout>", "ui layout"},
        {"a document type", "<!DOCTYPE Layout><Layout><Object/></Layout>", "ui layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        LogCapture log;
        const std::size_t before = h->objectCount();
        // The check returns a message, and an empty one means it found nothing wrong.
        EXPECT_EQ(UiLayout::check(c.xml).empty(), !c.foundByCheck);
        EXPECT_EQ(UiLayout::loadFromString(h.engine(), c.xml), nullptr);
        EXPECT_TRUE(log.contains(LogLevel::Error, c.logged));
        // Objects are counted after a full frame, so a removal put off until the frame runs is not
        // mistaken for a leftover.
        h.step();
        EXPECT_EQ(h->objectCount(), before) << "nothing half-built is left";
    }
}

// Each case carries two mistakes, the component's own and the object's size. Both must be reported
// and the object must still be built, so one bad value does not stop the rest of the file from
// being read.
TEST(UiLayoutFileTest, BadValuesWarnAndKeepDefaults) {
    struct Case {
        const char* component;
        const char* logged;
    };
    const Case cases[] = {
        {R"(<Text fontSize="big"/>)", "fontSize=\"big\" is not a whole number"},
        {R"(<Image colour="#12"/>)", "is not a colour"},
        {R"(<Image type="Tiled"/>)", "type=\"Tiled\" is not one of"},
        {R"(<Button onClick="Nobody"/>)", "no handler \"Nobody\""},
        {R"(<Toggle graphic="Missing/Child"/>)", "\"Missing/Child\" finds no object"},
        {R"(<Sparkles/>)", "unknown component <Sparkles>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        engine::testing::Harness h;
        LogCapture log;
        GameObject* o = UiLayout::loadFromString(
            h.engine(),
            fmt::format("<Layout><Object name=\"X\" size=\"1 x\">{}</Object></Layout>", c.component));
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.logged)) << c.logged;
        EXPECT_TRUE(log.contains(LogLevel::Warning, "size=\"1 x\" is not two numbers"));
        EXPECT_EQ(o->getComponent<RectTransform>()->sizeDelta(), glm::vec2(100, 100));
        // Only the first case has a Text; there the unreadable font size must leave the default of
        // 14.
        if (Text* t = o->getComponent<Text>()) {
            EXPECT_EQ(t->fontSize(), 14);
        }
    }
}

TEST(UiLayoutFileTest, CopiesOfLayoutObjectsComeWithTheirHandlers) {
    engine::testing::Harness h;
    int clicks = 0;
    auto b = std::make_shared<UiBindings>();
    // The handler holds a reference to the counter, so the counter has to outlive the bindings and
    // the loaded tree.
    b->on("Hit", [&] { ++clicks; });
    GameObject* root = UiLayout::loadFromString(h.engine(), R"(
        <Layout><Object name="Root"><Canvas/>
          <Object name="Cell" size="50 50" active="false"><Image/><Button onClick="Hit"/>
            <Object name="Label"><Text text="x"/></Object></Object>
        </Object></Layout>)",
                                                b);
    ASSERT_NE(root, nullptr);
    GameObject* cell =
        root->transform().find("Cell") ? &root->transform().find("Cell")->gameObject() : nullptr;
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->activeSelf());
    GameObject* copy = UiLayout::instantiate(*cell, &root->transform());
    ASSERT_NE(copy, nullptr);
    // The source cell is inactive in the layout, as a template would be, so the copy is switched
    // on before use.
    copy->setActive(true);
    ASSERT_NE(copy->transform().find("Label"), nullptr);
    // Only the copy is pressed, so a count of one shows that its button was connected to the named
    // handler too.
    copy->getComponent<Button>()->press();
    EXPECT_EQ(clicks, 1);
    GameObject* plain = h->createObject("Plain");
    EXPECT_EQ(UiLayout::instantiate(*plain, nullptr), nullptr) << "only layout objects can be copied";
}

TEST(RecyclingListTest, LongListsReuseAFewCells) {
    engine::testing::Harness h(testAssets());
    UiSystem::of(h.engine()).setScreenSize({800, 600});
    int clicked = -1;
    auto b = std::make_shared<UiBindings>();
    // Gives the name a handler that does nothing; the binder below clears a cell's listeners and
    // adds one for its item.
    b->on("Cell", [] {});
    GameObject* root = UiLayout::load(h.engine(), "ui/long_list", b);
    ASSERT_NE(root, nullptr);
    auto* list = root->transform().find("List")->gameObject().getComponent<RecyclingList>();
    ASSERT_NE(list, nullptr);
    int binds = 0;
    list->setBinder([&](GameObject& cell, int index) {
        ++binds;
        cell.transform().find("Label")->gameObject().getComponent<Text>()->setText(
            fmt::format("Item {}", index));
        Button* button = cell.getComponent<Button>();
        // A cell is bound again whenever it takes another item. Without this, listeners for
        // earlier items would pile up and one tap would report several indices.
        button->onClick.removeAllListeners();
        // The index is captured by value because it ends with this call, while the result variable
        // lives as long as the test.
        button->onClick.addListener([&clicked, index] { clicked = index; });
    });
    h.step();
    list->setItemCount(1000);
    h.step();
    // 200 high view over 50 high cells: four rows in view and one partly in.
    EXPECT_LE(list->cellObjectCount(), 5);
    ASSERT_NE(list->cellFor(0), nullptr);
    EXPECT_EQ(list->cellFor(0)->transform().find("Label")->gameObject().getComponent<Text>()->text(),
              "Item 0");

    // Flick far down; cells follow without new objects.
    ScrollRect* scroll = list->gameObject().getComponent<ScrollRect>();
    // Zero is the bottom end of the list, which brings item 999 into view.
    scroll->setVerticalNormalizedPosition(0);
    h.step();
    EXPECT_LE(list->cellObjectCount(), 5);
    GameObject* last = list->cellFor(999);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->transform().find("Label")->gameObject().getComponent<Text>()->text(), "Item 999");
    EXPECT_EQ(list->cellFor(0), nullptr);
    // A tap on a recycled cell reaches the item it shows now.
    UiSystem::of(h.engine()).updateLayout();
    const glm::vec2 p = last->getComponent<RectTransform>()->screenCenter();
    // Down and up with the same pointer id at the same point make a tap.
    UiSystem::of(h.engine()).pointerDown(1, p);
    UiSystem::of(h.engine()).pointerUp(1, p);
    EXPECT_EQ(clicked, 999);
    const int bindsBefore = binds;
    h.step();
    EXPECT_EQ(binds, bindsBefore) << "a still list binds nothing";
}

} // namespace
