/*
 * Puts small sets of images through a frame and checks the vertices, colours, scissors and draw
 * commands that come out. The fixture sets an 800 by 600 screen with one canvas; a test hangs
 * images on it, calls frame() to step the engine, and reads the list the UI system holds. Expected
 * pixels are worked out from the screen centre at (400, 300), with y growing upwards. A widget
 * changed after that needs another frame() before the list shows it.
 */
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiSystem::of(h.engine()).setScreenSize({800, 600});
        canvas = h->createObject("C");
        canvas->addComponent<RectTransform>();
        canvas->addComponent<Canvas>();
    }
    UiImage* image(GameObject* parent, glm::vec2 pos, glm::vec2 size, glm::vec4 colour = glm::vec4(1)) {
        GameObject* o = h->createObject("I", &parent->transform());
        auto* rt = o->addComponent<RectTransform>();
        rt->setAnchoredPosition(pos);
        rt->setSizeDelta(size);
        auto* i = o->addComponent<UiImage>();
        i->setColour(colour);
        return i;
    }
    static RectTransform* rectOf(UiImage* i) { return i->gameObject().getComponent<RectTransform>(); }
    // The list is filled during the step, so set the widgets up first. The result refers to the
    // system's own list and is no copy: read old values before calling this again.
    const UiDrawList& frame() {
        h.step();
        return UiSystem::of(h.engine()).drawList();
    }
    // Starting from the opposite extreme lets the first vertex replace both coordinates. An empty
    // list gives back the 1e9 start values, which match no expected corner.
    glm::vec2 extent(const UiDrawList& l, bool max) {
        glm::vec2 r = max ? glm::vec2(-1e9f) : glm::vec2(1e9f);
        for (const auto& v : l.vertices)
            r = max ? glm::max(r, v.position) : glm::min(r, v.position);
        return r;
    }
    engine::testing::Harness h;
    GameObject* canvas = nullptr;
};

TEST_F(DrawListTest, ImagesBecomeQuadsInScreenPixels) {
    // The middle of the image is 100 right of the centre, at (500, 300). Half of 50 by 20 to
    // either side gives 475 to 525 and 290 to 310.
    image(canvas, {100, 0}, {50, 20}, {1, 0, 0, 1});
    const UiDrawList& l = frame();
    EXPECT_EQ(l.screenSize, glm::vec2(800, 600));
    ASSERT_EQ(l.commands.size(), 1u);
    EXPECT_EQ(l.commands[0].indexCount, 6u);
    EXPECT_LT(l.commands[0].clip.z, 0) << "no scissor";
    EXPECT_EQ(extent(l, false), glm::vec2(475, 290));
    EXPECT_EQ(extent(l, true), glm::vec2(525, 310));
    EXPECT_EQ(l.vertices[0].colour, glm::u8vec4(255, 0, 0, 255));
}

TEST_F(DrawListTest, GroupsFadeAndInactiveObjectsVanish) {
    GameObject* panel = h->createObject("P", &canvas->transform());
    panel->addComponent<RectTransform>();
    panel->addComponent<CanvasGroup>()->setAlpha(0.5f);
    image(panel, {0, 0}, {10, 10});
    UiImage* hidden = image(panel, {0, 0}, {10, 10});
    hidden->gameObject().setActive(false);
    const UiDrawList& l = frame();
    // Four vertices make one quad, so the inactive image added none.
    ASSERT_EQ(l.vertices.size(), 4u);
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(l.vertices[0].colour.a, 128);
    panel->getComponent<CanvasGroup>()->setAlpha(0);
    // At alpha 0 the images are left out altogether, not emitted as transparent quads.
    EXPECT_TRUE(frame().vertices.empty());
}

TEST_F(DrawListTest, MasksClipTheirDescendantsOnly) {
    UiImage* view = image(canvas, {0, 0}, {100, 100});
    view->gameObject().addComponent<RectMask>();
    // The child spans y 355 to 405, wholly above the view's top edge at 350. It still gets a
    // command; the scissor is what hides it.
    image(&view->gameObject(), {0, 80}, {50, 50});
    image(canvas, {300, 0}, {10, 10});
    const UiDrawList& l = frame();
    // A change of scissor starts a new command: the view unclipped, its child clipped, the sibling
    // unclipped again. The clip holds x, y, width and height, here the view's own rectangle.
    ASSERT_EQ(l.commands.size(), 3u);
    EXPECT_LT(l.commands[0].clip.z, 0);
    EXPECT_EQ(l.commands[1].clip, glm::ivec4(350, 250, 100, 100));
    EXPECT_LT(l.commands[2].clip.z, 0);
}

