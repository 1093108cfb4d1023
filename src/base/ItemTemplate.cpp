/*
 * Works out an item's derived values and builds its display texts. Stat targets are split from
 * their comma list on first use and kept, while the durability factor is looked up through
 * ParseObjects at each call. GetInfoLocalization joins the description, actions, stats and
 * durability texts, and the stats text already includes the extra stats. The base durability is
 * what the table stores and the texts show; durability() gives the multiplied one.
 */
#include "base/ItemTemplate.h"

#include "base/ItemCollection.h"

#include "core/DefaultCollection.h"
#include "core/Localization.h"
#include "core/MyLoad.h"
#include "core/ParseObjects.h"
#include "core/StringExtensions.h"

#include <algorithm>
#include <cstdio>

namespace {

// Calls fn for each piece between commas, empty ones included: "a,,b" gives "a", "" and "b", and
// an empty text gives one empty piece.
template <class Fn> void forEachPiece(std::string_view text, Fn&& fn) {
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        fn(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return;
        start = comma + 1;
    }
}

std::string general(float v) {
    char buf[48];
    // Seven significant digits hide float noise and %g drops trailing zeros, so 0.15f * 100 prints
    // as 15.
    std::snprintf(buf, sizeof buf, "%.7g", double(v));
    return buf;
}

std::string statKey(StatEnum s) {
    return "#Stat_" + std::string(enumName(s));
}

bool shownInStats(StatEnum s) {
    return s != StatEnum::ATTACK_RANGE && s != StatEnum::ATTACK_SPEED;
}

std::string replaceFirst(std::string format, std::string_view marker, std::string_view value) {
    // Replaces just the first marker; a format without one comes back unchanged.
    if (auto at = format.find(marker); at != std::string::npos) format.replace(at, marker.size(), value);
    return format;
}

} // namespace

std::string itemStatNumber(float value) {
    // 0.25 becomes "25%" and 1 becomes "100%", but 1.5 is shown as "1.5".
    if (value <= 1) return replaceFirst("{0}%", "{0}", general(value * 100.0f));
    return general(value);
}

// --- extra stats ---------------------------------------------------------------------------

std::vector<WeaponType> ItemStatModify::PaseToWeaponTypeList(std::string_view text) {
    std::vector<WeaponType> out;
    forEachPiece(text, [&](std::string_view piece) {
        // Blanks around a kind are ignored here, and a kind may also be given by its number.
        if (auto t = parseWeaponType(piece)) out.push_back(*t);
    });
    return out;
}

std::vector<std::string> ItemStatModify::PaseToStringList(std::string_view text) {
    std::vector<std::string> out;
    forEachPiece(text, [&](std::string_view piece) {
        // The complement of the kind list: a piece lands in exactly one of the two. Blanks are
        // kept, so a name written after ", " starts with a blank and matches only an item named
        // that way.
        if (!parseWeaponType(piece)) out.emplace_back(piece);
    });
    return out;
}

const std::vector<WeaponType>& ItemStatModify::types() const {
    // The split happens once, so "modify" must have its final value before the first query.
    if (!m_types) m_types = PaseToWeaponTypeList(modify);
    return *m_types;
}

const std::vector<std::string>& ItemStatModify::names() const {
    if (!m_names) m_names = PaseToStringList(modify);
    return *m_names;
}

bool ItemStatModify::CanModifyType(WeaponType t) const {
    // Must come before the search: an empty text parses to no kinds, which would select nothing
    // instead of everything.
    if (modify.empty()) return true;
    const auto& k = types();
    return std::find(k.begin(), k.end(), t) != k.end();
}

bool ItemStatModify::CanModifyItem(std::string_view itemName) const {
    // Same rule as for kinds. A list that holds only kinds gives false here, so both tests are
    // needed to decide on an item.
    if (modify.empty()) return true;
    const auto& n = names();
    return std::find(n.begin(), n.end(), itemName) != n.end();
}

// --- item ------------------------------------------------------------------------------------

float ItemTemplate::durabilityMultiK() const {
    auto& registry = ParseObjects::instance();
    // Holding the shared pointers in locals keeps both tables alive until the factor is read.
    auto items = registry.items();
    auto defaults = registry.defaultValue();
    if (items->Properties.ContainsInList(ItemGlobalPropertiesListType::armor, type)) return defaults->ArmorK;
    if (items->Properties.ContainsInList(ItemGlobalPropertiesListType::weapon, type))
        return defaults->WeaponK;
    return 1.0f;
}

int ItemTemplate::durability() const {
    // The range test below is negated so that NaN enters the branch too and ends as 0. 2147483520
    // is the largest float below 2^31; a product of 3e9 is cut to it, while 37.5 passes and
    // truncates to 37.
    const float product = float(m_durability) * durabilityMultiK();
    // A default table with an absurd factor must not make the conversion undefined.
    if (!(product > -2147483520.0f && product < 2147483520.0f))
        return product > 0 ? 2147483520 : (product < 0 ? -2147483520 : 0);
    return static_cast<int>(product);
}

