#pragma once

#include "base/SaveLoad.h"

#include "core/TimedUpdate.h"
#include "core/WorldEvents.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

class PanelLoad;
class PanelNewGame;

/// The main menu's central panel: Continue, Load and New game, the games-service buttons and
/// the links. It decides which slot becomes current and whether the next island is a new game,
/// then asks the island manager to load the island; the island scene does the loading itself.
class PanelMenu : public engine::Component {
public:
    static PanelMenu* Instance() { return s_instance.get(); }

    engine::Ref<engine::GameObject> NormalType; ///< the group of the main buttons
    engine::Ref<engine::GameObject> NormalLogo;
    engine::Ref<PanelNewGame> panelNewGame;
    engine::Ref<PanelLoad> panelLoad;
    engine::Ref<engine::Button> btnNormalContinue;
    engine::Ref<engine::Text> textNormalContinue;
    engine::Ref<engine::Button> btnNormalLoad;
    engine::Ref<engine::Button> btnNewGame;
    engine::Ref<engine::GameObject> yellowPanel;
    engine::Ref<engine::Button> btnAchievements, btnLeaderboards;
    bool forcedShowButtons = false;
    engine::Ref<engine::GameObject> splashScreen;
    std::optional<TimedUpdate> gpButtonsUpdate;
    engine::Ref<engine::CanvasGroup> splashScreenCG;
    bool fadeIn = false;

    /// Called by the menu's interface root when it is created.
    void Init();
    void Show();
    /// Continue, Load and New game as the current slot stands now.
    void UpdateButtons();
    void Hide();
    void ChooseNormalType();
    void ResetType();
    /// The first part of the staged start: everything hidden, the splash fading out.
    void FadeIn();
    /// The logo, then Load, New game and Continue grow in one after another; the decoration last.
    void AnimateShow();

    void Continue();
    /// Makes the slot current and starts the island of its game (island 0 without one).
    void Load(int slot, const SaveLoad* record);
    void NewGame();
    void StartGame(int islandId);

    void FeedbackButtonClick() { Feedback(); }
    /// The games-service screens; without a sign-in they start one and show nothing.
    void BtnShowAchivmentUI();
    void BtnShowLeaderboardUI();
    void OtherGames();
    /// Opens the feedback page in the browser.
    static void Feedback();
    static std::string FeedbackAddress();
    /// A menu term as the menu shows it: upper case, Cyrillic too.
    static std::string UpperTerm(std::string_view term);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UILoadedListener(const EventUILoaded&);
    void UpdateGamesServiceButtons();
    void Grow(engine::Ref<engine::GameObject> target, float duration, std::function<void()> then);
    engine::CanvasGroup* splashGroup();

    bool m_listening = false;
    static engine::Ref<PanelMenu> s_instance;
};
