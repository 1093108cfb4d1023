#pragma once

#include "quests/Incendent.h"

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

#include <string>

namespace engine {
class Text;
class UiImage;
} // namespace engine
namespace Verdane::Incendent {
class IncendentChecker;
}
class PanelQuest;

/// What the two quest offers share: the quest offered, its price and the currency's picture,
/// and the rebuild of the journal and the quest button after they close.
class QuestOffer : public engine::Component {
public:
    engine::Ref<engine::Text> RepeatCostText;
    engine::Ref<engine::UiImage> CurrencyImage;
    engine::Ref<PanelQuest> Journal;

    void Init(Verdane::Incendent::IncendentChecker* checker, PanelQuest* journal);
    void Hide();
    bool IsOpen() const { return gameObject().activeSelf(); }
    const std::string& Offered() const { return _incendent; }

    void Update() override;

protected:
    /// Shows the offer of a price, or of none when the quest has none in gold or crystal eggs.
    void show(const Incendent& quest, const std::optional<float>& cost, Currency currency);
    Verdane::Incendent::IncendentChecker* _incendentChecker = nullptr;
    std::string _incendent;

private:
    int m_rebuildIn = -1;
};

/// A run more of a finished quest, for its repeat price.
class RepeatPanel : public QuestOffer {
public:
    void Show(const Incendent& quest);
    void RepeatQuest();
};

/// More time for a timed quest whose time is up, for its time price, or giving it up.
class AddTimePanel : public QuestOffer {
public:
    void Show(const Incendent& quest);
    void AddTime();
    void Fail();
};
