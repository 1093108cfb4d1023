#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ItemTemplate;
class StatEffect;
struct EventBuildingDespawn;
struct EventBuildingSpawn;

/// Comfort: every placed piece on the current island adds its bonus, grouped by building set,
/// with a cap per set on how many pieces count. The total gives a level from 0 to 5, and waking
/// from sleep grants the sleep buff of that level. Recomputed one frame after each piece is
/// placed or removed, and lazily on first use; nothing of it is saved.
class ComfortManager : public engine::Component {
public:
    static ComfortManager* instance() { return s_instance.get(); }

    std::vector<std::shared_ptr<StatEffect>> buffList; ///< "sleep" buffs in table order; i is level i + 1
    std::array<int, 5> levelLim{10, 20, 30, 40, 50};
    std::map<std::string, int> comforts;               ///< total bonus per set key
    std::map<std::string, std::vector<int>> comforts2; ///< each counted piece's bonus per set key
    int cachedComfort = 0;

    void UpdateComfort();
    int GetTotalComfort();
    int GetComfortLevel();
    std::shared_ptr<StatEffect> GetCurrentBuff();
    std::shared_ptr<StatEffect> GetNextBuff();
    int GetNextComfortLevelLim() const;
    int GetSetCounter(const std::string& setName);
    int GetComfortLimit(const std::string& setName) const;
    int GetTotalComfortLimit() const;
    int GetAddComfort(const ItemTemplate& item);
    const std::map<std::string, std::vector<int>>& GetSortedList() const { return comforts2; }
    /// Grants the sleep buff of the current level, in place of any other level's.
    void OnSleepEnd();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnBuildingSpawn(const EventBuildingSpawn&);
    void OnBuildingDespawn(const EventBuildingDespawn&);
    void updateNextFrame();
    bool m_made = false;
    static engine::Ref<ComfortManager> s_instance;
};
