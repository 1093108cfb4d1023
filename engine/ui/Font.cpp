/*
 * Renders glyphs with FreeType on first request and packs them into one growing RGBA atlas. load()
 * must succeed before glyph() or metrics() give anything; both clamp the size, look in their cache
 * by a packed key and only then turn to the face. A new glyph with pixels gets its spot from
 * place(), which opens shelves and calls grow() when the height runs out. Each write to the atlas
 * raises the texture version.
 */
#include "engine/ui/Font.h"

#include "engine/log/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace engine {

struct Font::Faces {
    FT_Library library = nullptr;
    FT_Face regular = nullptr;
    FT_Face bold = nullptr;
    int regularSize = 0; // the pixel size last set on each face
    int boldSize = 0;
    // The faces belong to the library, so they have to be released before it.
    ~Faces() {
        if (bold) FT_Done_Face(bold);
        if (regular) FT_Done_Face(regular);
        if (library) FT_Done_FreeType(library);
    }
    FT_Face face(bool wantBold, int px) {
        FT_Face f = (wantBold && bold) ? bold : regular;
        // Each face remembers its own size, so switching between regular and bold at one size does
        // not set it again.
        int& current = (f == bold) ? boldSize : regularSize;
        if (current != px) {
            FT_Set_Pixel_Sizes(f, 0, FT_UInt(px));
            current = px;
        }
        return f;
    }
};

namespace {
std::uint64_t key(char32_t cp, int px, bool bold) {
    // Bit 0 is bold, the size starts at bit 1 and the code point at bit 20. Sizes stop at 256, so
    // the fields never overlap: 'A' at 32 bold is 65 << 20 | 64 | 1.
    return (std::uint64_t(cp) << 20) | (std::uint64_t(px) << 1) | (bold ? 1u : 0u);
}
int clampSize(int px) {
    return std::clamp(px, 1, Font::kMaxPixelSize);
}
} // namespace

Font::Font() : m_atlas(std::make_shared<Image>()) {
    m_atlas->width = 512;
    m_atlas->height = 512;
    m_atlas->rgba.assign(std::size_t(512) * 512 * 4, 0);
    // Opaque white corner texel: lets untextured quads share the atlas if a renderer wants to.
    for (int i = 0; i < 4; ++i)
        m_atlas->rgba[std::size_t(i)] = 255;
    m_texture.image = m_atlas;
    m_texture.version = 1;
}

Font::~Font() = default;

bool Font::loaded() const {
    return m_faces && m_faces->regular;
}

bool Font::load(const std::filesystem::path& regular, const std::filesystem::path& bold) {
    // Built aside and moved in only on success, so a failed load leaves the earlier faces and
    // caches in use.
    auto faces = std::make_unique<Faces>();
    if (FT_Init_FreeType(&faces->library) != 0) {
        Log::error("font: FreeType did not start");
        return false;
    }
    if (FT_New_Face(faces->library, regular.string().c_str(), 0, &faces->regular) != 0) {
        Log::error("font: cannot read {}", regular.string());
        return false;
    }
    if (!bold.empty() && FT_New_Face(faces->library, bold.string().c_str(), 0, &faces->bold) != 0) {
        Log::warning("font: cannot read bold face {}; bold text uses the regular face", bold.string());
        // Null makes face() fall back to the regular face.
        faces->bold = nullptr;
    }
    m_faces = std::move(faces);
    // Cached entries were made from the previous faces.
    m_glyphs.clear();
    m_metrics.clear();
    return true;
}

FontMetrics Font::metrics(int px, bool bold) {
    if (!loaded()) return {};
    px = clampSize(px);
    const std::uint64_t k = key(0, px, bold);
    if (auto it = m_metrics.find(k); it != m_metrics.end()) return it->second;
    FT_Face f = m_faces->face(bold, px);
    // FreeType gives these in 64ths of a pixel: 1216 becomes 19.
    FontMetrics m{float(f->size->metrics.ascender) / 64.0f, float(f->size->metrics.descender) / 64.0f,
                  float(f->size->metrics.height) / 64.0f};
    m_metrics.emplace(k, m);
    return m;
}

const Glyph* Font::glyph(char32_t cp, int px, bool bold) {
    if (!loaded()) return nullptr;
    px = clampSize(px);
    const std::uint64_t k = key(cp, px, bold);
    // The returned pointer stays good while more glyphs are added, since unordered_map does not
    // move its elements, but load() invalidates it.
    if (auto it = m_glyphs.find(k); it != m_glyphs.end()) return &it->second;
    FT_Face f = m_faces->face(bold, px);
    FT_UInt index = FT_Get_Char_Index(f, FT_ULong(cp));
    // If the face lacks the replacement character too, index stays 0 and the face's own
    // missing-glyph shape is drawn.
    if (index == 0 && cp != 0xFFFD && cp != ' ') index = FT_Get_Char_Index(f, 0xFFFD);
    if (FT_Load_Glyph(f, index, FT_LOAD_RENDER) != 0) return nullptr;
    const FT_GlyphSlot slot = f->glyph;
    Glyph g;
    g.size = {int(slot->bitmap.width), int(slot->bitmap.rows)};
    g.bearing = {slot->bitmap_left, slot->bitmap_top};
    g.advance = float(slot->advance.x) / 64.0f;
    // Blank glyphs such as a space take no atlas room but are still cached for their advance.
    if (g.size.x > 0 && g.size.y > 0) {
        if (!place(g.size, g.atlasPos)) {
            Log::warning("font: atlas full, glyph U+{:04X} not drawn", std::uint32_t(cp));
            return nullptr;
        }
        for (int y = 0; y < g.size.y; ++y)
            for (int x = 0; x < g.size.x; ++x) {
                const std::uint8_t a = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
                std::uint8_t* p =
                    &m_atlas->rgba[(std::size_t(g.atlasPos.y + y) * m_atlas->width + g.atlasPos.x + x) * 4];
                // White with the coverage in alpha lets the text colour be applied by multiplying.
                p[0] = p[1] = p[2] = 255;
                p[3] = a;
            }
        ++m_texture.version;
    }
    return &m_glyphs.emplace(k, g).first->second;
}

// Shelf packing with a pixel of padding; the atlas doubles its height when a shelf no longer fits.
bool Font::place(glm::ivec2 size, glm::ivec2& pos) {
    // Needs a pixel free on both sides: at width 512 the widest glyph is 510, and growing would
    // not help because only the height changes.
    if (size.x + 2 > m_atlas->width) return false;
    if (m_shelf.x + size.x + 1 > m_atlas->width) {
        // The next shelf starts below the tallest glyph of this one: y 1 with height 30 leads to y
        // 32.
        m_shelf = {1, m_shelf.y + m_shelfHeight + 1};
        m_shelfHeight = 0;
    }
    while (m_shelf.y + size.y + 1 > m_atlas->height) {
        // From 512 the height can double three times, to 4096; after that the glyph is refused.
        if (m_atlas->height * 2 > kMaxAtlasHeight) return false;
        grow();
    }
    pos = m_shelf;
    m_shelf.x += size.x + 1;
    m_shelfHeight = std::max(m_shelfHeight, size.y);
    return true;
}

// Cached glyphs hold pixel positions and stay valid, but texture coordinates divided by the old
// height do not; Graphic's mesh key compares the atlas size for this.
void Font::grow() {
    // Rows run top to bottom, so the old pixels keep their place and only the height changes.
    m_atlas->height *= 2;
    m_atlas->rgba.resize(std::size_t(m_atlas->width) * m_atlas->height * 4, 0);
    ++m_texture.version;
}

} // namespace engine
