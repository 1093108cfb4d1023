#pragma once

#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

/// One rendered glyph: where it sits in the atlas (pixels) and how it advances the pen.
struct Glyph {
    glm::ivec2 atlasPos{0};
    glm::ivec2 size{0};    ///< bitmap size in pixels
    glm::ivec2 bearing{0}; ///< left and top of the bitmap from the pen on the baseline
    float advance = 0;
};

struct FontMetrics {
    float ascender = 0;
    float descender = 0; ///< negative: below the baseline
    float lineHeight = 0;
};

/// The interface's font: a regular and a bold face read with FreeType, rendered on demand into
/// one atlas shared by all sizes. The atlas grows when full; its version changes with every new
/// glyph so the renderer uploads it again.
class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Loads the faces; the bold face is optional (bold text then uses the regular one).
    bool load(const std::filesystem::path& regular, const std::filesystem::path& bold = {});
    bool loaded() const;

    /// The glyph of a code point at a pixel size, rendered now if it is new; the replacement
    /// glyph for a code point the face lacks. None when no face is loaded or the atlas is full.
    const Glyph* glyph(char32_t codepoint, int pixelSize, bool bold);
    FontMetrics metrics(int pixelSize, bool bold);

    const UiTexture& texture() const { return m_texture; }
    glm::ivec2 atlasSize() const { return {m_atlas->width, m_atlas->height}; }

    static constexpr int kMaxPixelSize = 256;
    static constexpr int kMaxAtlasHeight = 4096;

private:
    struct Faces;
    bool place(glm::ivec2 size, glm::ivec2& pos);
    void grow();

    std::unique_ptr<Faces> m_faces;
    std::shared_ptr<Image> m_atlas;
    UiTexture m_texture;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
    std::unordered_map<std::uint64_t, FontMetrics> m_metrics;
    glm::ivec2 m_shelf{1, 1}; // pen on the current shelf
    int m_shelfHeight = 0;
};

} // namespace engine
