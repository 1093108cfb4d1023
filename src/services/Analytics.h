#pragma once

#include <string_view>

/// The analytics reports of the outside services. Until the real sink is installed, reports go
/// nowhere.
class Analytics {
public:
    virtual ~Analytics() = default;
    /// Sends "Retention" / "First_play" / "Begin" once, while the first-launch marker is set.
    virtual void FirstLaunchBegin() = 0;
    /// Sends "Retention" / "First_play" / "Complete" once, while its first-launch marker is set.
    virtual void FirstLaunchComplete() = 0;
    /// Called at every start of the main menu.
    virtual void LaunchApp() = 0;
    virtual void LogEvent(std::string_view category, std::string_view name, std::string_view label) = 0;
    virtual void LogEvent(std::string_view category, std::string_view name, int value) = 0;
    virtual void Purchase(std::string_view eventName, std::string_view label) = 0;
    /// "Game" / "Difficult" / the difficulty's member name.
    virtual void SetDifficult(std::string_view difficulty) = 0;
    virtual void TutorialSkip() = 0;
    virtual void TestEvent() = 0;
    virtual void StartSession() = 0;
    virtual void EndSession() = 0;

    static Analytics& Current();
    /// Installs a sink (not owned); none goes back to reporting nowhere.
    static void Install(Analytics* sink);
};
