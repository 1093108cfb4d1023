#include "flow/SaveManager.h"

#include "flow/AutoSave.h"
#include "flow/SaveController.h"

#include "core/BuildSettings.h"
#include "core/DoOnMainThread.h"
#include "core/Localization.h"
#include "core/MyDebug.h"
#include "core/WorldEvents.h"
#include "base/AnimalsManager.h"
#include "base/PlayerPets.h"
#include "environment/ScreenCapture.h"
#include "base/PlayerHud.h"
#include "base/QuickSlotBar.h"
#include "base/TutorialController.h"
#include "items/ItemUnlockManager.h"
#include "player/MyPlayer.h"
#include "base/PlayerScene.h"
#include "base/ActivatorRegistry.h"
#include "services/AdsFrontEnd.h"
#include "base/BuildingRegistry.h"
#include "base/DespawnedObjects.h"
#include "world/WorldCellLoader.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"

#include <chrono>
#include <filesystem>

int& SaveManager::lastVersion() {
    // One value for the save and the unlock rules, which apply only when it is above 0.
    return ItemUnlockManager::lastVersion;
}

void SaveManager::Awake() {
    if (!autoSave) autoSave = gameObject().getComponent<AutoSave>();
    if (autoSave && !autoSave->saveManager) autoSave->saveManager = this;
}

void SaveManager::SaveGame(std::function<void()> afterSave, bool cloud, bool split) {
    if (afterSave) AfterSave = std::move(afterSave);
    MyPlayer& p = MyPlayer::instance();
    PlayerPets& pets = PlayerPets::Current();
    if (pets.IsInit()) pets.TakeScenePose();
    p.savePosition = PlayerScene::Current().position();
    p.saveRotation = PlayerScene::Current().rotation();
    PlayerSave(cloud, split);
    if (AfterSave) {
        auto run = std::move(AfterSave);
        AfterSave = nullptr;
        run();
    }
}

SaveLoad SaveManager::BuildSave(SaveLoad* earlier) {
    // Every owner of saved state writes its own part, in this order.
    SaveLoad r;
    if (earlier) r.ReuseListsOf(*earlier);
    MyPlayer::instance().FillSave(r);
    BuildingRegistry::Current().FillSave(r);
    DespawnedObjects::FillSave(r);
    PlayerPets::Current().FillSave(r);
    ItemUnlockManager::Instance().FillSave(r);
    ActivatorRegistry::Current().FillSave(r);
    r.version = lastVersion();
    return r;
}

void SaveManager::PlayerSave(bool cloud, bool split) {
    // Filled into the lists of an earlier save's record; the slot writer takes it over.
    SaveLoad earlier = SaveController::TakeSpareRecord();
    SaveController::Save(SaveController::CurrentSlot(), BuildSave(&earlier), cloud);
    if (!split) {
        saveSideFilesNow();
        return;
    }
    if (isSplitRunning()) {
        saveRequested = true;
        return;
    }
    startSplit();
}

void SaveManager::saveSideFilesNow() {
    if (sideFiles.sales) sideFiles.sales();
    if (sideFiles.quests)
        if (auto job = sideFiles.quests()) job();
    if (sideFiles.actionLog)
        if (auto job = sideFiles.actionLog()) job();
    if (sideFiles.releaseAssets) sideFiles.releaseAssets();
}

void SaveManager::startSplit() {
    m_step = Step::Wait1;
}

void SaveManager::Update() {
    stepSplit();
}

namespace {
bool running(std::future<void>& f) {
    return f.valid() && f.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}
std::future<void> startJob(const std::function<std::function<void()>()>& snapshot) {
    if (!snapshot) return {};
    auto job = snapshot();
    if (!job) return {};
    return std::async(std::launch::async, std::move(job));
}
} // namespace

void SaveManager::stepSplit() {
    // One step per frame, so the side-file work is spread out after the slot save.
    switch (m_step) {
    case Step::Idle:
        return;
    case Step::Wait1:
        m_step = Step::Wait2;
        return;
    case Step::Wait2:
        m_worker = startJob(sideFiles.quests);
        m_step = Step::QuestsRunning;
        return;
    case Step::QuestsRunning:
        if (running(m_worker)) return;
        if (m_worker.valid()) m_worker.get();
        m_worker = startJob(sideFiles.actionLog);
        m_step = Step::LogRunning;
        return;
    case Step::LogRunning:
        if (running(m_worker)) return;
        if (m_worker.valid()) m_worker.get();
        if (sideFiles.sales) sideFiles.sales();
        m_step = Step::Release;
        return;
    case Step::Release:
        if (sideFiles.releaseAssets) sideFiles.releaseAssets();
        m_step = Step::End;
        return;
    case Step::End:
        if (saveRequested) {
            saveRequested = false;
            m_step = Step::Wait1;
        } else {
            m_step = Step::Idle;
        }
        return;
    }
}

