#pragma once

#include "engine/assets/Assets.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Text;
class UiImage;
} // namespace engine

/// The share window. This desktop has no share sheet, so a share keeps what a post would carry:
/// the screenshot share writes the picture as a PNG into the data folder's "shared" folder and
/// shows it with the post text; the share button writes the post text beside it.
class PanelShare : public engine::Component {
public:
    /// Takes a screenshot and hands it over (the island's save manager); none: no shot.
    static inline std::function<void(std::function<void(const engine::Image&)>)> takeScreenShot;
    /// Lets the game run again when the window closes.
    static inline std::function<void()> resumeGame;

    engine::Ref<engine::Text> Main;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::UiImage> Picture;
    /// Where the kept files went, shown under the text.
    engine::Ref<engine::Text> Saved;
    std::uint16_t DaysCount = 5;
    std::string GameName = "Tessarine";
    /// The game's store page; empty: this market's web link, set by Init.
    std::string GameUrl;
    std::shared_ptr<const engine::Image> shareTexture;

    void Init();
    void Show() {}
    void Buttonshare();
    void CloseWindow();
    void StartShareScreenShot();
    void ShareScreenShot(const engine::Image& texture);
    void OnShareIntentListener(bool result, const std::string& appName);

    /// The post of the share button: "#SharePostText" with the days and the name, and the link.
    std::string PostText() const;
    /// The folder the shares are kept in.
    std::filesystem::path Folder() const;

private:
    void open(const std::string& text);
    std::filesystem::path m_picture; ///< the kept screenshot of the window on screen, if any
    glm::vec4 m_emptyColour{0, 0, 0, 1}; ///< the frame's colour without a picture
};
