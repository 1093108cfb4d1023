#pragma once

#include "hud/TimerAlarm.h"

#include "quests/Incendent.h"
#include "quests/QuestPresenter.h"

#include "core/MyLoad.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <string>

/// What the quest screens share of their looks: indicator pictures, the percent text, the
/// alarm's state for the time left and the pictures of reward goods.
namespace quest_looks {

/// The picture of an indicator state; empty for none.
inline std::string IndicatorSprite(Verdane::Incendent::QuestIndicatorState s) {
    using S = Verdane::Incendent::QuestIndicatorState;
    switch (s) {
    case S::Alert:
        return "icon/quest/indicators/indicator-attention";
    case S::Question:
        return "icon/quest/indicators/indicator-question";
    case S::Repeat:
        return "icon/quest/indicators/indicator-repeat";
    case S::Complete:
        return "icon/quest/indicators/indicator-done";
    case S::Time:
        return "icon/quest/indicators/indicator-time";
    default:
        return {};
    }
}

/// p x 100 to the nearest whole number, a half to the even one, and "%".
inline std::string PercentText(float p) {
    return std::to_string(int(std::nearbyint(double(p) * 100))) + "%";
}

/// The alarm for that many seconds left, by the quest table's thresholds.
inline TimerAlarm::AlarmState AlarmFor(float left) {
    const auto table = Verdane::Incendent::IncendentConfigCollection::Shared();
    if (table && left < table->CriticalTime) return TimerAlarm::AlarmState::FFFUUUUUUUU;
    if (table && left < table->AttentionTime) return TimerAlarm::AlarmState::Alarm;
    return TimerAlarm::AlarmState::Normal;
}

/// A picture by its resource path, shared through the interface's cache; none for no path.
inline engine::SpriteRef Sprite(engine::Engine& e, const std::string& path) {
    return path.empty() ? nullptr : engine::UiSystem::of(e).sprite(path);
}

/// The picture of a currency beside a price or among rewards.
inline engine::SpriteRef CurrencySprite(engine::Engine& e, Currency c) {
    return Sprite(e, std::string(MyLoad::CurrencyIconPath(c)));
}

/// The picture of a reward good: the currency's for money, else the icon of its name.
inline engine::SpriteRef RewardSprite(engine::Engine& e, const std::string& name, std::optional<Currency> money) {
    if (money && !MyLoad::CurrencyIconPath(*money).empty()) return CurrencySprite(e, *money);
    return Sprite(e, "icon/" + name);
}

} // namespace quest_looks
