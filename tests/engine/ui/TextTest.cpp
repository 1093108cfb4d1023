/*
 * Checks text from markup to pixels: parsing rich text into styled characters, decoding UTF-8,
 * measuring and wrapping a label, and caching glyphs in the font's atlas. The parser and font
 * tests call their functions directly, while the measuring tests share a fixture with one label on
 * a canvas. Those measure with a real font, so they compare widths and heights with each other and
 * fix no pixel values. The atlas test builds draw lists itself, to see when drawing adds glyphs to
 * the texture.
 */
#include "engine/ui/Text.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(RichTextTest, MarkupSetsStyleAndUnknownTagsStayText) {
    struct Case {
        const char* input;
        std::u32string shown;
        int boldChars, colouredChars;
        float largestSize;
    };
    // A tag that is not understood, or whose value is refused, stays visible as text. After a
    // refused colour the end tag still disappears, so "<color=nope>x</color>" shows
    // "<color=nope>x", whereas both tags of the unknown <u> remain. Counts are in code points:
    // "×3" is two bold characters.
    const Case cases[] = {
        {"plain", U"plain", 0, 0, 14},
        {"<b>Wood</b> x5", U"Wood x5", 4, 0, 14},
        {"<color=#FF0000>red</color>!", U"red!", 0, 3, 14},
        {"<color=yellow><size=30>Big</size></color>", U"Big", 0, 3, 30},
        {"<b><color=#00ff0080>a</color></b>b", U"ab", 1, 1, 14},
        {"<u>under</u>", U"<u>under</u>", 0, 0, 14},
        {"<color=nope>x</color>", U"<color=nope>x", 0, 0, 14},
        {"<size=9999>x", U"<size=9999>x", 0, 0, 14},
        {"a < b", U"a < b", 0, 0, 14},
        {"Дерево <b>×3</b>", U"Дерево ×3", 2, 0, 14},
    };
    std::vector<StyledChar> out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // The vector is reused from case to case, so the parser has to replace its contents;
        // appending would spoil the counts from the second case on.
        parseRichText(c.input, true, 14, out);
        std::u32string shown;
        int bold = 0, coloured = 0;
        float largest = 0;
        for (const auto& ch : out) {
            shown.push_back(ch.codepoint);
            bold += ch.bold;
            coloured += ch.hasColour;
            largest = std::max(largest, ch.size);
        }
        EXPECT_TRUE(shown == c.shown);
        EXPECT_EQ(bold, c.boldChars);
        EXPECT_EQ(coloured, c.colouredChars);
        EXPECT_FLOAT_EQ(largest, c.largestSize);
    }
    // Three characters for the start tag, one for x and four for the end tag make eight.
    parseRichText("<b>x</b>", false, 14, out);
    EXPECT_EQ(out.size(), 8u) << "markup is text when rich text is off";
}

TEST(RichTextTest, HyperlinksMarkTheirCharactersAndKeepTheirNames) {
    std::vector<StyledChar> out;
    std::vector<std::string> links;
    parseRichText("Read <link=\"terms\">the terms</link> and <link=privacy><b>this</b></link>.", true, 14, out, &links);
    EXPECT_EQ(links, (std::vector<std::string>{"terms", "privacy"}));
    std::string marks;
    // A character's link is 0 for none, otherwise the position of its name in the list counted
    // from 1. One digit each is enough for the two links here: five plain, nine in the first link,
    // five plain, four in the second and a full stop.
    for (const StyledChar& c : out) marks += char('0' + c.link);
    EXPECT_EQ(marks, "000001111111110000022220");
    // Without a name it is no link; a stray end tag ends nothing; past the cap the text stays plain.
    parseRichText("<link>x</link>", true, 14, out, &links);
    // The nameless start tag stays as six characters, then comes x; the end tag is dropped. The
    // names of the call before must be gone too.
    EXPECT_EQ(out.size(), 7u);
    EXPECT_TRUE(links.empty());
    std::string many;
    // The loop runs once more than the cap allows. The last link's tags are still removed, which
    // leaves one x per round, but its x carries link 0. Repeating the name "a" does not merge
    // links.
    for (std::size_t i = 0; i <= kMaxLinks; ++i) many += "<link=a>x</link>";
    parseRichText(many, true, 14, out, &links);
    EXPECT_EQ(links.size(), kMaxLinks);
    EXPECT_EQ(out.back().link, 0);
    EXPECT_EQ(out.size(), kMaxLinks + 1);
}

TEST(RichTextTest, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string expect;
    };
    // One broken sequence gives one replacement character, however many bytes it has: two for the
    // overlong form, three for the surrogate. The \xFF literal is split because a hex escape would
    // otherwise swallow the "a" after it.
    const Case cases[] = {
        {"\xD0\x9F", U"П"},
        {"\xD0", U"\uFFFD"},         // cut short
        {"\xC0\xAF", U"\uFFFD"},     // overlong
        {"\xED\xA0\x80", U"\uFFFD"}, // surrogate
        {"\xFF"
         "a",
         U"\uFFFDa"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
    };
    for (const Case& c : cases) {
        std::u32string got;
        // The decoder moves i forward itself. It has to do so on malformed bytes as well, or this
        // loop would never end.
        for (std::size_t i = 0; i < c.bytes.size();)
            got.push_back(decodeUtf8(c.bytes, i));
        EXPECT_TRUE(got == c.expect) << c.bytes;
    }
}

