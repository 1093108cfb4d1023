#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/scenes/SceneManager.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Text;
}

/// The first scene's check that the game's data is all there before the logo scene loads.
/// The data ships beside the program, so there is nothing to download: complete data goes on to
/// the logo at once; missing data is named on screen and the game quits after 10 s.
class ObbDownloader : public engine::Component {
public:
    engine::Ref<engine::Text> m_LoadingLabel;
    std::shared_ptr<engine::AsyncOperation> m_LoadingProgress;

    /// The shipped tables the game cannot start without.
    static const std::vector<std::string>& RequiredAssets();
    /// "Starting.. 55%" for a progress of 0.5 (the factor 110 shows 0.9 as 99%).
    static std::string ProgressText(float progress);

    void Start() override;
    void Update() override;

private:
    void setLabel(const std::string& text);
};
