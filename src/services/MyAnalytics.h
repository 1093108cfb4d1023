#pragma once

#include "services/Analytics.h"

#include <functional>
#include <string>

struct AnalyticsEvent;
class AnalyticsRecorder;

/// The game's analytics: each form builds the event with its "Version" and "Platform", writes
/// the debug line, and hands it to the service only while the player's consent stands (outside
/// the consent region consent is assumed; inside it nothing is sent until the player agrees).
class MyAnalytics final : public Analytics {
public:
    /// version: the application's version string; service: where events go (not owned).
    MyAnalytics(std::string version, AnalyticsRecorder& service);

    /// LaunchApp's step: the wallet's no-ads test flag is cleared (set by the game's composition).
    static inline std::function<void()> LaunchAppStep;

    void FirstLaunchBegin() override;
    void FirstLaunchComplete() override;
    void LaunchApp() override;
    void LogEvent(std::string_view category, std::string_view action, std::string_view label) override;
    void LogEvent(std::string_view category, std::string_view action, std::string_view label,
                  std::string_view subLabel) override;
    void LogEvent(std::string_view category, std::string_view action, int value) override;
    void Purchase(std::string_view category, std::string_view receipt) override;
    void SetDifficult(std::string_view difficulty) override;
    void TutorialSkip() override;
    void TestEvent() override;
    void StartSession() override {}
    void EndSession() override {}

private:
    void send(AnalyticsEvent& event);

    std::string m_version;
    AnalyticsRecorder& m_service;
};
