// The layout check on small layouts, each with one fault of the kind it looks for, and a clean
// one it must pass; its hit test agrees with the interface's own.
#include "engine/ui/UiLayoutCheck.h"

#include "engine/assets/Assets.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>

using namespace engine;
using Kind = UiLayoutFinding::Kind;

namespace {

class UiLayoutCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui().setScreenSize({800, 600});
        // Two by two pixels of four bytes each make the 16 bytes. Layouts name this picture
        // "pics/dot" when they need one that exists.
        Image dot{2, 2, std::vector<std::uint8_t>(16, 255)};
        h->assets().provideImage("pics/dot", dot);
    }
    UiSystem& ui() { return UiSystem::of(h.engine()); }
    /// A canvas holding the objects, scaled from 800x600 to whatever the screen is.
    GameObject* load(const std::string& objects, int sortOrder = 0, const char* name = "C") {
        const std::string xml = fmt::format(
            R"(<Layout><Object name="{}"><Canvas sortOrder="{}" scaleMode="ScaleWithScreenSize" referenceResolution="800 600" match="0.5"/>{}</Object></Layout>)",
            name, sortOrder, objects);
        GameObject* root = UiLayout::loadFromString(h.engine(), xml);
        EXPECT_NE(root, nullptr) << xml;
        return root;
    }
    // Tests load objects and check them without stepping a frame, so the layout has to be brought
    // up to date here first; the check works on the resulting rectangles.
    std::vector<UiLayoutFinding> check(UiLayoutCheckOptions o = {}) {
        ui().updateLayout();
        return checkUiLayout(ui(), o);
    }
    // An empty path or other matches anything, so count(f, kind) gives all findings of that kind.
    // In a finding path names the object at fault, and other the one in its way.
    static int count(const std::vector<UiLayoutFinding>& f, Kind k, const std::string& path = {},
                     const std::string& other = {}) {
        int n = 0;
        for (const auto& x : f)
            if (x.kind == k && (path.empty() || x.path == path) && (other.empty() || x.other == other)) ++n;
        return n;
    }
    engine::testing::Harness h;
};

// The placeholders are name, position, size and text, in that order. The label fills the button
// but does not take the pointer, so taps go to the button and the label is not found blocking it.
constexpr const char* kButton = R"(<Object name="{}" pos="{}" size="{}"><Image colour="#405060"/><Button/>
  <Object name="Label" anchorMin="0 0" anchorMax="1 1" size="0 0"><Text text="{}" fontSize="20" alignment="MiddleCenter" raycastTarget="false"/></Object></Object>)";

std::string button(const char* name, const char* pos, const char* size, const char* text = "OK") {
    // fmt::runtime turns off the compile time check of the format string. Placeholders and
    // arguments have to be kept in step by hand.
    return fmt::format(fmt::runtime(kButton), name, pos, size, text);
}

TEST_F(UiLayoutCheckTest, AScreenOfControlsAndLabelsThatKeepTheirPlacesPasses) {
    // A spans -250 to -50 and B 50 to 250, so they share no space, and the title and the icon keep
    // clear above and below them.
    load(
        button("A", "-150 0", "200 60", "Play") + button("B", "150 0", "200 60", "Quit") +
        R"(<Object name="Title" pos="0 200" size="400 60"><Text text="Tessarine" fontSize="40" alignment="MiddleCenter"/></Object>
            <Object name="Icon" pos="0 -150" size="64 64"><Image sprite="pics/dot" preserveAspect="true" raycastTarget="false"/></Object>)");
    // The first size is the reference, 1280x720 changes the shape of the screen, and 1024x768 only
    // enlarges it.
    for (glm::vec2 size : {glm::vec2(800, 600), glm::vec2(1280, 720), glm::vec2(1024, 768)}) {
        ui().setScreenSize(size);
        const auto f = check();
        EXPECT_TRUE(f.empty()) << size.x << "x" << size.y << "\n" << describeFindings(f);
    }
}

TEST_F(UiLayoutCheckTest, ALabelTooLongForItsBoxOverflows) {
    // Each label fails in its own way. Narrow may not wrap and is too wide; Short wraps but has
    // the height of one line; Word has height to spare, but a single word cannot break at a space.
    // Fits is the control and must stay out of the findings.
    load(
        R"(<Object name="Narrow" pos="0 100" size="80 30"><Text text="Far too long for this" fontSize="20" wrap="false"/></Object>
            <Object name="Short" pos="0 0" size="300 24"><Text text="Three lines of text that wrap in a box of one" fontSize="20"/></Object>
            <Object name="Word" pos="0 -100" size="60 200"><Text text="Unbreakable" fontSize="20"/></Object>
            <Object name="Fits" pos="0 -220" size="300 40"><Text text="Fits" fontSize="20"/></Object>)");
    const auto f = check();
    EXPECT_EQ(count(f, Kind::TextOverflow, "C/Narrow"), 1) << describeFindings(f);
    EXPECT_EQ(count(f, Kind::TextOverflow, "C/Short"), 1) << describeFindings(f);
    EXPECT_EQ(count(f, Kind::TextOverflow, "C/Word"), 1) << describeFindings(f);
    EXPECT_EQ(count(f, Kind::TextOverflow, "C/Fits"), 0) << describeFindings(f);
    EXPECT_NE(describeFindings(f).find("text overflow: C/Narrow: \"Far too long for this\""),
              std::string::npos)
        << describeFindings(f);
}

