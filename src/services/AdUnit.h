#pragma once

#include <functional>
#include <string>

/// The loading of one ad unit (an interstitial or a rewarded video of one provider): one request
/// at a time, a loaded ad taken by the show that plays it, and a failed load tried again after a
/// growing wait, so a unit that never loaded (no network at the first start) still comes in.
class AdUnit {
public:
    static constexpr float kFirstRetrySeconds = 5;
    static constexpr float kMaxRetrySeconds = 60;

    /// request asks the network for an ad; the network answers with OnLoaded or OnFailed.
    AdUnit(std::string name, std::function<void()> request);

    /// Starts a load unless one is under way or an ad is waiting.
    void Request();
    void OnLoaded();
    /// Logs the network's reason and schedules the next try.
    void OnFailed(const std::string& why);
    /// Takes the loaded ad for a show: the unit is empty until it loads again.
    void Consume();
    bool IsLoaded() const { return m_state == State::Loaded; }
    /// Counts down a scheduled retry (unscaled seconds).
    void Update(float realDt);
    /// Seconds to the next try, 0 when none is scheduled.
    float RetryIn() const { return m_state == State::Waiting ? m_retryIn : 0; }

private:
    enum class State { Empty, Loading, Loaded, Waiting };
    std::string m_name;
    std::function<void()> m_request;
    State m_state = State::Empty;
    float m_retryIn = 0;
    float m_nextWait = kFirstRetrySeconds;
};
