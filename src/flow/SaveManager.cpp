#include "flow/SaveManager.h"

#include "flow/AutoSave.h"
#include "flow/SaveController.h"

#include "core/BuildSettings.h"
#include "core/DoOnMainThread.h"
#include "core/MyDebug.h"
#include "core/TextLookup.h"
#include "core/WorldEvents.h"
#include "items/ItemUnlockManager.h"
#include "player/MyPlayer.h"
#include "player/PlayerScene.h"
#include "player/TutorialController.h"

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
    p.savePosition = PlayerScene::Current().position();
    PlayerSave(cloud, split);
    if (AfterSave) {
        auto run = std::move(AfterSave);
        AfterSave = nullptr;
        run();
    }
}

SaveLoad SaveManager::BuildSave() {
    MyPlayer& p = MyPlayer::instance();
    SaveLoad r;
    p.tutorial.FillSave(r);
    r.playerStatistic = SavePlayerStatistic(p.statistic);
    r.playerPos = p.playerPos;
    r.diePosition = p.diePosition;
    r.bedPosition = p.bedPosition();
    r.SetPlayer(p.savePosition.x, p.savePosition.y, p.savePosition.z, p.saveRotation.x, p.saveRotation.y,
                p.saveRotation.z, p.saveRotation.w);
    r.BagSize = p.bag.size;
    r.SetPlayerItems(p.items.Items);
    r.fastItems = std::vector<std::int32_t>(p.fastItems.begin(), p.fastItems.end());
    r.playerSkills = p.skills.skills;
    r.playerStatsArray = SavePlayerStats(p.stats);
    r.boxs = p.dropBox.boxes;
    r.chests = p.playerChest.boxs;
    r.gameDifficult = SaveGameDifficult(p.difficult);
    r.unlocks = ItemUnlockManager::Instance().GetSaveList();
    r.version = lastVersion();
    r.currentHour = PlayerScene::Current().GetCurrentHour();
    r.customization = p.customization;
    return r;
}

void SaveManager::PlayerSave(bool cloud, bool split) {
    SaveLoad r = BuildSave();
    SaveController::Save(SaveController::CurrentSlot(), &r, cloud);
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
    if (SaveController::LoadFromDisk(slot, out) || SaveController::LoadFromDiskOld(slot, out)) return true;
    const bool anything = SaveController::IsDataExists(slot) || SaveController::IsOldDataExists(slot);
    if (!anything) return false;
    // Unreadable files are moved aside before anything can save over them: a fresh game's
    // autosaves would otherwise rotate the only copy away.
    if (setAside) SaveController::SetAsideUnreadable(slot);
    DoOnMainThread::AddAction(
        [] { WorldEvents::BigSystemMsg(TextLookup::GetText("#FileLoadErrorMessage")); });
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
    p.UnEquipAll(true);
    p.Load(&record);
    if (autoSave) autoSave->Load();
    WorldEvents::PlayerTP();
    CheckVersion(record);
}

bool SaveManager::LoadGameInMenu(int slot) {
    SaveLoad r;
    return readSlot(slot, r, false);
}

void SaveManager::NewGame() {
    MyPlayer::instance().Clear();
    MyPlayer::instance().UnEquipAll(false);
    MyPlayer::NewGame();
    TutorialController::Current().ResetStep();
    MyPlayer& p = MyPlayer::instance();
    p.AddFood(-0.5f * p.stats.GetStatValue(StatEnum::MAX_FOOD));
    ItemUnlockManager::Instance().OnNewGame();
    // The previous game's quest lists and action log go before the first save, so that save
    // does not write them into the new game's side files.
    if (sideFiles.clearForNewGame) sideFiles.clearForNewGame();
    SaveGame(nullptr, true, false);
    if (autoSave) autoSave->Load();
    WorldEvents::PlayerTP();
}

void SaveManager::CheckVersion(const SaveLoad& record) {
    lastVersion() = record.version;
}
