#pragma once

#include "base/ItemGlobalProperties.h"

#include <memory>
#include <string>
#include <vector>

class StatEffectSave;

/// A timed buff. There is one per buff template, so a buff is active at most once and the
/// template's `timeLeft` is its live countdown.
class StatEffect {
public:
    std::string name;
    int maxTime = 0; ///< seconds
    int timeLeft = 0;
    std::vector<StatMod> stats;

    StatEffectSave ToSave() const;
};

/// The buff templates of the item table, made once on first use; buffs are added and removed
/// by name.
class BuffManager {
public:
    static BuffManager& Instance();

    const std::vector<std::shared_ptr<StatEffect>>& effectTemplates();
    /// The first template with the name, or none.
    std::shared_ptr<StatEffect> GetEffectTemplate(const std::string& effectName);
    /// Adds or removes the named buff on the player; nothing for a name no template has.
    void AddBuff(const std::string& buffName);
    void RemoveBuff(const std::string& buffName);
    /// Forgets the templates, so the next use builds them from the item table again.
    void Reset() { m_templates.reset(); }

private:
    std::optional<std::vector<std::shared_ptr<StatEffect>>> m_templates;
};
