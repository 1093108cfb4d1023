#pragma once

#include "engine/objects/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace engine {

class Canvas;

/// Where a label's text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// A label: UTF-8 text with the game's markup, drawn with the interface font at the canvas's
/// pixel scale, wrapped at word boundaries to the rectangle's width when wrapping is on.
class Text : public Graphic {
public:
    const std::string& text() const { return m_text; }
    void setText(std::string text);
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size);
    bool bold() const { return m_bold; }
    void setBold(bool v);
    TextAnchor alignment() const { return m_alignment; }
    void setAlignment(TextAnchor a);
    bool richText() const { return m_rich; }
    void setRichText(bool v);
    bool wrap() const { return m_wrap; }
    void setWrap(bool v);
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float v);

    /// Width of the longest line without wrapping, in layout units.
    float preferredWidth();
    /// Height of the text wrapped to the current width (when wrapping), in layout units.
    float preferredHeight();
    float preferredSize(int axis) override { return axis == 0 ? preferredWidth() : preferredHeight(); }
    /// The characters as shown, markup removed.
    std::u32string shownText() const;
    int lineCount();
    /// The widest word's width in layout units: wider than the rectangle, wrapped text breaks
    /// inside it.
    float widestWord();

    void populate(UiMeshBuilder& out, const RectTransform& rect, float alpha) override;

    /// The name of the hyperlink (<link="name">) under a screen point; empty when none is there.
    std::string linkAt(glm::vec2 screen);

    static constexpr std::size_t kMaxChars = 16384;

private:
    struct Placed {
        glm::vec2 min, max;
        glm::ivec2 atlasPos, size;
        glm::vec4 colour;
        bool hasColour;
    };
    struct LinkBox {
        glm::vec2 min, max;
        std::uint16_t link;
    };
    struct Line {
        std::size_t begin, end; // chars [begin, end)
        float width, ascent, height;
    };
    float pixelScale() const;
    void parse();
    /// Breaks into lines for a width (none: no wrapping); returns the block's size.
    glm::vec2 breakLines(float maxWidth, std::vector<Line>& lines);
    void place(const UiRect& rect);

    std::string m_text;
    int m_fontSize = 14;
    bool m_bold = false;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_rich = true;
    bool m_wrap = true;
    float m_lineSpacing = 1;

    bool m_parsed = false;
    std::vector<StyledChar> m_chars;
    std::vector<float> m_advance;
    std::vector<Line> m_lines;
    std::vector<Line> m_measureLines;
    std::vector<Placed> m_placed;
    std::vector<std::string> m_links;
    std::vector<LinkBox> m_linkBoxes;
    UiRect m_placedRect{{0, 0}, {-1, -1}};
    float m_placedScale = 0;
    float m_advanceScale = 0;
    mutable Ref<Canvas> m_canvas;
};

} // namespace engine
