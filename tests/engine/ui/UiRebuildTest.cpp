// The interface lays out and builds geometry again only where something changed, and what it
// shows is always what a full rebuild would show.
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Lists from two engines draw with two font atlases: their textures are not compared then.
void expectSameLists(const UiDrawList& got, const UiDrawList& want, bool oneEngine = true) {
    EXPECT_EQ(got.screenSize, want.screenSize);
    ASSERT_EQ(got.vertices.size(), want.vertices.size());
    for (std::size_t i = 0; i < got.vertices.size(); ++i) {
        EXPECT_EQ(got.vertices[i].position, want.vertices[i].position) << "vertex " << i;
        EXPECT_EQ(got.vertices[i].uv, want.vertices[i].uv) << "vertex " << i;
        EXPECT_EQ(got.vertices[i].colour, want.vertices[i].colour) << "vertex " << i;
    }
    EXPECT_EQ(got.indices, want.indices);
    ASSERT_EQ(got.commands.size(), want.commands.size());
    for (std::size_t i = 0; i < got.commands.size(); ++i) {
        if (oneEngine) {
            EXPECT_EQ(got.commands[i].texture.image, want.commands[i].texture.image) << "command " << i;
            EXPECT_EQ(got.commands[i].texture.version, want.commands[i].texture.version) << "command " << i;
        }
        EXPECT_EQ(got.commands[i].firstIndex, want.commands[i].firstIndex) << "command " << i;
        EXPECT_EQ(got.commands[i].indexCount, want.commands[i].indexCount) << "command " << i;
        EXPECT_EQ(got.commands[i].clip, want.commands[i].clip) << "command " << i;
    }
}

// Two canvases: a list of three labelled items in a column plus a free badge, and a second
// canvas with one labelled image drawn above it.
class UiRebuildTest : public ::testing::Test {
public: // the table of changes below reaches in
    void SetUp() override {
        ui.setScreenSize({800, 600});
        GameObject* a = canvas("A", 0);
        GameObject* panel = h->createObject("Panel", &a->transform());
        auto* prt = panel->addComponent<RectTransform>();
        prt->setAnchors({0, 0}, {1, 1});
        prt->setSizeDelta({0, 0});
        group = panel->addComponent<VerticalLayoutGroup>();
        group->childForceExpandWidth = group->childForceExpandHeight = false;
        fade = panel->addComponent<CanvasGroup>();
        for (int i = 0; i < 3; ++i) {
            items.push_back(image(panel, {160, 40}));
            labels.push_back(label(&items.back()->gameObject(), "item " + std::to_string(i)));
        }
        badge = image(a, {30, 30});
        badge->gameObject().getComponent<RectTransform>()->setAnchoredPosition({300, 200});

        GameObject* b = canvas("B", 1);
        otherLabel = label(&image(b, {200, 50})->gameObject(), "other");
    }
    GameObject* canvas(const char* name, int order) {
        GameObject* o = h->createObject(name);
        o->addComponent<RectTransform>();
        o->addComponent<Canvas>()->setSortOrder(order);
        canvases.push_back(o->getComponent<Canvas>());
        return o;
    }
    UiImage* image(GameObject* parent, glm::vec2 size) {
        GameObject* o = h->createObject("Image", &parent->transform());
        o->addComponent<RectTransform>()->setSizeDelta(size);
        return o->addComponent<UiImage>();
    }
    Text* label(GameObject* parent, std::string text) {
        GameObject* o = h->createObject("Label", &parent->transform());
        auto* rt = o->addComponent<RectTransform>();
        rt->setAnchors({0, 0}, {1, 1});
        rt->setSizeDelta({0, 0});
        auto* t = o->addComponent<Text>();
        t->setText(std::move(text));
        t->setAlignment(TextAnchor::MiddleCenter);
        return t;
    }
    // Runs frames until one lays out nothing (at most a few), as a still screen does.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            const auto before = work();
            h.step();
            if (work() == before) return;
        }
        FAIL() << "the interface did not come to rest";
    }
    std::vector<std::uint64_t> work() const {
        std::vector<std::uint64_t> w;
        for (const Canvas* c : canvases) {
            w.push_back(ui.work(*c).layouts);
            w.push_back(ui.work(*c).meshes);
        }
        return w;
    }
    void expectShowsWhatAFullRebuildShows() {
        UiDrawList fresh;
        ui.buildDrawList(fresh);
        expectSameLists(ui.drawList(), fresh);
    }

    engine::testing::Harness h;
    UiSystem& ui = UiSystem::of(h.engine());
    std::vector<Canvas*> canvases;
    VerticalLayoutGroup* group = nullptr;
    CanvasGroup* fade = nullptr;
    std::vector<UiImage*> items;
    std::vector<Text*> labels;
    UiImage* badge = nullptr;
    Text* otherLabel = nullptr;
};

