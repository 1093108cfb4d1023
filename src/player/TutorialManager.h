#pragma once

#include <optional>
#include <string>

struct SaveLoad;

/// The player's tutorial progress, held by the hub and written into the slot save.
class TutorialManager {
public:
    // Step values the player's operations compare against; -1 is "none" in every quest tutorial.
    static constexpr int None = -1;
    static constexpr int RopePrepare = 0, RopeProgress = 1, RopeEnd = 2;
    static constexpr int BonfireProgress = 0, BonfireCloseInventory = 2, BonfireBuildMode = 3,
                         BonfireCloseBuildingMode = 7, BonfireEnd = 9;
    static constexpr int HuntEnd = 5;
    static constexpr int EnergyOpenQuest = 1, EnergyProgress = 3, EnergyEnd = 5;
    static constexpr int DinoOpenDinoMenu = 0, DinoSelect = 1, DinoTame = 2, DinoCall = 3, DinoCloseMenu = 4,
                         DinoMountUp = 6, DinoEnd = 8;
    static constexpr int ApplePressQuestMenu = 0, AppleSelectQuestInfo = 1, AppleCloseQuest = 4, AppleProgress = 5,
                         ApplePressQuestIcon = 7, AppleClaimReward = 8, AppleEnd = 10;
    /// The creature the creature tutorial is about; its gift egg is this name followed by "Egg".
    std::string DinoQuestTutorialName = "Compsognathus";
    // Main steps the item screens react to.
    static constexpr int CraftAxe = 6, AxeToFastSlot = 9, UseAxeFromFastSlot = 11;

    /// An item the current step asks the player to make, and how many more are needed.
    struct NeededItem {
        std::string name;
        int count = 0;
    };

    bool tutorialQuest = true; ///< false while the opening tutorial runs
    bool isEnable = false;     ///< true while the main tutorial runs
    int TutorialStep = None;
    int SelectItemId = 0; ///< the item the tutorial points at
    std::optional<NeededItem> neadItem;
    int AppleQuestTutorialStep = None;
    int EnergyQuestTutorialStep = None;
    int RopeQuestTutorialStep = None;
    int BonfireQuestTutorialStep = None;
    int HuntQuestTutorialStep = None;
    int DinoQuestTutorialStep = None;

    void FillSave(SaveLoad& record) const;
    void Load(const SaveLoad& record);
};
