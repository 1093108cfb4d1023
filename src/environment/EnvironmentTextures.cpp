/*
 * Paints the environment's pictures pixel by pixel from integer hashes, tiling noise and sums of
 * sines, and wraps them in textures. The public functions keep their results in function-local
 * statics, so the first call pays for the painting and later calls return the same shared
 * textures. paint turns a per-pixel colour function into an image, make turns the image into a
 * texture, and flipBook repeats both over 60 phases of a loop. Whole-number frequencies and
 * wrapped lattices make the cloud and water pictures join up across their edges.
 */
#include "environment/EnvironmentTextures.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace EnvironmentTextures {

namespace {

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float cell(int x, int y, int period, std::uint32_t seed) {
    // In C++ the remainder keeps the sign of a negative value, so the period is added before a
    // second remainder: -1 with period 4 becomes 3, the last cell.
    const auto wrap = [period](int v) { return std::uint32_t(((v % period) + period) % period); };
    return float(hash(wrap(x), wrap(y), seed) & 0xffffu) / 65535.f;
}

/// Value noise that repeats every `period` lattice cells.
float tiledNoise(float x, float y, int period, std::uint32_t seed) {
    // Using floor rather than a plain cast keeps the fraction between 0 and 1 for negative
    // coordinates too. The cubic below has zero slope at both ends, which softens the lattice
    // lines.
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    const float fx = x - float(ix), fy = y - float(iy);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = cell(ix, iy, period, seed), b = cell(ix + 1, iy, period, seed);
    const float c = cell(ix, iy + 1, period, seed), d = cell(ix + 1, iy + 1, period, seed);
    return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}

/// Octaves of tiled noise over a picture of `size` pixels, repeating across its edges.
float tiledFbm(float px, float py, int size, int basePeriod, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles the period and halves the weight, so it still repeats after size
        // pixels. Clouds pass period 4 and 5 octaves: 4 to 64 cells across 256 pixels, the finest
        // 4 pixels wide. Dividing by the summed weights, 0.96875 there, brings the result back to
        // the range 0 to 1.
        sum += amp * tiledNoise(px / float(size) * float(period), py / float(size) * float(period), period,
                                seed + o);
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    return sum / norm;
}

std::uint8_t byte(float v) {
    return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

TexturePtr make(engine::Image image, std::string name, engine::TextureWrap wrap) {
    auto t = std::make_shared<engine::Texture>(std::move(image), std::move(name));
    t->setWrap(wrap);
    return t;
}

template <class F> engine::Image paint(int w, int h, F&& colour) {
    engine::Image img{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::vec4 c = colour(x, y);
            std::uint8_t* p = &img.rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = byte(c.a);
        }
    return img;
}

struct SkyColours {
    glm::vec3 zenith, horizon, glow;
    float stars;
};

SkyColours coloursOf(SkyPhase phase) {
    switch (phase) {
    case SkyPhase::Day:
        return {{0.18f, 0.42f, 0.85f}, {0.66f, 0.8f, 0.94f}, {0, 0, 0}, 0};
    case SkyPhase::Evening:
        return {{0.16f, 0.2f, 0.45f}, {0.98f, 0.56f, 0.32f}, {1.0f, 0.42f, 0.16f}, 0};
    case SkyPhase::Night:
        break;
    }
    return {{0.005f, 0.01f, 0.04f}, {0.04f, 0.06f, 0.13f}, {0, 0, 0}, 1};
}

SkySet makeSky(SkyPhase phase) {
    constexpr int N = 128;
    const SkyColours c = coloursOf(phase);
    const char* names[] = {"Front", "Back", "Left", "Right", "Up", "Down"};
    // Each face's direction for its picture's (s, t) in [-1, 1], t running down the picture;
    // the sky shader reads the faces the same way.
    const auto direction = [](int face, float s, float t) -> glm::vec3 {
        switch (face) {
        case 0:
            return {s, -t, 1};
        case 1:
            return {-s, -t, -1};
        case 2:
            return {-1, -t, s};
        case 3:
            return {1, -t, -s};
        case 4:
            return {s, 1, t};
        default:
            return {s, -1, -t};
        }
    };
    SkySet set;
    for (int face = 0; face < 6; ++face) {
        engine::Image img = paint(N, N, [&](int x, int y) {
            const glm::vec3 d =
                glm::normalize(direction(face, (float(x) + 0.5f) / N * 2 - 1, (float(y) + 0.5f) / N * 2 - 1));
            const float up = std::max(d.y, 0.f);
            glm::vec3 col = glm::mix(c.horizon, c.zenith, std::pow(up, 0.55f));
            // The low sun's glow on both sides where it rises and sets.
            col += c.glow * std::pow(std::abs(d.x), 6.f) * std::pow(1 - up, 5.f) * 0.6f;
            if (c.stars > 0 && d.y > 0.05f) {
                const std::uint32_t hsh = hash(std::uint32_t(x), std::uint32_t(y), std::uint32_t(face + 11));
                // About 5 in 1024 pixels become stars. Bits 10 to 17, which had no part in
                // choosing the pixel, set a brightness from 0.5 to just under 1, and the factor up
                // dims stars near the horizon.
                if ((hsh & 0x3ffu) < 5) col += glm::vec3(0.5f + float((hsh >> 10) & 0xffu) / 512.f) * up;
            }
            if (d.y < 0) col = c.horizon * 0.5f;
            return glm::vec4(col, 1);
        });
        // Clamp keeps filtering from bleeding a face's opposite edge into the seam between faces.
        set.push_back(make(std::move(img), std::string("Sky") + names[face], engine::TextureWrap::Clamp));
    }
    return set;
}

// A height field of waves whose wave numbers are whole, so it tiles, and whose phases turn a
// whole number of times over the loop, so frame 59 runs on into frame 0.
float waveHeight(float u, float v, float phase) {
    struct Wave {
        int kx, ky, speed;
        float amp;
    };
    // The amplitudes add up to 1.25, so heights stay within -1.25 to 1.25, and a painter that maps
    // them to a colour may clip at the crests.
    static const Wave waves[] = {
        {1, 2, 1, 0.5f}, {3, -1, 2, 0.3f}, {-2, 3, 1, 0.25f}, {5, 4, 3, 0.12f}, {-7, 2, 2, 0.08f}};
    float h = 0;
    for (const Wave& w : waves)
        h += w.amp *
             std::sin(glm::two_pi<float>() * (float(w.kx) * u + float(w.ky) * v) + float(w.speed) * phase);
    return h;
}

constexpr int kWaterSize = 64;

/// The sea's 60 looping frames named prefix00..prefix59, each pixel from (u, v, x, y, phase).
template <class F> std::vector<TexturePtr> flipBook(const char* prefix, F&& pixel) {
    std::vector<TexturePtr> out;
    for (int f = 0; f < 60; ++f) {
        const float phase = glm::two_pi<float>() * float(f) / 60.f;
        engine::Image img = paint(kWaterSize, kWaterSize, [&](int x, int y) {
            return pixel(float(x) / kWaterSize, float(y) / kWaterSize, x, y, phase);
        });
        char name[32];
        std::snprintf(name, sizeof name, "%s%02d", prefix, f);
        out.push_back(make(std::move(img), name, engine::TextureWrap::Repeat));
    }
    return out;
}

} // namespace

const SkySet& Sky(SkyPhase phase) {
    // All three sets are built on the first call, whichever phase is asked for.
    static const SkySet day = makeSky(SkyPhase::Day);
    static const SkySet evening = makeSky(SkyPhase::Evening);
    static const SkySet night = makeSky(SkyPhase::Night);
    return phase == SkyPhase::Day ? day : phase == SkyPhase::Evening ? evening : night;
}

const TexturePtr& Clouds() {
    static const TexturePtr t = make(paint(256, 256,
                                           [](int x, int y) {
                                               const float n = tiledFbm(float(x), float(y), 256, 4, 5, 7);
                                               return glm::vec4(glm::vec3(n), 1);
                                           }),
                                     "Clouds", engine::TextureWrap::Repeat);
    return t;
}

const std::vector<TexturePtr>& WaterNormals() {
    static const std::vector<TexturePtr> frames =
        flipBook("water_hm", [](float u, float v, int, int, float phase) {
            // Takes central differences one pixel each way; reading past the edge works because
            // the waves repeat with period 1. Flat water gives n = (0, 0, 1), stored as 128, 128,
            // 255, and the water shader undoes the mapping with * 2 - 1.
            const float e = 1.f / kWaterSize;
            const float dx = (waveHeight(u + e, v, phase) - waveHeight(u - e, v, phase)) * 0.5f;
            const float dy = (waveHeight(u, v + e, phase) - waveHeight(u, v - e, phase)) * 0.5f;
            const glm::vec3 n = glm::normalize(glm::vec3(-dx * 6, -dy * 6, 1));
            return glm::vec4(n * 0.5f + 0.5f, 1);
        });
    return frames;
}

const std::vector<TexturePtr>& WaterFoam() {
    static const std::vector<TexturePtr> frames = flipBook("dudv_foam", [](float u, float v, int x, int y,
                                                                           float phase) {
        const float crest = waveHeight(u, v, phase) * 0.5f + 0.5f;
        const float n = tiledFbm(float(x), float(y), kWaterSize, 4, 3, 19);
        // Red and green hold distortion centred on 0.5. Blue is the foam, which the water shader
        // fades in from 0.82 to 0.97, so just the highest mixes of crest and noise show.
        return glm::vec4(0.5f + 0.2f * (n - 0.5f), 0.5f + 0.2f * (crest - 0.5f), crest * 0.6f + n * 0.4f, 1);
    });
    return frames;
}

const TexturePtr& Caustics() {
    static const TexturePtr t = [] {
        constexpr int Tile = 64;
        const auto light = [](float u, float v, int frame) {
            // The three waves turn 1, 2 and 1 whole times over 48 frames, so the last frame leads
            // back into the first.
            const float ph = glm::two_pi<float>() * float(frame) / 48.f;
            const float a = std::sin(glm::two_pi<float>() * (2 * u + v) + ph);
            const float b = std::sin(glm::two_pi<float>() * (-u + 3 * v) - 2 * ph);
            const float c = std::sin(glm::two_pi<float>() * (3 * u - 2 * v) + ph);
            // Light peaks where the waves cancel: a sum of 0 gives 1, a sum of 1.5 only 0.5 to the
            // 8th, about 0.004, which leaves thin bright lines.
            return std::pow(1 - std::abs(a + b + c) / 3.f, 8.f);
        };
        engine::Image img = paint(Tile * 4, Tile * 4, [&](int x, int y) {
            const int tile = (y / Tile) * 4 + x / Tile;
            const float u = float(x % Tile) / Tile, v = float(y % Tile) / Tile;
            // Frames run through the 16 tiles in red, then green, then blue. Frame 37 is blue tile
            // 5, which is column 1, row 1, at atlas offset 0.25, 0.25.
            return glm::vec4(light(u, v, tile), light(u, v, tile + 16), light(u, v, tile + 32), 1);
        });
        return make(std::move(img), "Caustics", engine::TextureWrap::Clamp);
    }();
    return t;
}

const TexturePtr& RainDrop() {
    static const TexturePtr t = make(paint(8, 64,
                                           [](int x, int y) {
                                               // Runs from 0.125 at the side columns to 0.875 at
                                               // the two middle ones; squaring it in the alpha
                                               // narrows the streak.
                                               const float across = 1 - std::abs((float(x) + 0.5f) / 4.f - 1);
                                               const float along = float(y) / 63.f; // faint tail, bright head
                                               return glm::vec4(1, 1, 1, across * across * along);
                                           }),
                                     "RainDrop", engine::TextureWrap::Clamp);
    return t;
}

const TexturePtr& SnowFlake() {
    static const TexturePtr t =
        make(paint(32, 32,
                   [](int x, int y) {
                       const float r = glm::length(glm::vec2(float(x) - 15.5f, float(y) - 15.5f)) / 16.f;
                       return glm::vec4(1, 1, 1, std::clamp(1 - r, 0.f, 1.f));
                   }),
             "SnowFlake", engine::TextureWrap::Clamp);
    return t;
}

const TexturePtr& Ripple() {
    static const TexturePtr t =
        make(paint(64, 64,
                   [](int x, int y) {
                       const float r = glm::length(glm::vec2(float(x) - 31.5f, float(y) - 31.5f)) / 32.f;
                       // A bell curve around radius 0.8: alpha falls to about 0.37 at 0.87 and to
                       // about 0.001 at the middle of each side, so the ring fades out inside the
                       // picture.
                       const float ring = std::exp(-std::pow((r - 0.8f) / 0.07f, 2.f));
                       return glm::vec4(1, 1, 1, ring);
                   }),
             "Ripple", engine::TextureWrap::Clamp);
    return t;
}

} // namespace EnvironmentTextures
