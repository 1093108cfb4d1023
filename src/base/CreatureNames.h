#pragma once

#include <string>

/// What the shop reads of the creature table: whether a good's name is a creature and the name
/// the player sees. The creature table installs its answers when it is linked in; until then no
/// name is a creature.
class CreatureNames {
public:
    using IsCreature = bool (*)(const std::string& name);
    using NameLocalization = std::string (*)(const std::string& name);

    /// Whether a creature of the table has that name.
    static bool Is(const std::string& name);
    /// The creature's localised name; the name itself when no creature has it.
    static std::string Localized(const std::string& name);
    static void Install(IsCreature is, NameLocalization localized);
};
