/*
 * Builds the buff templates from the item table and finds them by name. Until Reset,
 * GetEffectTemplate hands out the same shared object each time, so the timeLeft that ToLive writes
 * is seen by everyone holding that buff. A save keeps just the name and the time left; the rest
 * comes from the table again.
 */
#include "player/StatEffect.h"

#include "player/MyPlayer.h"
#include "base/StatEffectSave.h"

#include "base/ItemCollection.h"

#include "core/ParseObjects.h"

#include <algorithm>

StatEffectSave StatEffect::ToSave() const {
    StatEffectSave s;
    s.name = name;
    s.timeLeft = timeLeft;
    return s;
}

// Null for a record without a name or with one that no template has. With a maxTime of 60, a saved
// 90 becomes 60 and -5 becomes 0.
std::shared_ptr<StatEffect> StatEffectSave::ToLive() const {
    if (!name) return nullptr;
    auto effect = BuffManager::Instance().GetEffectTemplate(*name);
    if (!effect) return nullptr;
    // The countdown only ever runs down from the buff's full time; a saved value outside that
    // would last forever or wrap when counted down.
    effect->timeLeft = std::clamp(timeLeft, 0, std::max(effect->maxTime, 0));
    return effect;
}

BuffManager& BuffManager::Instance() {
    static BuffManager manager;
    return manager;
}

const std::vector<std::shared_ptr<StatEffect>>& BuffManager::effectTemplates() {
    if (!m_templates) {
        // Made before the table is asked for, so if there is no table the list stays empty until
        // Reset.
        m_templates.emplace();
        if (auto items = ParseObjects::instance().items()) {
            for (const EffectTemplateCfg& cfg : items->Properties.effects) {
                auto e = std::make_shared<StatEffect>();
                e->name = cfg.name;
                e->maxTime = cfg.maxTime;
                e->stats = cfg.stats;
                m_templates->push_back(std::move(e));
            }
        }
    }
    return *m_templates;
}

std::shared_ptr<StatEffect> BuffManager::GetEffectTemplate(const std::string& effectName) {
    for (const auto& e : effectTemplates())
        if (e->name == effectName) return e;
    return nullptr;
}

void BuffManager::AddBuff(const std::string& buffName) {
    if (auto e = GetEffectTemplate(buffName)) MyPlayer::instance().stats.AddBuff(e);
}

void BuffManager::RemoveBuff(const std::string& buffName) {
    if (auto e = GetEffectTemplate(buffName)) MyPlayer::instance().stats.RemoveBuff(*e);
}