// One label, 200 by 50 units at font size 20, on an 800 by 600 canvas. The width of 200 is what
// the wrapping test relies on.
class TextMeasureTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiSystem::of(h.engine()).setScreenSize({800, 600});
        GameObject* c = h->createObject("C");
        c->addComponent<RectTransform>();
        c->addComponent<Canvas>();
        GameObject* o = h->createObject("T", &c->transform());
        rt = o->addComponent<RectTransform>();
        rt->setSizeDelta({200, 50});
        text = o->addComponent<Text>();
        text->setFontSize(20);
        UiSystem::of(h.engine()).updateLayout();
        // A fatal failure here keeps the test body from running, so a machine without the font
        // reports this one cause.
        ASSERT_TRUE(UiSystem::of(h.engine()).font().loaded()) << "DejaVu Sans is installed";
    }
    // Sets text, size and weight on every call, so nothing carries over from the measurement
    // before. The label keeps the last values given.
    float widthOf(const std::string& s, int size = 20, bool bold = false) {
        text->setText(s);
        text->setFontSize(size);
        text->setBold(bold);
        return text->preferredWidth();
    }
    engine::testing::Harness h;
    RectTransform* rt = nullptr;
    Text* text = nullptr;
};

TEST_F(TextMeasureTest, WidthsComeFromTheRealFont) {
    const float wide = widthOf("WWWW"), narrow = widthOf("iiii");
    EXPECT_GT(wide, 2 * narrow);
    // Twice the font size should give about twice the width; the 3 units of slack allow for widths
    // that do not scale exactly.
    EXPECT_NEAR(widthOf("Hello", 40), 2 * widthOf("Hello", 20), 3.0f) << "scales with the size";
    EXPECT_GT(widthOf("Hello", 20, true), widthOf("Hello", 20, false)) << "the bold face is wider";
    EXPECT_FLOAT_EQ(widthOf("<b>Hello</b>"), widthOf("Hello", 20, true));
    EXPECT_FLOAT_EQ(widthOf("<color=red>Hello</color>"), widthOf("Hello"));
    EXPECT_GT(widthOf("<size=40>Hi</size>"), widthOf("Hi"));
    // Cyrillic letters have their own glyphs, not the replacement box.
    const float box = widthOf("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_GT(widthOf("Привет"), 0);
    // Three letters are held against three U+FFFD characters, so equal widths would suggest that
    // the font had fallen back to the box.
    EXPECT_NE(widthOf("ППП"), box);
    EXPECT_NE(widthOf("жжж"), box);
}

TEST_F(TextMeasureTest, WrappingBreaksAtSpacesAndGrowsThePreferredHeight) {
    text->setText("one two three four five six seven eight");
    text->setWrap(false);
    EXPECT_EQ(text->lineCount(), 1);
    const float single = text->preferredHeight();
    text->setWrap(true);
    EXPECT_GT(text->lineCount(), 1) << "200 units is too narrow for it";
    EXPECT_GT(text->preferredHeight(), single);
    text->setText("a\nb\nc");
    EXPECT_EQ(text->lineCount(), 3);
    // Newlines break the text even where it would fit, and three lines are three times the height
    // of one.
    EXPECT_NEAR(text->preferredHeight(), 3 * single, 0.5f);
    // A fitter sizes the label to its text, as tooltips need.
    text->setText("short");
    auto* fit = text->gameObject().addComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::Fit::PreferredSize;
    fit->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    UiSystem::of(h.engine()).updateLayout();
    EXPECT_FLOAT_EQ(rt->rect().size.x, text->preferredWidth());
    // The fitter replaces the 200 by 50 set in the fixture. "short" takes one line, so its height
    // is the one measured before wrapping.
    EXPECT_FLOAT_EQ(rt->rect().size.y, single);
}

TEST_F(TextMeasureTest, TheAtlasChangesVersionOnlyForNewGlyphs) {
    UiSystem& ui = UiSystem::of(h.engine());
    text->setText("Ёж");
    UiDrawList list;
    ui.buildDrawList(list);
    // Read after the first build, when both letters are already in the atlas. Drawing the same
    // text again must leave it alone, while the two new letters of "Ёжик" must raise it.
    const std::uint64_t v1 = ui.font().texture().version;
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].indexCount, 12u) << "two glyph quads";
    EXPECT_EQ(list.commands[0].texture.image, ui.font().texture().image);
    list.clear();
    ui.buildDrawList(list);
    EXPECT_EQ(ui.font().texture().version, v1);
    text->setText("Ёжик");
    ui.buildDrawList(list);
    EXPECT_GT(ui.font().texture().version, v1);
}

TEST(FontTest, AtlasGrowsAndKeepsEarlierGlyphsInPlace) {
    Font font;
    ASSERT_TRUE(font.load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    // Copied by value, so the comparison does not depend on where the font keeps its glyphs while
    // the atlas grows.
    const Glyph first = *font.glyph('A', 64, false);
    const int height = font.atlasSize().y;
    // 64 letters at 96 pixels, enough to force the atlas to grow in height. Text laid out earlier
    // holds atlas positions, so growing must not move "A".
    for (char32_t c = 0x410; c < 0x450; ++c) // the Cyrillic capitals and small letters
        font.glyph(c, 96, false);
    EXPECT_GT(font.atlasSize().y, height);
    const Glyph again = *font.glyph('A', 64, false);
    EXPECT_EQ(again.atlasPos, first.atlasPos);
    // Compares pointers: a request over the cap has to end at the very same cached glyph.
    EXPECT_EQ(font.glyph('A', 10000, false), font.glyph('A', Font::kMaxPixelSize, false))
        << "sizes are capped";
    Font none;
    EXPECT_FALSE(none.load("/nonexistent/font.ttf"));
    EXPECT_EQ(none.glyph('A', 12, false), nullptr);
}

} // namespace
