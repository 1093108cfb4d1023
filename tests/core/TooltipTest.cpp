/*
 * Loads the tooltip layout into a test engine and follows a request from a TooltipStarter to the
 * shared Tooltip. A test fills in the starter's fields, calls Show, and then runs scaled or real
 * seconds to watch the tooltip go through Held, Hiding and Hidden. Fades run on real time and the
 * hold on game time, so the tests choose the clock to fit the phase they wait for.
 */
#include "core/Tooltip.h"
#include "core/LocalizationPackage.h"
#include "core/TooltipStarter.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"

#include <gtest/gtest.h>

#include <string>

using engine::GameObject;
using State = Tooltip::State;

namespace {

class TooltipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order counts: the component types are registered before the layout that uses them is
        // loaded, and the instance is fetched after the layout exists and one step has run.
        RegisterGameComponents();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        root = engine::UiLayout::load(h.engine(), "ui/tooltip");
        ASSERT_NE(root, nullptr);
        h.step();
        tip = Tooltip::Instance();
        ASSERT_NE(tip, nullptr);
        EXPECT_FALSE(tip->gameObject().activeSelf()) << "starts hidden";
        GameObject* control = h->createObject("Control", &root->transform());
        control->transform().setPosition({100, 200, 0});
        starter = control->addComponent<TooltipStarter>();
        // Switched off so that the tests can compare the label with the raw text; the localisation
        // test sets the flag for itself.
        starter->isLocalized = false;
    }
    float width() const { return engine::RectTransform::of(tip->gameObject())->sizeDelta().x; }
    float alpha() const { return tip->group()->alpha(); }
    // Steps until the fade-in is over.
    void fadeIn() {
        // A failed ASSERT leaves this helper but not the test that called it, so the caller
        // carries on after a wait that ran out.
        ASSERT_TRUE(h.runUntil([&] { return tip->state() == State::Held; }, 100));
    }

    // The raw pointers below lead to objects inside this engine. GoogleTest builds a new fixture
    // for each test, so they start from a freshly loaded layout.
    engine::testing::Harness h;
    GameObject* root = nullptr;
    Tooltip* tip = nullptr;
    TooltipStarter* starter = nullptr;
};

} // namespace

TEST_F(TooltipTest, WidthFollowsTextLengthAndPivotFollowsAlignment) {
    struct Case {
        int length;
        Tooltip::Align align;
        float width;
        glm::vec2 pivot;
    };
    // There are two widths, and the switch lies between 100 and 101 characters. The pivot lies 5 %
    // outside the box: an x of -0.05 puts the box to the right of its position and 1.05 to the
    // left, while y does the same for above and below.
    for (Case c : {Case{100, Tooltip::Align::top_right, 400, {-0.05f, -0.05f}},
                   Case{101, Tooltip::Align::top_left, 640, {1.05f, -0.05f}},
                   Case{10, Tooltip::Align::bottom_left, 400, {1.05f, 1.05f}},
                   Case{300, Tooltip::Align::bottom_right, 640, {-0.05f, 1.05f}}}) {
        starter->text = std::string(std::size_t(c.length), 'a');
        starter->align = c.align;
        // No step runs between the cases, so Show has to lay out the box at once and replace the
        // request that is still open.
        starter->Show();
        EXPECT_FLOAT_EQ(width(), c.width) << c.length;
        // The label is 40 units narrower than its box: 360 in 400, 600 in 640.
        EXPECT_FLOAT_EQ(engine::RectTransform::of(tip->lable->gameObject())->sizeDelta().x, c.width - 40);
        EXPECT_EQ(engine::RectTransform::of(tip->gameObject())->pivot(), c.pivot) << c.length;
        EXPECT_EQ(tip->lable->text(), starter->text) << "not translated";
    }
    EXPECT_EQ(tip->transform().position(), starter->transform().position());
}

