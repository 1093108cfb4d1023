#pragma once

#include "core/Currency.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class ShopTemplateActionsMoney;

/// Small pieces the shop's windows share.
namespace WindowParts {

/// The Text of the named child, or of that child's "Label"; none when there is neither.
engine::Text* ChildText(engine::GameObject* parent, const std::string& name);
/// Sets the text of the named child (or its label) when it exists.
void SetChildText(engine::GameObject* parent, const std::string& name, const std::string& text);
/// Shows or hides the named child when it exists.
void SetChildActive(engine::GameObject* parent, const std::string& name, bool active);
/// The named child object; none when absent.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name);

/// What a good is called on screen: the currency's name, or the item's.
std::string MoneyLabel(Currency currency);
std::string ItemLabel(const std::string& itemName);
/// What a pack of money alone is called on screen ("500 Gold"); the pack's own name, through
/// the localisation, for any other pack.
std::string PackLabel(const std::vector<ShopTemplateActionsMoney>& money, bool moneyOnly,
                      const std::string& nameKey);
/// A real-money price as the player reads it ("$0.99"), in the language's own way; plain
/// "0.99" without the texts.
std::string RealPrice(float price);

} // namespace WindowParts