float ItemTemplate::getStatValue(StatEnum stat) const {
    // The first entry wins if a stat is listed twice, and a result of 0 can mean absent or stored
    // as 0.
    for (const auto& s : stats)
        if (s.name == stat) return s.value;
    return 0;
}

bool ItemTemplate::IsUsable() const {
    // An egg counts as usable even with no slot and neither flag set.
    return slot != EquipedSlot::Inventory || properties.is_for_use || properties.is_for_build ||
           type == WeaponType::Egg;
}

bool ItemTemplate::IsWeapon() const {
    return type == WeaponType::Bow || type == WeaponType::Sword || type == WeaponType::Lance ||
           type == WeaponType::Club;
}

ItemTemplate::Sprite ItemTemplate::GetIcon() const {
    if (!m_icon) m_icon = MyLoad::GetIcon(itemName, false);
    return m_icon;
}

std::string ItemTemplate::GetNameLocalization() const {
    return Localization::GetText("#GameIcon" + itemName + "Info");
}

std::string ItemTemplate::GetDescriptionLocalization() const {
    return Localization::GetText("#GameIcon" + itemName + "Info2");
}

std::string ItemTemplate::GetActionsLocalization() const {
    std::string s;
    for (const auto& a : actions) {
        if (a.value == 0) continue;
        s += "\n";
        s += Localization::GetText(statKey(a.stat));
        // A negative value brings its own minus sign from to_string: 5 gives " +5" and -3 gives "
        // -3".
        s += a.value > 0 ? " +" : " ";
        s += std::to_string(a.value);
    }
    return s;
}

std::string ItemTemplate::GetStatsLocalization() const {
    std::string s;
    for (const auto& st : stats) {
        // Zero and negative values are left out of the text, though getStatValue still returns
        // them.
        if (st.value <= 0 || !shownInStats(st.name)) continue;
        s += Localization::GetText(statKey(st.name));
        s += " ";
        s += itemStatNumber(st.value);
        s += "\n";
    }
    return s + GetExtraLocalization();
}

std::string ItemTemplate::GetExtraLocalization() const {
    std::string s;
    // The shared pointer must outlive the loop, since GetTemplate returns pointers into this
    // table.
    auto items = ParseObjects::instance().items();
    for (const auto& e : stats_modify) {
        if (e.value <= 0 || !shownInStats(e.name)) continue;
        s += Localization::GetText(statKey(e.name));
        s += " ";
        s += itemStatNumber(e.value);
        // Targets: the kinds, then the items the list names; a name that is no item shows nothing.
        std::vector<std::string> targets;
        for (WeaponType t : e.types())
            targets.push_back(Localization::GetText("#ItemType_" + std::string(enumName(t))));
        for (const auto& n : e.names())
            if (const ItemTemplate* item = items->GetTemplate(n))
                targets.push_back(item->GetNameLocalization());
        // When nothing resolves to a target the brackets are left out; two targets give " (A, B)".
        if (!targets.empty()) {
            s += " (";
            for (std::size_t i = 0; i < targets.size(); ++i) {
                if (i) s += ", ";
                s += targets[i];
            }
            s += ")";
        }
        s += "\n";
    }
    return s;
}

std::string ItemTemplate::GetDurabilityLocalization() const {
    // Tests the base value, so the multiplier plays no part. An item that cannot be equipped gets
    // no text at all.
    if (m_durability <= 0)
        return is_for_equip() ? Localization::GetText("#GameDurabilityNotDestroy") : std::string();
    return Localization::GetText("#GameDurability") + " " + std::to_string(m_durability);
}

std::string ItemTemplate::GetDurabilityLocalization(int current) const {
    if (m_durability <= 0) return GetDurabilityLocalization();
    // A missing default table gives K 0; the text then shows the stored units rather than dividing by 0.
    const float k = durabilityMultiK();
    // Undoes the multiplier: with base 40 and K 1.5 the maximum is 60, and a current 30 is shown
    // as 20/40.
    const int base = k > 0 ? static_cast<int>(float(current) / k) : current;
    return Localization::GetText("#GameDurability") + " " + std::to_string(base) + "/" +
           std::to_string(m_durability);
}

std::string ItemTemplate::GetInfoLocalization() const {
    // Stat lines end with a newline, so the durability text after them starts on its own line;
    // when that text is empty, the newline left at the end is for Trim to remove.
    const std::string all = GetDescriptionLocalization() + "\n" + GetActionsLocalization() +
                            GetStatsLocalization() + GetDurabilityLocalization();
    return StringExtensions::Trim(all);
}
