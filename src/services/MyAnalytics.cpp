/*
 * Builds analytics events and passes them to the recorder. The named events go through one of the
 * LogEvent forms, which writes a debug line, makes the action the name of the first parameter, and
 * ends in send, the single place where the common parameters are added and consent is checked.
 * LaunchApp is apart from this: it runs a hook and logs nothing.
 */
#include "services/MyAnalytics.h"

#include "services/AnalyticsEvent.h"
#include "services/AnalyticsRecorder.h"
#include "services/ConsentSettings.h"

#include "core/Color.h"
#include "core/MyDebug.h"
#include "core/MyGameManager.h"

namespace {
const Color kBlue(0, 0, 1, 1);
}

MyAnalytics::MyAnalytics(std::string version, AnalyticsRecorder& service)
    : m_version(std::move(version)), m_service(service) {}

void MyAnalytics::send(AnalyticsEvent& event) {
    event.parameters.emplace_back("Version", m_version);
    event.parameters.emplace_back("Platform", std::string(GetPlatform()));
    // Consent is asked for at each event, so a change takes effect with the next one. An event
    // held back here is dropped, not stored, although its debug line has been written.
    if (Pelk::GDPR::Settings::Consent()) m_service.Send(event);
}

void MyAnalytics::LogEvent(std::string_view category, std::string_view action, std::string_view label) {
    MyDebug::Log(std::string("LogEvent: ") + std::string(category) + " " + std::string(action) + " " +
                 std::string(label), kBlue);
    // LogEvent("Game", "Difficult", "Hard") becomes the event "Game" with Difficult = "Hard",
    // followed by Version and Platform.
    AnalyticsEvent e{std::string(category), {}};
    e.parameters.emplace_back(std::string(action), std::string(label));
    send(e);
}

void MyAnalytics::LogEvent(std::string_view category, std::string_view action, std::string_view label,
                           std::string_view subLabel) {
    MyDebug::Log(std::string("LogEvent: ") + std::string(category) + " " + std::string(action) + " " +
                 std::string(label) + " " + std::string(subLabel), kBlue);
    AnalyticsEvent e{std::string(category), {}};
    e.parameters.emplace_back(std::string(action), std::string(label));
    e.parameters.emplace_back("SubEvent", std::string(subLabel));
    send(e);
}

void MyAnalytics::LogEvent(std::string_view category, std::string_view action, int value) {
    MyDebug::Log(std::string("LogEvent: ") + std::string(category) + " " + std::string(action) + " " +
                 std::to_string(value), kBlue);
    AnalyticsEvent e{std::string(category), {}};
    // The value stays a number in the parameter; only the debug line turns it into text.
    e.parameters.emplace_back(std::string(action), value);
    send(e);
}

void MyAnalytics::FirstLaunchBegin() {
    if (!MyGameManager::firstLaunchBegin()) return;
    // The flag is lowered before logging and whatever the consent, so the event is tried once and
    // not repeated at a later launch.
    MyGameManager::firstLaunchBegin(false);
    LogEvent("Retention", "First_play", "Begin");
}

void MyAnalytics::FirstLaunchComplete() {
    if (!MyGameManager::firstLaunchComplete()) return;
    MyGameManager::firstLaunchComplete(false);
    LogEvent("Retention", "First_play", "Complete");
}

void MyAnalytics::LaunchApp() {
    if (LaunchAppStep) LaunchAppStep();
}

void MyAnalytics::Purchase(std::string_view category, std::string_view receipt) {
    // The category becomes the parameter's name and the receipt its value, under the fixed event
    // "Purchases".
    LogEvent("Purchases", category, receipt);
}

void MyAnalytics::SetDifficult(std::string_view difficulty) {
    LogEvent("Game", "Difficult", difficulty);
}

void MyAnalytics::TutorialSkip() {
    LogEvent("Tutorial", "SKIP", "SKIP");
}

void MyAnalytics::TestEvent() {
    LogEvent("TEST", "TEST", "TEST");
}