bool SaveManager::readSlot(int slot, SaveLoad& out, bool setAside) {
    // A save still on the slot writer (save and exit, then straight back in) would otherwise be
    // read half rotated: the current file gone and the older backup loaded in its place.
    SaveController::WaitForWrites();
    if (SaveController::LoadFromDisk(slot, out)) {
        // A backup that no longer reads would be rotated away unseen by the next save.
        SaveLoad ignored;
        if (setAside && SaveController::IsOldDataExists(slot) && !SaveController::LoadFromDiskOld(slot, ignored)) {
            engine::Log::warning("slot {}: its backup does not read and is kept aside", slot);
            SaveController::SetAsideUnreadable(slot);
        }
        return true;
    }
    if (SaveController::LoadFromDiskOld(slot, out)) {
        // Only while the damaged copy is still there: once it is aside, the backup is simply the
        // newest copy and nothing new is to be told.
        if (setAside && SaveController::IsDataExists(slot)) {
            engine::Log::warning("slot {}: the current file does not read; the game goes on from its backup", slot);
            SaveController::SetAsideUnreadable(slot);
            // Told once: the damaged copy is aside now, so the next load reads the game as saved.
            DoOnMainThread::AddAction(
                [] { WorldEvents::BigSystemMsg(Localization::GetText("#SlotRestoredFromBackup")); });
        }
        return true;
    }
    const bool anything = SaveController::IsDataExists(slot) || SaveController::IsOldDataExists(slot);
    if (!anything) return false;
    // Unreadable files are moved aside before anything can save over them: a fresh game's
    // autosaves would otherwise rotate the only copy away.
    if (setAside) SaveController::SetAsideUnreadable(slot);
    DoOnMainThread::AddAction(
        [] { WorldEvents::BigSystemMsg(Localization::GetText("#FileLoadErrorMessage")); });
    return false;
}

bool SaveManager::LoadGame(int slot) {
    SaveLoad r;
    if (!readSlot(slot, r, true)) return false;
    LoadGame(r);
    return true;
}

void SaveManager::LoadGame(SaveLoad& record) {
    MyPlayer& p = MyPlayer::instance();
    PlayerPets& pets = PlayerPets::Current();
    PlayerHud& hud = PlayerHud::Current();
    p.UnEquipAll(true);
    pets.PetDieClose();
    DespawnedObjects::Resources().ShowDespawned();
    DespawnedObjects::Animals().ShowDespawned();
    hud.OnGroundEnter();
    hud.HideUnderwater();
    p.Load(record);
    reloadQuickSlots();
    DespawnedObjects::Resources().HideDespawned();
    DespawnedObjects::Animals().HideDespawned();
    if (autoSave) autoSave->Load();
    hud.ShowQuestMenu();
    WorldCellLoader::Current().UpdateCells(false);
    WorldEvents::PlayerTP();
    if (pets.isRiding()) pets.Saddle();
    CheckVersion(record);
}

void SaveManager::reloadQuickSlots() {
    // The bar lives in the HUD scene, which comes and goes with the island: looked up each time.
    if (QuickSlotBar* bar = engine().findObjectOfType<QuickSlotBar>(true)) bar->Load();
}

bool SaveManager::LoadGameInMenu(int slot) {
    SaveLoad r;
    return readSlot(slot, r, false);
}

void SaveManager::NewGame() {
    PlayerHud& hud = PlayerHud::Current();
    MyPlayer::instance().Clear();
    MyPlayer::instance().UnEquipAll(false);
    PlayerPets::Current().PetDie();
    DespawnedObjects::Resources().ShowDespawned();
    DespawnedObjects::Animals().ShowDespawned();
    MyPlayer::NewGame();
    AnimalsManager::Current().ClearHealth();
    hud.OnGroundEnter();
    hud.HideUnderwater();
    reloadQuickSlots();
    DespawnedObjects::Resources().HideDespawned();
    DespawnedObjects::Animals().HideDespawned();
    TutorialController::Current().ResetStep();
    MyPlayer& p = MyPlayer::instance();
    p.AddFood(-0.5f * p.stats.GetStatValue(StatEnum::MAX_FOOD));
    ItemUnlockManager::Instance().OnNewGame();
    // The previous game's quest lists and action log go before the first save, so that save
    // does not write them into the new game's side files.
    if (sideFiles.clearForNewGame) sideFiles.clearForNewGame();
    // The slot may still hold files that do not read (the player agreed to replace the game):
    // they go aside, so the new game's saves cannot rotate the only copy of the old one away.
    SaveController::SetAsideUnreadable(SaveController::CurrentSlot());
    SaveGame(nullptr, true, false);
    if (autoSave) autoSave->Load();
    PlayerScene::Current().ClearWaterFlags();
    WorldCellLoader::Current().UpdateCells(false);
    WorldEvents::PlayerTP();
}

