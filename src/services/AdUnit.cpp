/*
 * Runs the load cycle of one ad as a small state machine, in which a failure starts a countdown
 * that Update carries on until it calls Request again.
 */
#include "services/AdUnit.h"

#include "engine/log/Log.h"

#include <algorithm>

AdUnit::AdUnit(std::string name, std::function<void()> request)
    : m_name(std::move(name)), m_request(std::move(request)) {}

void AdUnit::Request() {
    if (m_state == State::Loading || m_state == State::Loaded) return;
    m_state = State::Loading;
    m_retryIn = 0;
    // Called last, so an answer that comes during the call overwrites Loading and is not lost.
    if (m_request) m_request();
}

void AdUnit::OnLoaded() {
    m_state = State::Loaded;
    m_nextWait = kFirstRetrySeconds;
}

void AdUnit::OnFailed(const std::string& why) {
    engine::Log::warning("ad unit {} failed to load: {}; trying again in {} s", m_name, why, m_nextWait);
    m_state = State::Waiting;
    m_retryIn = m_nextWait;
    // Failures in a row wait 5, 10, 20, 40, then 60 seconds.
    m_nextWait = std::min(m_nextWait * 2, kMaxRetrySeconds);
}

void AdUnit::Consume() {
    if (m_state == State::Loaded) m_state = State::Empty;
}

void AdUnit::Update(float realDt) {
    if (m_state != State::Waiting) return;
    m_retryIn -= realDt;
    if (m_retryIn <= 0) Request();
}
