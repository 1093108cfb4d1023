/*
 * Leads from a data check through a wait for the clock to the logo scene, with one label showing
 * the progress. Start either stops at a data problem, leaving m_waitingForClock false and nothing
 * loading, or enters the wait. Update ends the wait when there is no clock, when it has answered
 * or when the time is up.
 */
#include "flow/ObbDownloader.h"

#include "flow/GameDataCheck.h"

#include "core/MyNetworkTime.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

// A progress of 0.25 gives 27.5 and shows 28%, while 0.75 gives 82.5 and shows 82%.
std::string ObbDownloader::ProgressText(float progress) {
    // Halves go to the even neighbour, as the default rounding mode does.
    return "Starting.. " + std::to_string(int(std::nearbyint(double(progress) * 110.0))) + "%";
}

void ObbDownloader::setLabel(const std::string& text) {
    if (m_LoadingLabel) m_LoadingLabel->setText(text);
}

void ObbDownloader::Start() {
    setLabel("Initializing..");
    if (auto problem = GameDataCheck::FirstProblem(engine().assets())) {
        setLabel(*problem);
        engine().setExitStatus(kDataFailureStatus);
        invoke([this] { engine().quit(); }, 10.0f);
        return;
    }
    m_waitingForClock = true;
    m_waitStart = engine().time().unscaledTime();
    // Called at once, so an absent or already answered clock does not cost a frame.
    Update();
}

void ObbDownloader::Update() {
    if (m_waitingForClock) {
        MyNetworkTime* clock = MyNetworkTime::Started();
        const double waited = engine().time().unscaledTime() - m_waitStart;
        const double timeout = MyNetworkTime::SettleTimeoutSeconds();
        if (clock && !clock->answered() && waited < timeout) {
            // Bounded by the servers' time-outs, so the bar can show how much of it is gone.
            setLabel(ProgressText(float(0.5 * std::min(1.0, waited / timeout))));
            return;
        }
        if (clock) clock->Settle();
        m_waitingForClock = false;
        loadLogo();
        return;
    }
    if (m_LoadingProgress && !m_LoadingProgress->isDone())
        setLabel(ProgressText(m_LoadingProgress->progress()));
}

void ObbDownloader::loadLogo() {
    m_LoadingProgress = engine().scenes().loadSceneAsync("Logo", engine::LoadSceneMode::Single);
}
