/*
 * Finds and changes named children of the shop's windows and builds the labels for goods and
 * prices. The setters go through the lookups, which return null for a missing parent or child, so
 * a window without some part is simply left as it is.
 */
#include "economy/WindowParts.h"

#include "base/ShopGoods.h"
#include "core/Localization.h"
#include "items/Balance.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace WindowParts {

engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

engine::Text* ChildText(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* child = Child(parent, name);
    if (!child) return nullptr;
    // A Text on the child itself wins; its "Label" is searched only without one.
    if (auto* text = child->getComponent<engine::Text>()) return text;
    engine::GameObject* label = Child(child, "Label");
    return label ? label->getComponent<engine::Text>() : nullptr;
}

void SetChildText(engine::GameObject* parent, const std::string& name, const std::string& text) {
    if (engine::Text* t = ChildText(parent, name)) t->setText(text);
}

void SetChildActive(engine::GameObject* parent, const std::string& name, bool active) {
    if (engine::GameObject* child = Child(parent, name)) child->setActive(active);
}

std::string MoneyLabel(Currency currency) {
    return Balance::GetNameLocalization(currency);
}

std::string ItemLabel(const std::string& itemName) {
    return Localization::GetText("#GameIcon" + itemName + "Info");
}

std::string PackLabel(const std::vector<ShopTemplateActionsMoney>& money, bool moneyOnly,
                      const std::string& nameKey) {
    if (moneyOnly && money.size() == 1)
        return std::to_string(money.front().amount) + " " + MoneyLabel(money.front().currency);
    return Localization::GetText(nameKey);
}

std::string RealPrice(float price) {
    // Rounded, not cut: 4.99 as a float times 100 is about 498.99998, which must become 499.
    const long cents = std::lround(double(price) * 100);
    // Adding 100 and dropping the first digit keeps the leading zero: 305 cents give "3" and, from
    // "105", "05".
    const std::string whole = std::to_string(cents / 100), part = std::to_string(100 + cents % 100).substr(1);
    std::string text = Localization::GetText("#StorePrice");
    const auto a = text.find("{0}"), b = text.find("{1}");
    if (a == std::string::npos || b == std::string::npos || b < a) return whole + "." + part;
    // The later placeholder is replaced first, since filling {0} could shift the position found
    // for {1}.
    return text.replace(b, 3, part).replace(a, 3, whole);
}

} // namespace WindowParts
