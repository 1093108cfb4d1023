#pragma once

#include "base/SaveLoad.h"
#include "base/SaveSideFiles.h"

#include "engine/assets/Assets.h"
#include "engine/objects/Component.h"
#include "engine/routines/Routine.h"

#include <functional>
#include <future>

class AutoSave;

/// Turns the live game into a slot save and back: builds a SaveLoad from the player hub on the
/// main thread and hands it to the slot files; writes the side files after it, at once or over
/// several frames; restores a slot; starts a new game. Sits on the island root, with AutoSave.
class SaveManager : public engine::Component {
public:
    /// The version of the slot in play: the build version for a new game, the record's after a load.
    static int& lastVersion();
    static inline SaveSideFiles& sideFiles = SaveSideFiles::Installed();

    AutoSave* autoSave = nullptr;
    std::function<void()> AfterSave;
    bool saveRequested = false;
    bool isSaveScreanShot = false; ///< a screenshot is being taken

    void Awake() override;
    void Update() override;

    void SaveGame(std::function<void()> afterSave, bool cloud, bool split);
    void PlayerSave(bool cloud, bool split);
    /// The record a save of the live game would write (main thread); with an earlier record,
    /// its largest lists' memory is reused.
    static SaveLoad BuildSave(SaveLoad* earlier = nullptr);
    bool LoadGame(int slot);
    void LoadGame(SaveLoad& record);
    /// Whether the slot can be loaded; touches nothing of the game.
    static bool LoadGameInMenu(int slot);
    void NewGame();
    static void CheckVersion(const SaveLoad& record);

    /// The death panel's respawn: at the bed (or the island's entry point) at half food and half
    /// HP; from the fourth death on, the items that are neither equipped nor on a quick slot stay
    /// behind in a death bag. Nothing while the player is alive.
    void TeleportOnDeath();
    /// Puts the player at the bed of the current island, or at its entry point without one.
    void SetPlayerOnBedPosition();
    /// The death panel's revive by video: shows a loaded rewarded video, or says none is loaded.
    void BtnResurrectClick();
    /// A routine (start it on this component): at the end of the frame captures the screen and
    /// hands the picture to the callback, which must copy what it keeps. A size factor above 1
    /// hands over the picture reduced that many times by half on each side. Ends at once, without
    /// a call, while another screenshot is being taken or when there is nothing to capture.
    engine::Routine TakeScreenShot(std::function<void(const engine::Image&)> callback, int sizeFactor);

    /// Whether the split side-file pass is running.
    bool isSplitRunning() const { return m_step != Step::Idle; }

private:
    enum class Step { Idle, Wait1, Wait2, QuestsRunning, LogRunning, Release, End };
    void saveSideFilesNow();
    void startSplit();
    void stepSplit();
    /// Decodes the slot: current, then backup. On failure tells the player when there was
    /// anything to lose and keeps the unreadable files aside.
    static bool readSlot(int slot, SaveLoad& out, bool setAside);
    void reloadQuickSlots();

    Step m_step = Step::Idle;
    std::future<void> m_worker;
};
