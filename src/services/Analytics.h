#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The analytics reports of the outside services. Every event has one shape: the category is its
/// name, the action is a parameter whose value is the label (or a number), the four-part form adds
/// "SubEvent", and every event carries "Version" and "Platform". The catalogue's operations below
/// send the game's events with their exact texts. Until the real sink is installed, reports go
/// nowhere.
class Analytics {
public:
    virtual ~Analytics() = default;
    /// Sends "Retention" / "First_play" / "Begin" once, while the first-launch marker is set.
    virtual void FirstLaunchBegin() = 0;
    /// Sends "Retention" / "First_play" / "Complete" once, while its first-launch marker is set.
    virtual void FirstLaunchComplete() = 0;
    /// Called at every start of the main menu; sends nothing.
    virtual void LaunchApp() = 0;
    virtual void LogEvent(std::string_view category, std::string_view name, std::string_view label) = 0;
    virtual void LogEvent(std::string_view category, std::string_view name, std::string_view label,
                          std::string_view subLabel) = 0;
    virtual void LogEvent(std::string_view category, std::string_view name, int value) = 0;
    /// "Purchases" / eventName / label.
    virtual void Purchase(std::string_view eventName, std::string_view label) = 0;
    /// "Game" / "Difficult" / the difficulty's member name.
    virtual void SetDifficult(std::string_view difficulty) = 0;
    virtual void TutorialSkip() = 0;
    virtual void TestEvent() = 0;
    virtual void StartSession() = 0;
    virtual void EndSession() = 0;

    // The rest of the catalogue, each in terms of the forms above.
    void StartTutorialStep(int step) { LogEvent("Tutorial", stepName(step), "Start"); }
    void StartAppleTutorialStep(int step) { LogEvent("TutorialFindApple", stepName(step), "Start"); }
    void StartEnergyTutorialStep(int step) { LogEvent("TutorialEatApple", stepName(step), "Start"); }
    void StartRopeTutorialStep(int step) { LogEvent("TutorialRope", stepName(step), "Start"); }
    void StartBonfireTutorialStep(int step) { LogEvent("TutorialBonfire", stepName(step), "Start"); }
    void StartDinoTutorialStep(int step) { LogEvent("TutorialDino", stepName(step), "Start"); }
    void StartHuntTutorialStep(int step) { LogEvent("TutorialHunt", stepName(step), "Start"); }
    void EndAppleTutorialStep() { LogEvent("TutorialFindApple", "End", "End"); }
    void EndEnergyTutorialStep() { LogEvent("TutorialEatApple", "End", "End"); }
    void EndRopeTutorialStep() { LogEvent("TutorialRope", "End", "End"); }
    void EndBonfireTutorialStep() { LogEvent("TutorialBonfire", "End", "End"); }
    void EndDinoTutorialStep() { LogEvent("TutorialDino", "End", "End"); }
    void EndHuntTutorialStep() { LogEvent("TutorialHunt", "End", "End"); }
    /// "Rate Us" / "Star n" / n.
    void RateUs(int star);
    /// "Purchases" / "From Gold" / place / the shop entry's untranslated name; nothing without an entry.
    void ResourceEvent(const std::string* shopEntryName, std::string_view place);
    /// The four-part "Purchases" / category / action / label.
    void Purchase(std::string_view category, std::string_view action, std::string_view label) {
        LogEvent("Purchases", category, action, label);
    }
    void BuyInapp(std::string_view product) { Purchase("Inapp", product); }
    void BuyOffer(std::string_view offer) { Purchase("Offer", offer); }
    void QuestStart(std::string_view quest) { LogEvent("Quest", "Start", quest); }
    void QuestComplete(std::string_view quest) { LogEvent("Quest", "Complete", quest); }
    /// "ADS" / action ("Interstitial", "Rewarded Video", "Offer") / label.
    void ShowAds(std::string_view action, std::string_view label) { LogEvent("ADS", action, label); }
    void OfferStatistic(std::string_view action, std::string_view offer) { LogEvent("Offer", action, offer); }
    /// "Roulette" / "Gold" or "Crystal" / "Spin" / "n times".
    void SpinRoulette(int currency, int count);
    /// One "Roulette Drop" event per dropped stack, then per money record: (name, amount).
    void RouletteAwards(int currency, const std::vector<std::pair<std::string, int>>& items,
                        const std::vector<std::pair<std::string, int>>& moneys);
    void DinoTame(std::string_view name) { LogEvent("Dinosaurs", "Tame", name); }
    void DinoResurrect(std::string_view name) { LogEvent("Dinosaurs", "Resurrect", name); }
    void DinoColor(std::string_view name, std::string_view colour) { LogEvent("Dinosaurs", "Color", name, colour); }
    void PushOpen(std::string_view name) { LogEvent("Push", "Open", name); }
    void PromohubAds(std::string_view key) { LogEvent("PromoHub", "Ads", key); }
    static std::string_view GetPlatform() { return "google"; }

    static Analytics& Current();
    /// Installs a sink (not owned); none goes back to reporting nowhere.
    static void Install(Analytics* sink);

private:
    static std::string stepName(int step) { return "Step_" + std::to_string(step); }
};
