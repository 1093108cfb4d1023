#include "flow/ObbDownloader.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"

#include <cmath>

const std::vector<std::string>& ObbDownloader::RequiredAssets() {
    static const std::vector<std::string> kRequired = {"data/items",          "data/recipes",
                                                       "data/default_value", "data/test",
                                                       "data/system/Localization", "data/system/Quest"};
    return kRequired;
}

std::string ObbDownloader::ProgressText(float progress) {
    // Halves go to the even neighbour, as the default rounding mode does.
    return "Starting.. " + std::to_string(int(std::nearbyint(double(progress) * 110.0))) + "%";
}

void ObbDownloader::setLabel(const std::string& text) {
    if (m_LoadingLabel)
        m_LoadingLabel->setText(text);
}

void ObbDownloader::Start() {
    setLabel("Initializing..");
    for (const std::string& path : RequiredAssets()) {
        if (!engine().assets().text(path)) {
            engine::Log::error("game data is missing: {} (looked in {})", path, engine().assets().root().string());
            setLabel("Game data is missing: " + path);
            invoke([this] { engine().quit(); }, 10.0f);
            return;
        }
    }
    m_LoadingProgress = engine().scenes().loadSceneAsync("Logo", engine::LoadSceneMode::Single);
}

void ObbDownloader::Update() {
    if (m_LoadingProgress && !m_LoadingProgress->isDone())
        setLabel(ProgressText(m_LoadingProgress->progress()));
}
