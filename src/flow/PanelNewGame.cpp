/*
 * Leads the player from the New game button to the start of a new game. A first game takes a short
 * cut in OnNewGameClick; otherwise a tapped slot enters through NewGame, passes the overwrite
 * question if it is used, and reaches CreateNewGame. From there SetDifficult opens the tutorial
 * question, and either answer stores the difficulty and starts the game through the menu. The slot
 * is not passed along: the steps after NewGame read it back from SaveController as the current
 * slot.
 */
#include "flow/PanelNewGame.h"

#include "services/GPGSLogin.h"
#include "services/GPGSSave.h"
#include "flow/PanelMenu.h"
#include "flow/SaveController.h"
#include "flow/SceneLoadManager.h"

#include "core/BuildSettings.h"
#include "services/Analytics.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/settings/SettingsStore.h"

namespace {
const char* memberName(Difficult d) {
    return d == Difficult::HARD ? "HARD" : "EASY";
}
bool cloudService() {
    return GPGSLogin::authenticated() && BuildSettings::Market == TargetMarket::GOOGLE;
}
} // namespace

void PanelNewGame::setShown(engine::Ref<engine::GameObject>& window, bool on) {
    if (engine::GameObject* w = window.get()) w->setActive(on);
}

bool PanelNewGame::IsFirstGame() {
    // The shortcut writes slot 0; a game already there (a key lost with the settings, a restored
    // backup) must not be replaced without the player choosing. A current slot with no files is
    // a first game whose run ended before its first save landed: no game to keep.
    const int current = SaveController::CurrentSlot();
    // Slot 0 must be free in every case. With slot 2 current and holding a file the answer is no;
    // with slot 2 current but without files it is yes.
    return !IsSlotUsed(0) && (current == -1 || !IsSlotUsed(current));
}

bool PanelNewGame::IsSlotUsed(int slot) {
    return SaveController::IsDataExists(slot) || SaveController::IsOldDataExists(slot);
}

void PanelNewGame::OnNewGameClick() {
    if (!IsFirstGame()) {
        Show();
        return;
    }
    // The short cut sets by itself what the windows would otherwise ask for, and all of it before
    // the menu starts the island.
    SaveController::SetCurrentSlot(0);
    SaveController::SetCloudFileName(
        0, BuildSettings::Market == TargetMarket::GOOGLE ? GPGSSave::GetDefaultFileName() : std::string());
    difficult = Difficult::HARD;
    Analytics::Current().SetDifficult(memberName(difficult));
    storeDifficult();
    SceneLoadManager::IsTutorial = true;
    if (PanelMenu* m = panelMenu.get()) m->NewGame();
}

void PanelNewGame::Show() {
    gameObject().setActive(true);
    PanelAcceptHide();
    DiffWindowHide();
    CloudSaveHide();
    TutorialHide();
}

void PanelNewGame::Hide() {
    gameObject().setActive(false);
    for (auto& s : slots)
        if (PanelMenuSlot* slot = s.get()) slot->HideSlot();
}

void PanelNewGame::Close() {
    Hide();
    if (PanelMenu* m = panelMenu.get()) m->UpdateButtons();
}

void PanelNewGame::DeclineOverwrite() {
    PanelAcceptHide();
    // The declined slot is already current by now, so the menu's buttons must be brought in line
    // with it.
    if (PanelMenu* m = panelMenu.get()) m->UpdateButtons();
}

void PanelNewGame::NewGame(int id, bool isNew) {
    // Stored before any confirmation: a cancelled overwrite leaves the tapped slot current.
    SaveController::SetCurrentSlot(id);
    if (isNew)
        CreateNewGame();
    else
        PanelAcceptShow();
}

void PanelNewGame::AcceptOverwrite() {
    PanelAcceptHide();
    CreateNewGame();
}

void PanelNewGame::CreateNewGame() {
    // Signed out or on another store, the slot keeps the cloud file name it had.
    if (cloudService())
        SaveController::SetCloudFileName(SaveController::CurrentSlot(), GPGSSave::GetDefaultFileName());
    // Hard is preset here, and the call goes on to the tutorial question without opening the
    // difficulty window.
    SetDifficult(int(Difficult::HARD));
}

void PanelNewGame::SetDifficult(int d) {
    // Any number other than that of HARD counts as EASY, so a stray value from a control still
    // gives a valid difficulty.
    difficult = d == int(Difficult::HARD) ? Difficult::HARD : Difficult::EASY;
    Analytics::Current().SetDifficult(memberName(difficult));
    DiffWindowHide();
    TutorialShow();
}

void PanelNewGame::UseCloud(bool use) {
    if (use) {
        // Off the service's store or signed out, the picker answers none at once and signs in.
        if (!cloudService()) {
            GPGSLogin::Login();
            СallbackFileName(std::nullopt);
            return;
        }
        engine::Ref<PanelNewGame> self(this);
        // The answer may come after the window is gone, so it is delivered through a checked
        // reference and dropped if that is empty.
        GPGSSave::instance().SelectSlotToSave([self](std::optional<std::string> name) {
            if (PanelNewGame* w = self.get()) w->СallbackFileName(name);
        });
        return;
    }
    // An empty name means no cloud copy; it replaces any name the slot had from an earlier game.
    SaveController::SetCloudFileName(SaveController::CurrentSlot(), std::string());
    DiffWindowShow();
}

void PanelNewGame::СallbackFileName(const std::optional<std::string>& name) {
    SaveController::SetCloudFileName(SaveController::CurrentSlot(), name ? *name : std::string());
    DiffWindowShow();
}

void PanelNewGame::SetDifficultClose() {
    DiffWindowHide();
    TutorialHide();
    PanelAcceptHide();
}

void PanelNewGame::storeDifficult() {
    // With no running engine there is no settings store, and the choice lives on only in this
    // object.
    if (engine::Engine* e = engine::Engine::current()) {
        e->settings().setInt("Difficult", int(difficult));
        e->settings().save();
    }
}

void PanelNewGame::YesTutorial() {
    storeDifficult();
    SceneLoadManager::IsTutorial = true;
    if (PanelMenu* m = panelMenu.get()) m->NewGame();
}

void PanelNewGame::NoTutorial() {
    storeDifficult();
    // Written before NewGame for the same reason as in YesTutorial: the island load starts inside
    // that call.
    SceneLoadManager::IsTutorial = false;
    if (PanelMenu* m = panelMenu.get()) m->NewGame();
    Analytics::Current().TutorialSkip();
}
