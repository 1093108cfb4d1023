/*
 * Lays out a label in three cached stages: parse turns the string into styled characters with
 * advances, breakLines groups them into lines, and place computes glyph rectangles and link boxes.
 * populate and linkAt both call place first, so drawing and hit testing share one layout. Setters
 * that change the characters clear m_parsed, while those that only affect arrangement set
 * m_placedScale to 0, which marks the placement as stale. Glyphs are requested in pixels, and
 * their measures are divided by the canvas scale to get layout units.
 */
#include "engine/ui/Text.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace engine {

void Text::setText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_parsed = false;
    changed();
}
void Text::setFontSize(int size) {
    size = std::clamp(size, 1, 512);
    if (size != m_fontSize) {
        m_fontSize = size;
        m_parsed = false;
        changed();
    }
}
void Text::setBold(bool v) {
    if (v != m_bold) {
        m_bold = v;
        m_parsed = false;
        changed();
    }
}
void Text::setAlignment(TextAnchor a) {
    if (a != m_alignment) changed();
    m_alignment = a;
    // Alignment leaves characters and advances as they are, so only the placement is dropped.
    m_placedScale = 0;
}
void Text::setRichText(bool v) {
    if (v != m_rich) {
        m_rich = v;
        m_parsed = false;
        changed();
    }
}
void Text::setWrap(bool v) {
    if (v != m_wrap) changed();
    m_wrap = v;
    m_placedScale = 0;
}
void Text::setLineSpacing(float v) {
    if (v != m_lineSpacing) changed();
    m_lineSpacing = v;
    m_placedScale = 0;
}

// Always returns a positive number, so callers can divide by it and 0 is free to mean "not
// placed". The canvas is looked up until one is found and then remembered.
float Text::pixelScale() const {
    if (!m_canvas) m_canvas = gameObject().getComponentInParent<Canvas>(true);
    const float s = m_canvas ? m_canvas->scaleFactor() : 1.0f;
    return s > 0 ? s : 1.0f;
}

void Text::parse() {
    const float scale = pixelScale();
    // When only the scale changed, the styled characters are kept and just the advances are
    // measured again.
    if (m_parsed && m_advanceScale == scale) return;
    if (!m_parsed) {
        parseRichText(m_text, m_rich, float(m_fontSize), m_chars, &m_links);
        if (m_chars.size() > kMaxChars) m_chars.resize(kMaxChars);
        for (auto& c : m_chars)
            c.bold = c.bold || m_bold;
    }
    Font& font = UiSystem::of(engine()).font();
    m_advance.resize(m_chars.size());
    for (std::size_t i = 0; i < m_chars.size(); ++i) {
        const StyledChar& c = m_chars[i];
        const Glyph* g =
            c.codepoint == '\n' ? nullptr : font.glyph(c.codepoint, int(std::lround(c.size * scale)), c.bold);
        // At scale 1.5 a size of 20 asks for a 30 pixel glyph; an advance of 18 pixels is stored
        // as 12 units. Newlines and missing glyphs take no width.
        m_advance[i] = g ? g->advance / scale : 0.0f;
    }
    m_parsed = true;
    m_advanceScale = scale;
    // Needed even when the scale is the same, or place would keep the glyphs of the old text.
    m_placedScale = 0;
}

