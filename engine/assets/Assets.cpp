/*
 * Loads texts and pictures by relative path and keeps the outcome, found or not, in one map per
 * kind. A request goes from the map to the path check, then to the file search, the read and, for
 * pictures, the decoder. Provided content enters the same maps and so wins over files. Results are
 * shared pointers, which stay valid for their holders after an entry is replaced or the cache
 * cleared.
 */
#include "engine/assets/Assets.h"

#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"

#include <stb_image.h>

namespace engine {

namespace fs = std::filesystem;

// Tries each extension under the shipped root before turning to the generated folder, so a shipped
// file hides a generated one. The path is not checked here; callers pass it through
// isSafeRelativePath first. With the error_code overload, a candidate that cannot be examined
// counts as absent instead of throwing.
fs::path Assets::locate(std::string_view path, const std::vector<std::string_view>& extensions) const {
    std::error_code ec;
    for (const fs::path* root : {&m_root, &m_generated}) {
        if (root->empty()) continue;
        for (std::string_view ext : extensions) {
            fs::path candidate = *root / (std::string(path) + std::string(ext));
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return {};
}

std::shared_ptr<const std::string> Assets::text(std::string_view path) {
    if (auto it = m_texts.find(path); it != m_texts.end()) return it->second;
    std::shared_ptr<const std::string> result;
    if (!isSafeRelativePath(path)) {
        Log::error("asset path refused: '{}'", std::string(path.substr(0, 200)));
    } else {
        static const std::vector<std::string_view> kTextExtensions = {".xml",   ".csv", ".txt", ".json",
                                                                      ".bytes", ".obj", ""};
        fs::path file = locate(path, kTextExtensions);
        if (!file.empty()) {
            std::string error;
            if (auto bytes = readFile(file, &error, kMaxAssetBytes))
                result = std::make_shared<const std::string>(std::move(*bytes));
            else
                Log::error("asset {}: {}", std::string(path), error);
        }
    }
    // A null result is stored too, so later calls neither search the disk nor log again until
    // clearCache or provideText changes the entry.
    m_texts.emplace(std::string(path), result);
    return result;
}

std::shared_ptr<const Image> Assets::image(std::string_view path) {
    if (auto it = m_images.find(path); it != m_images.end()) return it->second;
    std::shared_ptr<const Image> result;
    if (!isSafeRelativePath(path)) {
        Log::error("asset path refused: '{}'", std::string(path.substr(0, 200)));
    } else {
        fs::path file = locate(path, {".png", ""});
        std::string error;
        auto bytes = file.empty() ? std::nullopt : readFile(file, &error, kMaxAssetBytes);
        if (bytes) {
            int w = 0, h = 0, n = 0;
            stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                                    int(bytes->size()), &w, &h, &n, 4);
            if (pixels) {
                auto img = std::make_shared<Image>();
                img->width = w;
                img->height = h;
                // The 4 passed to the decoder forces four channels whatever the file holds, and
                // this size relies on it: 16 x 16 pixels give 1024 bytes.
                img->rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
                stbi_image_free(pixels);
                result = img;
            } else {
                Log::error("picture {} cannot be decoded: {}", std::string(path), stbi_failure_reason());
            }
        }
    }
    m_images.emplace(std::string(path), result);
    return result;
}

// The key must equal the string later requested: "data/items" and "data/items.xml" are separate
// entries.
void Assets::provideText(std::string path, std::string bytes) {
    m_texts.insert_or_assign(std::move(path), std::make_shared<const std::string>(std::move(bytes)));
}

void Assets::provideImage(std::string path, Image image) {
    m_images.insert_or_assign(std::move(path), std::make_shared<const Image>(std::move(image)));
}

void Assets::clearCache() {
    m_texts.clear();
    m_images.clear();
}

} // namespace engine
