/*
 * Turns an image element into quads and triangles for the mesh builder. populate picks the
 * texture, fits the rectangle to the picture when its aspect is kept, and then emits one stretched
 * quad or hands over to the sliced or filled shape; filled in turn passes a radial sweep on. The
 * sliced and filled shapes work in fractions from 0 to 1 and take their texture coordinates from
 * lerpUv, so the flip between upward y and downward v sits in one place. sliced reads m_sprite
 * without a test, so it may only be reached with a sprite set.
 */
#include "engine/ui/UiImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
const UiTexture kWhite{};

// With uv (0, 0, 1, 1), f (0.25, 0.25) gives (0.25, 0.75): a quarter up from the bottom is three
// quarters down the picture.
glm::vec2 lerpUv(glm::vec4 uv, glm::vec2 f) {
    // f is (0,0) at the bottom left; uv.y is the top row's v.
    return {uv.x + (uv.z - uv.x) * f.x, uv.w + (uv.y - uv.w) * f.y};
}
} // namespace

// A target is enough by itself; an image needs both a size and pixel bytes.
bool UiImage::hasPicture() const {
    if (!m_sprite) return false;
    if (m_sprite->texture.target) return true;
    const Image* image = m_sprite->texture.image.get();
    return image && image->width > 0 && image->height > 0 && !image->rgba.empty();
}

void UiImage::populate(UiMeshBuilder& out, const RectTransform& rt, float alpha) {
    // An image that keeps a picture's aspect is an icon: with no picture it shows nothing, not a
    // white box.
    if (m_preserveAspect && !m_sprite) return;
    const glm::u8vec4 colour = UiMeshBuilder::toBytes(effectiveColour(alpha));
    out.useTexture(m_sprite ? m_sprite->texture : kWhite);
    UiRect r = rt.rect();
    // The size tests guard the divisions below. A square sprite in a 200x100 rectangle has want 1
    // against 2, so the width drops to 100 and the result is centred with 50 free on either side.
    if (m_preserveAspect && m_sprite && m_sprite->size.x > 0 && m_sprite->size.y > 0 && r.size.x > 0 &&
        r.size.y > 0) {
        const float want = m_sprite->size.x / m_sprite->size.y;
        glm::vec2 size = r.size;
        if (size.x / size.y > want)
            size.x = size.y * want;
        else
            size.y = size.x / want;
        r = {r.center() - size * 0.5f, size};
    }
    switch (m_type) {
    case Type::Sliced:
        // Without a sprite or with no border there is nothing to slice, and the plain quad below
        // is drawn.
        if (m_sprite && m_sprite->border != glm::vec4(0)) {
            sliced(out, r, colour);
            return;
        }
        break;
    case Type::Filled:
        filled(out, r, colour);
        return;
    case Type::Simple:
        break;
    }
    out.quad(r.min, r.max(), m_sprite ? m_sprite->uv : glm::vec4(0, 0, 1, 1), colour);
}

void UiImage::sliced(UiMeshBuilder& out, UiRect r, glm::u8vec4 colour) {
    const Sprite& s = *m_sprite;
    // Insets in local units, shrunk evenly when the rectangle is smaller than the borders.
    glm::vec2 lo(s.border.x, s.border.y), hi(s.border.z, s.border.w);
    for (int a = 0; a < 2; ++a) {
        // The sum is taken before either inset changes, so both shrink by one factor: 30 and 30 in
        // a width of 40 become 20 and 20.
        const float total = lo[a] + hi[a];
        if (total > r.size[a] && total > 0) {
            lo[a] *= r.size[a] / total;
            hi[a] *= r.size[a] / total;
        }
    }
    const float xs[4] = {r.min.x, r.min.x + lo.x, r.max().x - hi.x, r.max().x};
    const float ys[4] = {r.min.y, r.min.y + lo.y, r.max().y - hi.y, r.max().y};
    // The cuts in the picture use the full border, not the shrunk insets, so a squeezed corner
    // still shows its whole corner picture.
    const float us[4] = {0, s.border.x / s.size.x, 1 - s.border.z / s.size.x, 1};
    const float vs[4] = {0, s.border.y / s.size.y, 1 - s.border.w / s.size.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // a is the lower left corner and b the upper right; the quad takes them as left, top,
            // right, bottom, the order of Sprite's uv.
            const glm::vec2 a = lerpUv(s.uv, {us[i], vs[j]}), b = lerpUv(s.uv, {us[i + 1], vs[j + 1]});
            out.quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {a.x, b.y, b.x, a.y}, colour);
        }
}

void UiImage::filled(UiMeshBuilder& out, UiRect r, glm::u8vec4 colour) {
    if (m_fillAmount <= 0) return;
    const glm::vec4 uv = m_sprite ? m_sprite->uv : glm::vec4(0, 0, 1, 1);
    if (m_fillMethod == FillMethod::Radial360) {
        radial(out, r, colour);
        return;
    }
    const int axis = m_fillMethod == FillMethod::Horizontal ? 0 : 1;
    // The filled part as fractions of the rectangle. The texture is cropped with it, not squeezed:
    // horizontal, origin 1 and amount 0.3 give x from 0.7 to 1 of both.
    glm::vec2 f0(0), f1(1);
    if (m_fillOrigin == 0)
        f1[axis] = m_fillAmount;
    else
        f0[axis] = 1 - m_fillAmount;
    const glm::vec2 a = lerpUv(uv, f0), b = lerpUv(uv, f1);
    out.quad(r.min + r.size * f0, r.min + r.size * f1, {a.x, b.y, b.x, a.y}, colour);
}

// A sweep around the centre as a fan of triangles, each edge point on the rectangle's border.
void UiImage::radial(UiMeshBuilder& out, UiRect r, glm::u8vec4 colour) {
    const glm::vec4 uv = m_sprite ? m_sprite->uv : glm::vec4(0, 0, 1, 1);
    constexpr float kPi = std::numbers::pi_v<float>;
    const float startAngles[4] = {-kPi / 2, 0, kPi / 2, kPi}; // bottom, right, top, left
    // The mask keeps any origin inside the table.
    const float start = startAngles[m_fillOrigin & 3];
    // Angles grow counter-clockwise with y up, so a clockwise sweep is negative.
    const float sweep = 2 * kPi * m_fillAmount * (m_clockwise ? -1.0f : 1.0f);
    auto edge = [](float angle) {
        // Where a ray from the centre of the unit square meets its border, in 0..1.
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        // The longer component reaches 0.5 first. At 45 degrees both are 0.707, so t is 0.707 and
        // the point is the corner (1, 1). The divisor never gets near zero, as one component is at
        // least about 0.707.
        const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
        return glm::vec2(0.5f) + d * t;
    };
    constexpr int kSegments = 48;
    // Steps follow the amount, so 0.1 gives ceil(4.8) = 5, and the smallest fill still gets one
    // triangle.
    const int steps = std::max(1, int(std::ceil(kSegments * m_fillAmount)));
    const glm::vec2 c(0.5f);
    glm::vec2 prev = edge(start);
    for (int i = 1; i <= steps; ++i) {
        const glm::vec2 next = edge(start + sweep * float(i) / float(steps));
        const glm::vec2 f[3] = {c, prev, next};
        glm::vec2 pos[3], uvs[3];
        for (int k = 0; k < 3; ++k) {
            pos[k] = r.min + r.size * f[k];
            uvs[k] = lerpUv(uv, f[k]);
        }
        out.triangle(pos, uvs, colour);
        prev = next;
    }
}

} // namespace engine