// Returns the block's size in layout units; a negative maxWidth turns wrapping off. The result has
// at least one line, so an empty text is one line high, and a final newline adds an empty line.
glm::vec2 Text::breakLines(float maxWidth, std::vector<Line>& lines) {
    parse();
    lines.clear();
    Font& font = UiSystem::of(engine()).font();
    const float scale = m_advanceScale;
    auto finish = [&](std::size_t begin, std::size_t end) {
        Line line{begin, end, 0, 0, 0};
        float tallest = 0;
        for (std::size_t i = begin; i < end; ++i) {
            line.width += m_advance[i];
            tallest = std::max(tallest, m_chars[i].size);
        }
        // Trailing spaces take no room at the end of a wrapped line.
        for (std::size_t i = end; i > begin && m_chars[i - 1].codepoint == ' '; --i)
            line.width -= m_advance[i - 1];
        // An empty line has no characters to measure and takes its height from the label's font
        // size.
        if (tallest == 0) tallest = float(m_fontSize);
        const FontMetrics m = font.metrics(int(std::lround(tallest * scale)), m_bold);
        line.ascent = m.ascender / scale;
        line.height = m.lineHeight / scale * m_lineSpacing;
        lines.push_back(line);
    };
    std::size_t begin = 0;
    std::size_t lastSpace = std::string::npos;
    float x = 0;
    for (std::size_t i = 0; i < m_chars.size(); ++i) {
        const char32_t cp = m_chars[i].codepoint;
        if (cp == '\n') {
            finish(begin, i);
            begin = i + 1;
            lastSpace = std::string::npos;
            x = 0;
            continue;
        }
        // Requiring i > begin puts at least one character on each wrapped line, however narrow the
        // width. Spaces never cause a break, and the 0.01 keeps rounding from wrapping text that
        // just fits.
        if (maxWidth >= 0 && i > begin && cp != ' ' && x + m_advance[i] > maxWidth + 0.01f) {
            // Breaks at the last space, or inside the word if the line has none to use. With
            // advances of 10 and a width of 45, "ab cde" overflows at 'd': the first line ends
            // before the space and the next begins at 'c'.
            std::size_t breakAt = (lastSpace != std::string::npos && lastSpace > begin) ? lastSpace : i;
            finish(begin, breakAt);
            begin = breakAt;
            while (begin < m_chars.size() && m_chars[begin].codepoint == ' ' && begin < i)
                ++begin;
            lastSpace = std::string::npos;
            x = 0;
            // The characters carried over to the new line were already passed by the loop, so
            // their width is summed again.
            for (std::size_t k = begin; k < i; ++k)
                x += m_advance[k];
        }
        if (cp == ' ') lastSpace = i;
        x += m_advance[i];
    }
    finish(begin, m_chars.size());
    glm::vec2 size(0);
    for (const Line& l : lines) {
        size.x = std::max(size.x, l.width);
        size.y += l.height;
    }
    return size;
}

float Text::preferredWidth() {
    // Measuring fills m_measureLines, leaving the lines of the last placement in m_lines
    // untouched.
    return breakLines(-1, m_measureLines).x;
}

float Text::preferredHeight() {
    const RectTransform* rt = rectTransform();
    const float width = (m_wrap && rt) ? rt->rect().size.x : -1.0f;
    return breakLines(width, m_measureLines).y;
}

int Text::lineCount() {
    const RectTransform* rt = rectTransform();
    breakLines((m_wrap && rt) ? rt->rect().size.x : -1.0f, m_measureLines);
    return int(m_measureLines.size());
}

// Uses the same separators as breakLines, space and newline; a text with neither counts as one
// word.
float Text::widestWord() {
    parse();
    float widest = 0, word = 0;
    for (std::size_t i = 0; i < m_chars.size(); ++i) {
        const char32_t cp = m_chars[i].codepoint;
        if (cp == ' ' || cp == '\n') {
            word = 0;
            continue;
        }
        word += m_advance[i];
        widest = std::max(widest, word);
    }
    return widest;
}

std::u32string Text::shownText() const {
    // Parses into a local list, so the cached characters and links stay as they are and the
    // kMaxChars limit does not apply.
    std::vector<StyledChar> chars;
    parseRichText(m_text, m_rich, float(m_fontSize), chars);
    std::u32string out;
    for (const auto& c : chars)
        out.push_back(c.codepoint);
    return out;
}

