#pragma once

#include "flow/PanelMenuSlot.h"
#include "base/SaveGameDifficult.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <optional>
#include <string>
#include <vector>

class PanelMenu;

/// The new-game window: the player picks a slot (confirming before a used one is replaced),
/// optionally a cloud file and the difficulty, then whether to play the tutorial. The very
/// first game of an install skips the window: slot 0, hard, with the tutorial.
class PanelNewGame : public engine::Component {
public:
    engine::Ref<PanelMenu> panelMenu;
    engine::Ref<engine::GameObject> panelCloudSave;
    engine::Ref<engine::GameObject> panelAccept; ///< overwrite confirmation
    engine::Ref<engine::GameObject> TutorialWindow;
    engine::Ref<engine::GameObject> DiffWindow;
    std::vector<engine::Ref<PanelMenuSlot>> slots;
    Difficult difficult = Difficult::EASY;

    /// The New game button.
    void OnNewGameClick();
    void Show();
    void Hide();
    /// The window's close control: gone, and the menu's buttons follow the slot now current.
    void Close();
    /// The overwrite confirmation's decline control.
    void DeclineOverwrite();
    /// A slot was chosen: it becomes current at once; an empty one goes straight on, a used one
    /// asks first.
    void NewGame(int id, bool isNew);
    void CreateNewGame();
    void SetDifficult(int d);
    void UseCloud(bool use);
    /// The cloud file chosen for the new game; none or empty: no cloud copy.
    void СallbackFileName(const std::optional<std::string>& name);
    void SetDifficultClose();
    void YesTutorial();
    void NoTutorial();

    void PanelAcceptShow() { setShown(panelAccept, true); }
    void PanelAcceptHide() { setShown(panelAccept, false); }
    void DiffWindowShow() { setShown(DiffWindow, true); }
    void DiffWindowHide() { setShown(DiffWindow, false); }
    void CloudSaveShow() { setShown(panelCloudSave, true); }
    void CloudSaveHide() { setShown(panelCloudSave, false); }
    void TutorialShow() { setShown(TutorialWindow, true); }
    void TutorialHide() { setShown(TutorialWindow, false); }

    /// The overwrite confirmation's accept control: goes on as for an empty slot.
    void AcceptOverwrite();
    // The inner windows' controls.
    void UseCloudYes() { UseCloud(true); }
    void UseCloudNo() { UseCloud(false); }
    void SetDifficultEasy() { SetDifficult(int(Difficult::EASY)); }
    void SetDifficultHard() { SetDifficult(int(Difficult::HARD)); }

    /// Whether the first-game shortcut may run: no slot with files is current in this mode, and
    /// no game sits in slot 0 that it would replace without asking.
    static bool IsFirstGame();
    /// A current or backup file, readable or not: a new game there replaces something.
    static bool IsSlotUsed(int slot);

private:
    static void setShown(engine::Ref<engine::GameObject>& window, bool on);
    void storeDifficult();
};
