/*
 * Shows a screenshot with a post text and keeps both as files in the shared folder.
 * StartShareScreenShot asks the takeScreenShot hook for a picture, ShareScreenShot writes and
 * shows it, and Buttonshare writes the post text and closes the window. The path of the kept
 * picture links these steps: it decides where the text goes, and CloseWindow clears it.
 */
#include "services/PanelShare.h"

#include "services/GameURL.h"

#include "core/Localization.h"
#include "core/MenuSound.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <ctime>
#include <fstream>
#include <system_error>

namespace {

// Replaces each placeholder wherever it occurs: "{0} days in {1}" with 5 and Tessarine gives "5
// days in Tessarine". The search goes on behind the inserted value, so a value that contains its
// own placeholder cannot loop forever.
std::string format2(std::string pattern, const std::string& a, const std::string& b) {
    for (auto [key, value] : {std::pair{"{0}", &a}, std::pair{"{1}", &b}})
        for (std::size_t at = pattern.find(key); at != std::string::npos; at = pattern.find(key, at + value->size()))
            pattern.replace(at, 3, *value);
    return pattern;
}

} // namespace

void PanelShare::Init() {
    // Must be read before a picture is shown, because showing one turns the colour white and
    // CloseWindow restores this one.
    if (engine::UiImage* p = Picture.get()) m_emptyColour = p->colour();
    if (GameUrl.empty()) GameUrl = GameURL::urlReview(false);
}

std::filesystem::path PanelShare::Folder() const {
    return engine().dataFolder().root() / "shared";
}

std::string PanelShare::PostText() const {
    return format2(Localization::GetText("#SharePostText"), std::to_string(DaysCount), GameName) + "\n" + GameUrl;
}

void PanelShare::open(const std::string& text) {
    gameObject().setActive(true);
    if (engine::Text* t = Title.get()) t->setText(Localization::GetText("#Share"));
    if (engine::Text* m = Main.get()) {
        m->setRichText(false);
        m->setText(text);
    }
}

void PanelShare::Buttonshare() {
    WorldEvents::EventStartLoading();
    const std::string post = PostText();
    std::error_code ec;
    // A failure here is not reported on its own; it surfaces when the file below cannot be
    // written.
    std::filesystem::create_directories(Folder(), ec);
    // Beside the picture when one is kept, else on its own.
    std::filesystem::path file = m_picture.empty() ? Folder() / "post.txt" : std::filesystem::path(m_picture).replace_extension(".txt");
    // Truncating means a new post.txt replaces the one of an earlier share.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << post;
    // Flushing pushes the buffered text out before the result is judged, and the test also fails
    // if the file never opened.
    if (out.flush())
        engine::Log::info("share kept in {}", file.string());
    else
        engine::Log::warning("share could not be written to {}", file.string());
    CloseWindow();
}

void PanelShare::CloseWindow() {
    if (resumeGame) resumeGame();
    gameObject().setActive(false);
    shareTexture.reset();
    // Forgotten so that a later share without a screenshot writes post.txt instead of a text
    // beside the old picture.
    m_picture.clear();
    if (engine::UiImage* p = Picture.get()) {
        p->setSprite(nullptr);
        p->setColour(m_emptyColour);
    }
}

void PanelShare::StartShareScreenShot() {
    if (!takeScreenShot) return;
    MenuSound::TakeScreenshot();
    // The shot may be delivered after the window is gone, so the callback checks a Ref first.
    engine::Ref<PanelShare> self(this);
    takeScreenShot([self](const engine::Image& shot) {
        if (PanelShare* p = self.get()) p->ShareScreenShot(shot);
    });
}

void PanelShare::ShareScreenShot(const engine::Image& texture) {
    // A copy of its own, since the sprite shows the picture after the caller's reference has
    // ended.
    shareTexture = std::make_shared<const engine::Image>(texture);
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    // This plain name stays in use if the local time cannot be found.
    char stamp[32] = "screenshot";
    const std::time_t now = std::time(nullptr);
    if (std::tm local{}; localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "screenshot_%Y-%m-%d_%H-%M-%S", &local);
    m_picture = Folder() / (std::string(stamp) + ".png");
    const bool kept = engine::Screenshot::writePng(texture, m_picture);
    if (!kept) {
        engine::Log::warning("screenshot could not be written to {}", m_picture.string());
        // An empty path tells Buttonshare there is no picture to write beside; the window still
        // shows the shot from memory.
        m_picture.clear();
    }
    open(Localization::GetText("#DinoShareScreenShot") + "\n" + GameUrl);
    if (engine::UiImage* p = Picture.get()) {
        p->setSprite(engine::Sprite::fromImage("share", shareTexture));
        p->setColour({1, 1, 1, 1});
    }
    if (engine::Text* s = Saved.get()) {
        s->setRichText(false);
        s->setText(kept ? m_picture.string() : std::string());
    }
}

// The result is only logged; the window's state does not depend on it.
void PanelShare::OnShareIntentListener(bool result, const std::string& appName) {
    engine::Log::info("share result {} {}", result, appName);
}
