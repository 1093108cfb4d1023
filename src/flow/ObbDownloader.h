#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/scenes/SceneManager.h"

#include <memory>
#include <string>

namespace engine {
class Text;
}

/// The first scene: checks that the game's data is all there and reads (GameDataCheck), then
/// waits for the network clock's exchange to settle before the logo scene loads, so every later
/// reader of the clock sees the state it keeps for the run. The data ships beside the program,
/// so there is nothing to download. Data that is missing or broken is named on screen and the
/// game quits after 10 s with a failure status.
class ObbDownloader : public engine::Component {
public:
    engine::Ref<engine::Text> m_LoadingLabel;
    std::shared_ptr<engine::AsyncOperation> m_LoadingProgress;

    /// The status the game ends with when its data does not read.
    static constexpr int kDataFailureStatus = 3;

    /// "Starting.. 55%" for a progress of 0.5 (the factor 110 shows 0.9 as 99%).
    static std::string ProgressText(float progress);

    void Start() override;
    void Update() override;

private:
    void setLabel(const std::string& text);
    void loadLogo();
    bool m_waitingForClock = false;
    double m_waitStart = 0;
};
