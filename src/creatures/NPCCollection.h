#pragma once

#include "creatures/NPCTemplate.h"

#include <optional>
#include <string_view>
#include <vector>

/// The creature table, "data/npcs" (root "npc_templates"): every creature kind, wild or tamed,
/// read once through ParseObjects::npcs() and read-only afterwards.
class NPCCollection {
public:
    static constexpr std::string_view xmlType = "npc_templates";
    static constexpr std::string_view kAsset = "data/npcs";

    std::vector<NPCTemplate> NPCs;
    template <class S, class F> static void xmlFields(S& self, F& f) { f.flat("npc_template", self.NPCs); }

    /// The table in the text, or none when it does not read as one.
    static std::optional<NPCCollection> LoadFromText(std::string_view text);
    static std::optional<NPCCollection> LoadFromTextAsset(std::string_view path);

    /// The first template with that id, name or taming egg; none when no template has it.
    const NPCTemplate* GetTemplateById(std::int32_t id) const;
    const NPCTemplate* GetTemplateByName(std::string_view name) const;
    const NPCTemplate* GetTemplateByEgg(std::string_view eggName) const;
    /// The templates that are not hidden, in table order.
    std::vector<const NPCTemplate*> GetTame() const;
    /// Debug log of the count and one line per template.
    void PrintArray() const;
};