TEST_F(UiLayoutCheckTest, TwoControlsSharingSpaceOverlapAndTheOneBelowIsNamed) {
    // Under covers -100 to 100 by -30 to 30 and Over covers -20 to 180 by -10 to 50, so they share
    // 120 by 40 units. Over comes later in the layout and is therefore on top.
    load(button("Under", "0 0", "200 60") + button("Over", "80 20", "200 60"));
    const auto f = check();
    EXPECT_EQ(count(f, Kind::Overlap, "C/Under", "C/Over"), 1) << describeFindings(f);
    // The pair is reported once, not once from either side.
    EXPECT_EQ(f.size(), 1u) << describeFindings(f);
}

TEST_F(UiLayoutCheckTest, OverlapsAcrossCanvasesCountAndTheHigherCanvasIsOnTop) {
    // The upper canvas is loaded first, so the sort order and not the load order must decide which
    // button is on top. The button called "Low" is the one above.
    load(button("Low", "0 0", "200 60"), 30, "High");
    load(button("Beneath", "50 0", "200 60"), 10, "Base");
    const auto f = check();
    EXPECT_EQ(count(f, Kind::Overlap, "Base/Beneath", "High/Low"), 1) << describeFindings(f);
}

TEST_F(UiLayoutCheckTest, AWindowWithABackdropOverControlsIsFineWhileItTakesTheirTaps) {
    load(button("Below", "0 0", "200 60") +
         R"(<Object name="Window" anchorMin="0 0" anchorMax="1 1" size="0 0"><Image colour="#000000c0"/>)" +
         button("Ok", "0 -150", "200 60") + "</Object>" +
         // A tab row over the window: what lies over the window is the window's business.
         button("Tab", "0 10", "200 60"));
    // Below and Tab share space too, but the window lies between them and takes the taps meant for
    // Below, so that is no overlap.
    auto f = check();
    EXPECT_TRUE(f.empty()) << describeFindings(f);

    // A backdrop letting the pointer through leaves the control below usable under the window.
    h->find("C/Window")->getComponent<UiImage>()->setRaycastTarget(false);
    f = check();
    EXPECT_EQ(count(f, Kind::Blocked, "C/Below", "C/Window"), 1) << describeFindings(f);
    // Exactly one finding: Tab still lies over part of Below, yet only the window is named.
    EXPECT_EQ(f.size(), 1u) << describeFindings(f);
}

TEST_F(UiLayoutCheckTest, AnInvisibleLayerOverAControlBlocksItAndALabelUnderAnImageIsCovered) {
    // The catcher has alpha 0 but still takes the pointer, and at 300 by 300 it covers the whole
    // button. Bar is the opposite: it takes no taps but is drawn later, across the middle of the
    // label. The two pairs are 400 units apart and do not mix.
    load(button("Button", "-200 0", "200 60") +
         R"(<Object name="Catcher" pos="-200 0" size="300 300"><Image colour="#00000000"/></Object>
            <Object name="Label" pos="200 0" size="200 40"><Text text="Hidden" fontSize="20" alignment="MiddleCenter"/></Object>
            <Object name="Bar" pos="200 0" size="300 20"><Image colour="#ff0000" raycastTarget="false"/></Object>)");
    const auto f = check();
    EXPECT_EQ(count(f, Kind::Blocked, "C/Button", "C/Catcher"), 1) << "an invisible catcher is no window\n"
                                                                   << describeFindings(f);
    EXPECT_EQ(count(f, Kind::Covered, "C/Label", "C/Bar"), 1) << describeFindings(f);
}

TEST_F(UiLayoutCheckTest, ControlsAndLabelsPastTheScreenEdgeAreFound) {
    // Right has its middle at x 780 and reaches 830 on a screen 800 wide. Top hangs from the upper
    // edge with its middle 10 above it, so it spans 590 to 630 where the screen ends at 600. Being
    // partly outside is enough.
    load(
        button("Right", "380 0", "100 60") +
        R"(<Object name="Top" anchorMin="0.5 1" anchorMax="0.5 1" pos="0 10" size="200 40"><Text text="Up there" fontSize="20"/></Object>)");
    const auto f = check();
    EXPECT_EQ(count(f, Kind::OffScreen, "C/Right"), 1) << describeFindings(f);
    EXPECT_EQ(count(f, Kind::OffScreen, "C/Top"), 1) << describeFindings(f);
}