void Text::place(const UiRect& r) {
    parse();
    if (m_placedScale == m_advanceScale && m_placedRect.min == r.min && m_placedRect.size == r.size) return;
    const glm::vec2 block = breakLines(m_wrap ? r.size.x : -1.0f, m_lines);
    Font& font = UiSystem::of(engine()).font();
    const float scale = m_advanceScale;
    // The anchor value counts row by row from the top left: 5 gives column 2 and row 1, which is
    // middle right.
    const int col = int(m_alignment) % 3, row = int(m_alignment) / 3;
    float top = row == 0 ? r.max().y : (row == 1 ? r.center().y + block.y * 0.5f : r.min.y + block.y);
    m_placed.clear();
    m_linkBoxes.clear();
    for (const Line& line : m_lines) {
        // Lines are stacked downward from top, and each baseline lies one ascent below the top of
        // its line.
        const float baseline = top - line.ascent;
        float pen =
            col == 0 ? r.min.x : (col == 1 ? r.center().x - line.width * 0.5f : r.max().x - line.width);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const StyledChar& c = m_chars[i];
            const Glyph* g = font.glyph(c.codepoint, int(std::lround(c.size * scale)), c.bold);
            // Glyphs without a width, such as a space, produce no quad, but the pen still moves on
            // below.
            if (g && g->size.x > 0) {
                // The vertical bearing runs from the baseline up to the glyph's top. With bearing
                // 14, height 18 and scale 2, the quad reaches from 2 units below the baseline to 7
                // above it.
                const glm::vec2 min(pen + g->bearing.x / scale,
                                    baseline + (g->bearing.y - g->size.y) / scale);
                m_placed.push_back(
                    {min, min + glm::vec2(g->size) / scale, g->atlasPos, g->size, c.colour, c.hasColour});
            }
            // A link's cells: one box per run of its characters on a line.
            if (c.link) {
                // The box grows only while the previous character on this line has the same link;
                // a link that wraps gets a new box on each line.
                if (!m_linkBoxes.empty() && m_linkBoxes.back().link == c.link && i > line.begin &&
                    m_chars[i - 1].link == c.link)
                    m_linkBoxes.back().max.x = pen + m_advance[i];
                else
                    m_linkBoxes.push_back({{pen, top - line.height}, {pen + m_advance[i], top}, c.link});
            }
            pen += m_advance[i];
        }
        top -= line.height;
    }
    m_placedRect = r;
    m_placedScale = scale;
}

std::string Text::linkAt(glm::vec2 screen) {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    // Brings the boxes up to date with the current text and rectangle before testing. They are in
    // the label's local units, hence the conversion of the screen point.
    place(rt->rect());
    const glm::vec2 p = rt->screenToLocal(screen);
    for (const LinkBox& b : m_linkBoxes)
        if (p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y && b.link <= m_links.size())
            return m_links[b.link - 1u];
    return {};
}

void Text::populate(UiMeshBuilder& out, const RectTransform& rt, float alpha) {
    place(rt.rect());
    if (m_placed.empty()) return;
    Font& font = UiSystem::of(engine()).font();
    out.useTexture(font.texture());
    // Placed glyphs keep atlas positions in pixels, and the division uses the atlas size at the
    // time of drawing.
    const glm::vec2 atlas(font.atlasSize());
    const glm::vec4 base = effectiveColour(alpha);
    for (const Placed& p : m_placed) {
        glm::vec4 c = base;
        // A colour from markup replaces the label's own colour but still takes the tint, and its
        // alpha is multiplied by the label's: 0.5 and 0.5 give 0.25.
        if (p.hasColour) c = glm::vec4(glm::vec3(p.colour) * glm::vec3(tint()), p.colour.a * base.a);
        const glm::vec2 uv0 = glm::vec2(p.atlasPos) / atlas, uv1 = glm::vec2(p.atlasPos + p.size) / atlas;
        out.quad(p.min, p.max, {uv0.x, uv0.y, uv1.x, uv1.y}, UiMeshBuilder::toBytes(c));
    }
}

} // namespace engine