void SaveManager::CheckVersion(const SaveLoad& record) {
    lastVersion() = record.version;
}

void SaveManager::TeleportOnDeath() {
    MyPlayer& p = MyPlayer::instance();
    // The death panel is the only way here; a second tap before it has gone must not drop the
    // items again or heal a living player.
    if (!p.isDead) return;
    PlayerPets::Current().PetDie();
    PlayerPets::Current().PanelPetDie();
    if (!p.IsFreeRespawn()) {
        p.DropNotEquip();
        p.DeleteNotEqip();
        reloadQuickSlots();
    }
    p.diePosition = PlayerScene::Current().position();
    SetPlayerOnBedPosition();
    p.Resurrect();
    p.AddFood(-0.5f * p.stats.GetStatValue(StatEnum::MAX_FOOD));
    p.AddHP(-0.5f * p.stats.GetStatValue(StatEnum::MAX_HP), PlayerDeathReason::no);
    PlayerHud::Current().HideDeathPanel();
    WorldCellLoader::Current().UpdateCells(false);
}

void SaveManager::SetPlayerOnBedPosition() {
    PlayerHud& hud = PlayerHud::Current();
    PlayerScene& scene = PlayerScene::Current();
    hud.HideGameMenu();
    if (PlayerPets::Current().isRiding()) PlayerPets::Current().UnSaddle();
    const glm::vec3 bed = MyPlayer::instance().bedPosition();
    if (bed == glm::vec3(0, 0, 0)) {
        const PlayerScene::Pose entry = scene.EnterPoint();
        scene.Teleport(entry.position, entry.rotation);
    } else {
        scene.Teleport(bed, glm::quat(1, 0, 0, 0));
    }
    hud.OnGroundEnter();
    hud.HideUnderwater();
    scene.ClearWaterFlags();
    WorldEvents::PlayerTP();
}

void SaveManager::BtnResurrectClick() {
    AdsFrontEnd& ads = AdsFrontEnd::Current();
    if (ads.IsRewardedVideoLoaded())
        ads.ShowRewardedVideo("Resurrect");
    else
        ads.NoVideoMessage();
}

namespace {

// One level of a mip chain: each pixel the mean of a 2 x 2 block (edge pixels repeat).
engine::Image halve(const engine::Image& in) {
    engine::Image out;
    out.width = std::max(1, in.width / 2);
    out.height = std::max(1, in.height / 2);
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
    auto at = [&](int x, int y, int c) {
        x = std::min(x, in.width - 1);
        y = std::min(y, in.height - 1);
        return int(in.rgba[(std::size_t(y) * std::size_t(in.width) + std::size_t(x)) * 4 + std::size_t(c)]);
    };
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                at(2 * x + 1, 2 * y + 1, c);
                out.rgba[(std::size_t(y) * std::size_t(out.width) + std::size_t(x)) * 4 + std::size_t(c)] =
                    std::uint8_t((sum + 2) / 4);
            }
    return out;
}

// Clears the in-progress mark however the routine ends, also when it is stopped half-way.
struct ScreenshotMark {
    bool& mark;
    bool armed = true;
    ~ScreenshotMark() {
        if (armed) mark = false;
    }
};

} // namespace

engine::Routine SaveManager::TakeScreenShot(std::function<void(const engine::Image&)> callback,
                                            int sizeFactor) {
    if (isSaveScreanShot) co_return;
    isSaveScreanShot = true;
    ScreenshotMark mark{isSaveScreanShot};
    co_await engine::endOfFrame();
    engine::Image shot = ScreenCapture::Current().Capture();
    const std::size_t bytes =
        std::size_t(std::max(shot.width, 0)) * std::size_t(std::max(shot.height, 0)) * 4;
    if (shot.width < 1 || shot.height < 1 || shot.rgba.size() != bytes) {
        engine::Log::warning("Screenshot: nothing was captured");
        co_return;
    }
    // A factor above 1 hands over that level of the shot's mip chain; 1 (or less) the whole shot.
    if (sizeFactor > 1)
        for (int level = 0; level < sizeFactor && (shot.width > 1 || shot.height > 1); ++level)
            shot = halve(shot);
    mark.armed = false;
    isSaveScreanShot = false; // the callback may ask for the next one
    if (callback) callback(shot);
}