TEST_F(UiLayoutCheckTest, AnImageWhosePictureIsMissingDrawsTheWhiteFallback) {
    // Named and Hidden ask for the same missing picture, but only the one that can be seen counts.
    // Icon and Panel name no picture at all.
    load(
        R"(<Object name="Named" pos="-200 0" size="64 64"><Image sprite="pics/none" raycastTarget="false"/></Object>
            <Object name="Icon" pos="0 0" size="64 64"><Image preserveAspect="true" raycastTarget="false"/></Object>
            <Object name="Found" pos="200 0" size="64 64"><Image sprite="pics/dot" raycastTarget="false"/></Object>
            <Object name="Panel" pos="0 200" size="200 64"><Image colour="#203040"/></Object>
            <Object name="Hidden" pos="0 -200" size="64 64"><Image sprite="pics/none" colour="#ffffff00"/></Object>)");
    GameObject* cleared = h->find("C/Found");
    auto f = check();
    EXPECT_EQ(count(f, Kind::MissingPicture, "C/Named"), 1) << describeFindings(f);
    EXPECT_EQ(count(f, Kind::MissingPicture), 1) << "a plain panel, an invisible image and an icon with no "
                                                    "picture yet (it draws nothing) are fine\n"
                                                 << describeFindings(f);
    // A sprite made from no picture, as a missing icon gives, is the same white box.
    cleared->getComponent<UiImage>()->setSprite(Sprite::fromImage("icon/none", nullptr));
    f = check();
    EXPECT_EQ(count(f, Kind::MissingPicture, "C/Found"), 1) << describeFindings(f);
}

TEST_F(UiLayoutCheckTest, AWindowOnTopHasNothingOverItAndTakesEveryTapInside) {
    // The toast lets the pointer through and still counts, since it is drawn over the dialog.
    // Load, on the higher canvas, spans y 170 to 230, inside the dialog's 150 to 450.
    load(R"(<Object name="Dialog" size="400 300"><Image colour="#203040"/></Object>
            <Object name="Toast" pos="0 100" size="300 40"><Image colour="#000000a0" raycastTarget="false"/></Object>)",
         10, "Low");
    load(button("Load", "0 -100", "200 60"), 20, "Menu");
    UiLayoutCheckOptions o;
    o.onTop = {"Low/Dialog"};
    const auto f = check(o);
    EXPECT_EQ(count(f, Kind::NotOnTop, "Low/Dialog", "Low/Toast"), 1) << describeFindings(f);
    EXPECT_EQ(count(f, Kind::NotOnTop, "Low/Dialog", "Menu/Load"), 1) << describeFindings(f);
    // A path that finds no object is itself a finding, so a misspelt name cannot make the check
    // pass.
    o.onTop = {"Low/Nowhere"};
    EXPECT_EQ(count(check(o), Kind::NotOnTop, "Low/Nowhere"), 1) << "a window that is not there";
}

TEST_F(UiLayoutCheckTest, AModalWindowTakesEveryTapOnTheScreen) {
    // Behind spans 25 to 175 by 70 to 130, clear of the box at 200 to 600 by 150 to 450. For a
    // window that only has to be on top this would be fine; a modal one must take these taps too.
    load(button("Behind", "-300 -200", "150 60"), 10, "Low");
    load(R"(<Object name="Window" anchorMin="0 0" anchorMax="1 1" size="0 0">
              <Object name="Box" size="400 300"><Image colour="#203040"/></Object></Object>)",
         20, "Top");
    UiLayoutCheckOptions o;
    o.modal = {"Top/Window"};
    auto f = check(o);
    EXPECT_EQ(count(f, Kind::NotOnTop, "Top/Window", "Low/Behind"), 1) << describeFindings(f);
    // An empty other means that a tap hit no object at all. However much of the screen is bare, it
    // is reported once.
    EXPECT_EQ(std::count_if(f.begin(), f.end(), [](const UiLayoutFinding& x) { return x.other.empty(); }), 1)
        << "taps on nothing go to the world\n"
        << describeFindings(f);
    // A backdrop over the whole screen makes it modal.
    UiImage* backdrop = h->find("Top/Window")->addComponent<UiImage>();
    backdrop->setColour({0, 0, 0, 0.5f});
    f = check(o);
    EXPECT_TRUE(f.empty()) << describeFindings(f);
}

TEST_F(UiLayoutCheckTest, WhatAMaskClipsAwayAndWhatAGroupHidesIsNotLookedAt) {
    // Far, Ghost and Real all sit around (0, 200), so looking at either of the first two would
    // give an overlap with Real. Far lies outside its mask, which ends 50 above the centre, and
    // Ghost is in a group with alpha 0.
    load(R"(<Object name="View" size="200 100"><Image colour="#101010"/><RectMask/>
              <Object name="Far" pos="0 200" size="180 60"><Image colour="#405060"/><Button/></Object></Object>
            <Object name="Faded" pos="0 200" size="200 60"><CanvasGroup alpha="0" interactable="false" blocksRaycasts="false"/>)" +
         button("Ghost", "0 0", "200 60") + R"(</Object>)" + button("Real", "0 200", "200 60"));
    const auto f = check();
    EXPECT_TRUE(f.empty()) << describeFindings(f);
}

} // namespace