TEST_F(UiRebuildTest, aStillFrameLaysOutAndBuildsNothing) {
    h.step();
    EXPECT_EQ(ui.work(*canvases[0]).meshes, 7u) << "first frame builds every graphic of the list canvas";
    EXPECT_EQ(ui.work(*canvases[1]).meshes, 2u);
    settle();
    const auto before = work();
    const UiDrawList shown = ui.drawList();
    for (int i = 0; i < 5; ++i)
        h.step();
    EXPECT_EQ(work(), before);
    expectSameLists(ui.drawList(), shown);
    expectShowsWhatAFullRebuildShows();
}

// One change in the list canvas: the other canvas is neither laid out nor drawn again, only
// the graphics the change reaches build their geometry again, the screen matches a full
// rebuild, and the frame after rests again.
TEST_F(UiRebuildTest, aChangeRebuildsOnlyWhatItReaches) {
    struct Case {
        const char* name;
        std::function<void(UiRebuildTest&)> change;
        std::uint64_t meshes;
    };
    const Case cases[] = {
        {"label colour",
         [](UiRebuildTest& t) {
             t.labels[0]->setColour({1, 0, 0, 1});
         },
         1},
        {"label text", [](UiRebuildTest& t) { t.labels[1]->setText("changed"); }, 1},
        {"same text again", [](UiRebuildTest& t) { t.labels[1]->setText("changed"); }, 0},
        {"image sprite-less fill",
         [](UiRebuildTest& t) {
             t.items[2]->setType(UiImage::Type::Filled);
             t.items[2]->setFillAmount(0.5f);
         },
         1},
        {"badge moved by its transform",
         [](UiRebuildTest& t) {
             t.badge->transform().setLocalPosition({10, 20, 0});
         },
         1},
        {"badge resized",
         [](UiRebuildTest& t) {
             t.badge->rectTransform()->setSizeDelta({60, 10});
         },
         1},
        {"badge switched off", [](UiRebuildTest& t) { t.badge->setEnabled(false); }, 0},
        {"column spacing (a public field)", [](UiRebuildTest& t) { t.group->spacing = 12; }, 4},
        {"column padding",
         [](UiRebuildTest& t) {
             t.group->padding = {5, 0, 5, 0};
         },
         6},
        {"first item hidden", [](UiRebuildTest& t) { t.items[0]->gameObject().setActive(false); }, 4},
        {"items reordered", [](UiRebuildTest& t) { t.items[2]->transform().setAsFirstSibling(); }, 4},
        {"label replaced by a new one in the same frame",
         [](UiRebuildTest& t) {
             GameObject* item = &t.items[1]->gameObject();
             t.h->destroyImmediate(&t.labels[1]->gameObject());
             t.labels[1] = t.label(item, "fresh");
         },
         1},
        {"list faded (the hidden item aside)", [](UiRebuildTest& t) { t.fade->setAlpha(0.5f); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settle();
        const UiSystem::Work listBefore = ui.work(*canvases[0]), otherBefore = ui.work(*canvases[1]);
        c.change(*this);
        h.step();
        EXPECT_EQ(ui.work(*canvases[1]).layouts, otherBefore.layouts);
        EXPECT_EQ(ui.work(*canvases[1]).meshes, otherBefore.meshes);
        EXPECT_EQ(ui.work(*canvases[0]).meshes - listBefore.meshes, c.meshes);
        expectShowsWhatAFullRebuildShows();
        settle();
        expectShowsWhatAFullRebuildShows();
    }
}

// A fading group (a row of the item feed, say) changes what is drawn each frame but places
// nothing: no layout pass runs, and a change of placement after the fade is still laid out.
TEST_F(UiRebuildTest, aFadeRedrawsWithoutLayingOut) {
    settle();
    const std::uint64_t layouts = ui.work(*canvases[0]).layouts;
    for (float alpha = 0.9f; alpha > 0; alpha -= 0.2f) {
        SCOPED_TRACE(alpha);
        const std::uint64_t meshes = ui.work(*canvases[0]).meshes;
        fade->setAlpha(alpha);
        h.step();
        EXPECT_EQ(ui.work(*canvases[0]).layouts, layouts);
        EXPECT_EQ(ui.work(*canvases[0]).meshes - meshes, 6u) << "the three items and their labels";
        expectShowsWhatAFullRebuildShows();
    }
    group->spacing = 12;
    h.step();
    EXPECT_GT(ui.work(*canvases[0]).layouts, layouts);
    expectShowsWhatAFullRebuildShows();
}

TEST_F(UiRebuildTest, aNewScreenSizeOrCanvasOrderRebuildsWhatItMoves) {
    settle();
    ui.setScreenSize({1024, 768});
    h.step();
    EXPECT_EQ(ui.work(*canvases[1]).meshes, 4u) << "both graphics of the other canvas moved";
    expectShowsWhatAFullRebuildShows();
    settle();

    // Drawing order changes with no geometry built again.
    const auto before = work();
    canvases[1]->setSortOrder(-1);
    h.step();
    EXPECT_EQ(ui.work(*canvases[0]).meshes, before[1]);
    EXPECT_EQ(ui.work(*canvases[1]).meshes, before[3]);
    expectShowsWhatAFullRebuildShows();
    ASSERT_FALSE(ui.drawList().vertices.empty());

    // A canvas switched off leaves the screen; the other is not drawn again.
    canvases[1]->setEnabled(false);
    h.step();
    EXPECT_EQ(ui.work(*canvases[0]).meshes, before[1]);
    expectShowsWhatAFullRebuildShows();
}

// A window with a row of sized-to-text cells (the row's box sized to them too), and beside it a
// panel with a badge and a title; the same one is built in each engine of a test.
struct Window {
    Canvas* canvas = nullptr;
    HorizontalLayoutGroup* row = nullptr;
    std::vector<Text*> cells;
    GameObject* dot = nullptr;
    Text* title = nullptr;

    explicit Window(engine::testing::Harness& h) {
        GameObject* root = h->createObject("Canvas");
        root->addComponent<RectTransform>();
        canvas = root->addComponent<Canvas>();
        GameObject* window = box(h, root, {400, 300});
        GameObject* holder = box(h, window, {360, 120});
        row = holder->addComponent<HorizontalLayoutGroup>();
        row->spacing = 6;
        row->childForceExpandWidth = row->childForceExpandHeight = false;
        row->childControlWidth = true; // the cells as wide as their texts
        holder->addComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::Fit::PreferredSize;
        for (int i = 0; i < 3; ++i) {
            GameObject* cell = h->createObject("Cell", &holder->transform());
            cell->addComponent<RectTransform>()->setSizeDelta({40, 30});
            cells.push_back(cell->addComponent<Text>());
            cells.back()->setText("cell " + std::to_string(i));
        }
        GameObject* side = box(h, window, {100, 100});
        side->getComponent<RectTransform>()->setAnchoredPosition({120, -80});
        dot = box(h, side, {20, 20});
        GameObject* label = h->createObject("Title", &side->transform());
        label->addComponent<RectTransform>()->setSizeDelta({90, 20});
        title = label->addComponent<Text>();
        title->setText("title");
    }
    static GameObject* box(engine::testing::Harness& h, GameObject* parent, glm::vec2 size) {
        GameObject* o = h->createObject("Box", &parent->transform());
        o->addComponent<RectTransform>()->setSizeDelta(size);
        o->addComponent<UiImage>();
        return o;
    }
};

// A change deep inside a window lays out only the part of the tree it reaches: the frame's
// pass leaves the screen as one pass over the whole canvas leaves a twin of it, even when
// the screen takes another pass to come to rest (a cell that grows, the box sized to the row).
TEST(UiPartialLayoutTest, aDeepChangeComesOutAsOnePassOverTheWholeCanvas) {
    engine::testing::Harness framed, whole;
    UiSystem& uiFramed = UiSystem::of(framed.engine());
    UiSystem& uiWhole = UiSystem::of(whole.engine());
    Window a(framed), b(whole);
    const auto rest = [&] {
        for (int i = 0; i < 4; ++i) {
            framed.step();
            whole.step();
        }
    };
    struct Case {
        const char* name;
        std::function<void(Window&)> change;
    };
    const Case cases[] = {
        {"a cell's text grows its cell and moves the next",
         [](Window& w) { w.cells[0]->setText("a much longer cell"); }},
        {"the last cell's text", [](Window& w) { w.cells[2]->setText("x"); }},
        {"the row's spacing", [](Window& w) { w.row->spacing = 20; }},
        {"the badge pulses",
         [](Window& w) {
             w.dot->transform().setLocalScale({0.8f, 0.8f, 1});
         }},
        {"the badge moves",
         [](Window& w) {
             w.dot->getComponent<RectTransform>()->setAnchoredPosition({5, 7});
         }},
        {"the title and the badge together",
         [](Window& w) {
             w.title->setText("new title");
             w.dot->transform().setLocalScale({1, 1, 1});
         }},
        {"a cell and the badge in two branches",
         [](Window& w) {
             w.cells[1]->setText("b");
             w.dot->transform().setLocalScale({0.9f, 0.9f, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rest();
        const std::uint64_t layouts = uiFramed.work(*a.canvas).layouts;
        c.change(a);
        c.change(b);
        framed.step();
        uiWhole.updateLayout();
        EXPECT_GT(uiFramed.work(*a.canvas).layouts, layouts);
        UiDrawList got, want;
        uiFramed.buildDrawList(got);
        uiWhole.buildDrawList(want);
        expectSameLists(got, want, false);
        expectSameLists(uiFramed.drawList(), got);
    }
}

} // namespace