TEST_F(TooltipTest, HoldsForTheLongerOfItsDelayAndTheTextLength) {
    struct Case {
        int delay;
        float hold;
    };
    // Fifty characters are worth 5 s. A delay of 3 is therefore raised to 5, while a delay of 8 is
    // longer and wins.
    for (Case c : {Case{3, 5.0f}, Case{8, 8.0f}}) {
        starter->text = std::string(50, 'x');
        starter->delay = c.delay;
        starter->Show();
        EXPECT_FLOAT_EQ(tip->holdSeconds(), c.hold);
        fadeIn();
        EXPECT_FLOAT_EQ(alpha(), 1.0f);
        // Looks 0.1 s to either side of the end: a 5 s hold is still Held at 4.9 s and is Hiding
        // at 5.1 s.
        h.runScaledSeconds(c.hold - 0.1);
        EXPECT_EQ(tip->state(), State::Held) << c.delay;
        h.runScaledSeconds(0.2);
        EXPECT_EQ(tip->state(), State::Hiding) << c.delay;
        h.runRealSeconds(0.25);
        EXPECT_FALSE(tip->gameObject().activeSelf());
    }
}

TEST_F(TooltipTest, WhilePausedItFadesInAndStaysUntilTapped) {
    h->time().setTimeScale(0);
    starter->text = "Hold to build";
    starter->Show();
    h.runRealSeconds(0.3);
    EXPECT_EQ(tip->state(), State::Held);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    // The hold counts game time, which stands still here, so 30 real seconds use up none of it.
    h.runRealSeconds(30);
    EXPECT_EQ(tip->state(), State::Held);

    engine::UiDriver ui(h.engine());
    ASSERT_TRUE(ui.click("TooltipCanvas/Tooltip")) << ui.lastError();
    EXPECT_EQ(tip->state(), State::Hiding);
    h.runRealSeconds(0.25);
    EXPECT_FALSE(tip->gameObject().activeSelf());
}

TEST_F(TooltipTest, ShowDuringTheFadeOutIsNotHiddenByIt) {
    starter->text = "first";
    starter->Show();
    fadeIn();
    tip->Close();
    h.runRealSeconds(0.1); // half faded out
    ASSERT_EQ(tip->state(), State::Hiding);
    starter->text = "second";
    starter->Show();
    // Long enough for the first fade-out to end and the second fade-in to finish. Had the fade-out
    // lived on after Show, it would have deactivated the tooltip by now.
    h.runRealSeconds(0.5);
    EXPECT_TRUE(tip->gameObject().activeSelf());
    EXPECT_EQ(tip->state(), State::Held);
    EXPECT_EQ(tip->lable->text(), "second");
}

TEST_F(TooltipTest, HiddenWithItsScreenItStaysHiddenWhenTheScreenReturns) {
    starter->text = "tip";
    starter->Show();
    fadeIn();
    // activeSelf ignores the parents, so hiding the root must clear the tooltip's own flag too;
    // otherwise the old tip would reappear together with the screen.
    root->setActive(false);
    root->setActive(true);
    EXPECT_FALSE(tip->gameObject().activeSelf());
    EXPECT_EQ(tip->state(), State::Hidden);
}

TEST_F(TooltipTest, StarterOpensOnTapOnlyWhenAsked) {
    GameObject* button = h->createObject("Button", &root->transform());
    button->addComponent<engine::RectTransform>()->setSizeDelta({80, 80});
    button->addComponent<engine::UiImage>();
    auto* s = button->addComponent<TooltipStarter>();
    s->text = "tap";
    s->isLocalized = false;
    h.step();
    engine::UiDriver ui(h.engine());
    // This click has to succeed and still open nothing, which shows that the tap arrived and the
    // unset flag held the tooltip back.
    ASSERT_TRUE(ui.click("TooltipCanvas/Button")) << ui.lastError();
    EXPECT_FALSE(tip->gameObject().activeSelf());
    s->ShowOnClick = true;
    ASSERT_TRUE(ui.click("TooltipCanvas/Button")) << ui.lastError();
    EXPECT_TRUE(tip->gameObject().activeSelf());
}

TEST_F(TooltipTest, LocalizedTextIsTheTermsTranslation) {
    // The package is shared between tests, so the tables are reloaded and the language is fixed
    // rather than taken from whatever ran before.
    LocalizationPackage::instance().reload();
    LocalizationPackage::instance().SetCurrentLanguage("English");
    struct Case {
        const char* text;
        bool localized;
        const char* shown;
    };
    for (Case c : {Case{"MORE_GAMES", true, "More games"}, Case{"MORE_GAMES", false, "MORE_GAMES"}}) {
        starter->text = c.text;
        starter->isLocalized = c.localized;
        starter->Show();
        EXPECT_EQ(tip->lable->text(), c.shown);
        EXPECT_EQ(tip->text, c.text) << "the request is kept as given";
    }
}