TEST_F(DrawListTest, FillsCoverTheirShareOfTheRectangle) {
    struct Case {
        UiImage::FillMethod method;
        int origin;
        float amount;
        glm::vec2 min, max;
    };
    // The image covers 350 to 450 by 250 to 350. A horizontal quarter is 25 pixels, taken from the
    // left for origin 0 and from the right for origin 1.
    const Case cases[] = {
        {UiImage::FillMethod::Horizontal, 0, 0.25f, {350, 250}, {375, 350}},
        {UiImage::FillMethod::Horizontal, 1, 0.25f, {425, 250}, {450, 350}},
        {UiImage::FillMethod::Vertical, 0, 0.5f, {350, 250}, {450, 300}},
        {UiImage::FillMethod::Radial360,
         2,
         0.25f,
         {400, 300},
         {450, 350}}, // clockwise from the top: the top right quarter
    };
    UiImage* i = image(canvas, {0, 0}, {100, 100});
    i->setType(UiImage::Type::Filled);
    for (const Case& c : cases) {
        i->setFillMethod(c.method);
        i->setFillOrigin(c.origin);
        i->setFillAmount(c.amount);
        const UiDrawList& l = frame();
        glm::vec2 lo = extent(l, false), hi = extent(l, true);
        EXPECT_NEAR(lo.x, c.min.x, 0.01f);
        EXPECT_NEAR(lo.y, c.min.y, 0.01f);
        EXPECT_NEAR(hi.x, c.max.x, 0.01f);
        EXPECT_NEAR(hi.y, c.max.y, 0.01f);
    }
    i->setFillAmount(0);
    EXPECT_TRUE(frame().vertices.empty());
}

TEST_F(DrawListTest, SlicedSpritesKeepTheirBordersAndShrinkThemWhenSmall) {
    // The sprite is copied so that the border can be set on an object of the test's own.
    auto sprite = std::make_shared<Sprite>(*Sprite::fromImage(
        "frame", std::make_shared<Image>(Image{30, 30, std::vector<std::uint8_t>(30 * 30 * 4, 255)})));
    sprite->border = {10, 10, 10, 10};
    UiImage* i = image(canvas, {0, 0}, {100, 60});
    i->setSprite(sprite);
    i->setType(UiImage::Type::Sliced);
    const UiDrawList& l = frame();
    ASSERT_EQ(l.commands.size(), 1u);
    // The borders cut the sprite into three by three parts, each a quad of six indices.
    EXPECT_EQ(l.commands[0].indexCount, 9u * 6u);
    EXPECT_EQ(l.commands[0].texture.image, sprite->texture.image);
    // The bottom-left corner quad is exactly the border's size.
    EXPECT_EQ(l.vertices[0].position, glm::vec2(350, 270));
    EXPECT_EQ(l.vertices[2].position, glm::vec2(360, 280));
    rectOf(i)->setSizeDelta({10, 10}); // smaller than both borders together
    const UiDrawList& small = frame();
    // Two borders of 10 need 20 units where there are 10, so each shrinks by half to 5.
    EXPECT_EQ(small.vertices[2].position - small.vertices[0].position, glm::vec2(5, 5));
}

TEST_F(DrawListTest, CanvasesDrawInSortOrder) {
    GameObject* front = h->createObject("Front");
    front->addComponent<RectTransform>();
    front->addComponent<Canvas>()->setSortOrder(10);
    // The blue image is made before the red one but must come second in the list, because the
    // canvas order decides. With four vertices to a quad, index 4 is where blue starts.
    image(front, {0, 0}, {10, 10}, {0, 0, 1, 1});
    image(canvas, {0, 0}, {10, 10}, {1, 0, 0, 1});
    const UiDrawList& l = frame();
    ASSERT_EQ(l.vertices.size(), 8u);
    EXPECT_EQ(l.vertices[0].colour.r, 255) << "the lower order first";
    EXPECT_EQ(l.vertices[4].colour.b, 255);
    const std::size_t capacity = l.vertices.capacity();
    frame();
    EXPECT_EQ(UiSystem::of(h.engine()).drawList().vertices.capacity(), capacity)
        << "a steady interface reuses its buffers";
}

} // namespace
