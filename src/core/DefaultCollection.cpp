/*
 * Reads the record through the shared XML table readers, which take their field list from
 * xmlFields, and writes it out as text. A caller must check the optional before using the numbers.
 */
#include "core/DefaultCollection.h"

#include "core/XmlTable.h"

#include "engine/xml/XmlText.h"

std::optional<DefaultCollection> DefaultCollection::LoadFromText(std::string_view text) {
    return readXmlTable<DefaultCollection>(text, "data/default_value");
}

// Takes the asset's path, where LoadFromText takes the document itself.
std::optional<DefaultCollection> DefaultCollection::LoadFromTextAsset(std::string_view path) {
    return readXmlTableAsset<DefaultCollection>(path);
}

std::string DefaultCollection::ToString() const {
    std::string s = "DefaultCollection: ";
    // Appends one " name: value" line; the first shares its line with the title.
    auto add = [&](const char* name, float v) {
        s += " ";
        s += name;
        s += ": ";
        engine::xml::appendFloat(s, v);
        s += "\n";
    };
    add("ArmorK", ArmorK);
    add("WeaponK", WeaponK);
    add("DEFAULT_HP", DEFAULT_HP);
    add("DEFAULT_FOOD", DEFAULT_FOOD);
    add("DEFAULT_ATTACK", DEFAULT_ATTACK);
    add("DEFAULT_ATTACK_SPEED", DEFAULT_ATTACK_SPEED);
    add("DEFAULT_ATTACK_RANGE", DEFAULT_ATTACK_RANGE);
    add("DEFAULT_DEFENSE", DEFAULT_DEFENSE);
    add("RESOURCE_COLLECT_SPEED", RESOURCE_COLLECT_SPEED);
    add("NPC_ATTACK_DELAY", NPC_ATTACK_DELAY);
    add("ADS_TIMER", ADS_TIMER);
    add("ADS_TIMER_SHOW", ADS_TIMER_SHOW);
    return s;
}
