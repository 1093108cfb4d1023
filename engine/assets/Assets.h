#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A decoded picture, RGBA8, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Shipped content by path without extension ("data/items" finds data/items.xml). Each path is
/// read once; a missing one is remembered as missing. Paths that come from data are checked and
/// a bad one is a missing asset.
class Assets {
public:
    explicit Assets(std::filesystem::path root) : m_root(std::move(root)) {}
    /// Content made by the build (item icons) is looked for in `generated` after `root`.
    Assets(std::filesystem::path root, std::filesystem::path generated)
        : m_root(std::move(root)), m_generated(std::move(generated)) {}

    const std::filesystem::path& root() const { return m_root; }

    /// The bytes of a text (or binary ".bytes") asset; none when missing.
    std::shared_ptr<const std::string> text(std::string_view path);
    /// A PNG picture; none when missing or undecodable.
    std::shared_ptr<const Image> image(std::string_view path);
    /// Puts content in place of a file (generated content, tests).
    void provideText(std::string path, std::string bytes);
    void provideImage(std::string path, Image image);
    void clearCache();

    /// Largest asset file read, so a corrupt or hostile file cannot exhaust memory.
    static constexpr std::size_t kMaxAssetBytes = std::size_t(64) << 20;

private:
    std::filesystem::path locate(std::string_view path, const std::vector<std::string_view>& extensions) const;

    std::filesystem::path m_root;
    std::filesystem::path m_generated;
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> m_texts;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> m_images;
};

} // namespace engine
