#pragma once

// What the promotion tests serve: a cross-promotion document naming pictures on a local server,
// and real JPEG and PNG pictures drawn here.
#include "engine/assets/Assets.h"

#include <stb_image_write.h>

#include <cmath>
#include <string>

namespace crosspromo_fixture {

inline void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
}

/// Another island game's picture: a dusk sky over a volcano and the sea, w x h pixels.
inline engine::Image landscape(int w, int h) {
    engine::Image img{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4, 255)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = float(x) / float(w), v = float(y) / float(h);
            const float peak = 0.3f + 0.45f * std::max(0.0f, 1.0f - std::abs(u - 0.62f) * 3.2f);
            std::uint8_t* p = &img.rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            if (v > 0.72f) { // the sea
                p[0] = 30, p[1] = std::uint8_t(110 + 40 * (v - 0.72f)), p[2] = 150;
            } else if (1.0f - v / 0.72f < peak) { // the mountain
                p[0] = 70, p[1] = 62, p[2] = 58;
            } else { // the sky, orange low down
                p[0] = std::uint8_t(120 + 130 * v), p[1] = std::uint8_t(90 + 90 * v), p[2] = std::uint8_t(170 - 60 * v);
            }
        }
    return img;
}

/// A round green emblem on a plain square: an icon.
inline engine::Image emblem(int n) {
    engine::Image img{n, n, std::vector<std::uint8_t>(std::size_t(n) * std::size_t(n) * 4, 255)};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            std::uint8_t* p = &img.rgba[(std::size_t(y) * std::size_t(n) + std::size_t(x)) * 4];
            const float d = std::hypot(float(x) - n / 2.0f, float(y) - n / 2.0f) / (n / 2.0f);
            if (d < 0.7f) p[0] = 60, p[1] = 170, p[2] = 80;
            else p[0] = 240, p[1] = 200, p[2] = 120;
        }
    return img;
}

inline std::string jpeg(const engine::Image& img) {
    std::string out;
    stbi_write_jpg_to_func(&appendBytes, &out, img.width, img.height, 4, img.rgba.data(), 90);
    return out;
}

inline std::string png(const engine::Image& img) {
    std::string out;
    stbi_write_png_to_func(&appendBytes, &out, img.width, img.height, 4, img.rgba.data(), img.width * 4);
    return out;
}

/// One game of the document; its pictures are at base + "/pic/<id>.jpg" and "/icon/<id>.png".
inline std::string game(const std::string& base, const std::string& id, bool featured = false,
                        const std::string& store = "", const std::string& langs = "") {
    const std::string link = store.empty() ? "https://play.google.com/store/apps/details?id=" + id : store;
    const std::string lang = langs.empty()
        ? "<Lang><LangId>EN</LangId><Name>Game " + id.substr(id.rfind('.') + 1) + "</Name><Text>Sail to the volcano isles</Text>"
          "<PicturePortraitURL>" + base + "/tall/" + id + ".jpg</PicturePortraitURL>"
          "<PictureLandscapeURL>" + base + "/pic/" + id + ".jpg</PictureLandscapeURL>"
          "<IconURL>" + base + "/icon/" + id + ".png</IconURL></Lang>"
        : langs;
    return "<Game><BundleId>" + id + "</BundleId><PlayMarketId>" + link + "</PlayMarketId>"
           "<ForceUpdateVersion>1.0</ForceUpdateVersion><LatestVersion>1.0</LatestVersion>"
           "<Featured>" + (featured ? "true" : "false") + "</Featured><Enabled>true</Enabled><ShowIcon>true</ShowIcon>"
           "<Langs>" + lang + "</Langs></Game>";
}

inline std::string document(const std::string& games) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><CrossPromo xmlns=\"Xk\"><Games>" + games + "</Games></CrossPromo>";
}

} // namespace crosspromo_fixture
