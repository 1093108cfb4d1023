/*
 * Replaces five service interfaces with objects that do no real work, so tests can check what the
 * game asked for. A test creates a fake, runs game code that reaches it through the installed
 * interface, and then compares the lines in calls, which keep the order of the requests. Where the
 * game needs an answer, the fake gives one from a public field that the test sets beforehand. The
 * consent dialog also holds the game's callback until the test closes it.
 */
#pragma once

#include "services/AdsFrontEnd.h"
#include "services/Analytics.h"
#include "services/GDPRCanvas.h"
#include "services/MyOpenURL.h"
#include "services/PushController.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

// Recording stand-ins for the outside services. Each installs itself while it lives and writes
// every call it receives into `calls` as one line.

struct FakeLinkOpener final : MyOpenURL {
    FakeLinkOpener() { MyOpenURL::Install(this); }
    // Installs nullptr and not whatever was there before, so keep one fake of a kind alive at a
    // time. The same holds for the others below.
    ~FakeLinkOpener() override { MyOpenURL::Install(nullptr); }
    // fmt writes a bool as a word, so the line reads focus true or focus false.
    void OnFocusChanged(bool hasFocus) override { calls.push_back(fmt::format("focus {}", hasFocus)); }
    void OpenUrlVKontakte() override { calls.push_back("vk"); }
    void OpenUrlFacebook() override { calls.push_back("fb"); }
    void OpenUrlMoreApps() override { calls.push_back("more apps"); }
    void OpenUrlReview() override { calls.push_back("review"); }
    void OpenUrlHelp() override { calls.push_back("help"); }
    void OpenURL(const std::string& url) override { calls.push_back("open " + url); }
    std::vector<std::string> calls;
};

struct FakeAdsFrontEnd final : AdsFrontEnd {
    FakeAdsFrontEnd() { AdsFrontEnd::Install(this); }
    ~FakeAdsFrontEnd() override { AdsFrontEnd::Install(nullptr); }
    void Init() override { calls.push_back("init"); }
    // Answered from the field without adding a line, so checks on calls are not disturbed by how
    // often the game asks.
    bool IsRewardedVideoLoaded() override { return videoLoaded; }
    // Just notes the request. No reward is paid and no end of the video is reported, so a test
    // that needs these must bring them about itself.
    void ShowRewardedVideo(std::string_view placement) override {
        calls.push_back(fmt::format("video {}", placement));
    }
    bool ShowInterstitial(std::string_view path) override {
        calls.push_back(fmt::format("interstitial {}", path));
        // The request is recorded even when the result is set to false, so a refused interstitial
        // still shows in calls.
        return interstitialResult;
    }
    void OnMenuClosed() override { calls.push_back("menu closed"); }
    bool videoLoaded = false;
    bool interstitialResult = true;
    std::vector<std::string> calls;
};

struct FakeAnalytics final : Analytics {
    FakeAnalytics() { Analytics::Install(this); }
    ~FakeAnalytics() override { Analytics::Install(nullptr); }
    void FirstLaunchBegin() override { calls.push_back("first launch begin"); }
    void FirstLaunchComplete() override { calls.push_back("first launch complete"); }
    void LaunchApp() override { calls.push_back("launch app"); }
    void LogEvent(std::string_view c, std::string_view n, std::string_view l) override {
        calls.push_back(fmt::format("{}/{}/{}", c, n, l));
    }
    void LogEvent(std::string_view c, std::string_view n, std::string_view l, std::string_view s) override {
        calls.push_back(fmt::format("{}/{}/{}/{}", c, n, l, s));
    }
    // A number is written like a text, so the value 5 and the label 5 leave the same line and
    // calls cannot tell the two overloads apart.
    void LogEvent(std::string_view c, std::string_view n, int v) override {
        calls.push_back(fmt::format("{}/{}/{}", c, n, v));
    }
    // The first part is fixed here, so the line equals that of a LogEvent with the category
    // Purchases.
    void Purchase(std::string_view e, std::string_view l) override {
        calls.push_back(fmt::format("Purchases/{}/{}", e, l));
    }
    void SetDifficult(std::string_view d) override { calls.push_back(fmt::format("Game/Difficult/{}", d)); }
    void TutorialSkip() override { calls.push_back("Tutorial/SKIP/SKIP"); }
    void TestEvent() override { calls.push_back("TEST/TEST/TEST"); }
    void StartSession() override { calls.push_back("start session"); }
    void EndSession() override { calls.push_back("end session"); }
    std::vector<std::string> calls;
};

struct FakeConsentDialog final : GDPRCanvas {
    FakeConsentDialog() { GDPRCanvas::Install(this); }
    ~FakeConsentDialog() override { GDPRCanvas::Install(nullptr); }
    void Init() override { calls.push_back("init"); }
    void Show(bool force, std::function<void()> callback) override {
        calls.push_back(fmt::format("show {}", force));
        // One callback is held at a time. A second Show before close replaces the first callback,
        // which then never runs.
        pending = std::move(callback);
    }
    /// The player closes the dialog.
    void close() {
        // Moved into a local first, so a callback that calls Show again can store a new one
        // without destroying the function that is running. With no callback held, nothing is
        // called.
        if (auto cb = std::move(pending)) cb();
    }
    std::function<void()> pending;
    std::vector<std::string> calls;
};

struct FakeNotifications final : PushController {
    FakeNotifications() { PushController::Install(this); }
    ~FakeNotifications() override { PushController::Install(nullptr); }
    void ScheduleLocalNotification(int id, std::string_view title, std::string_view message,
                                   long long seconds, long long repeat) override {
        calls.push_back(fmt::format("{} {} {} {} {}", id, title, message, seconds, repeat));
    }
    void ToastNotification(std::string_view title) override {
        calls.push_back(fmt::format("toast {}", title));
    }
    std::vector<std::string> calls;
};
