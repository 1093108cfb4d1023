#pragma once

#include "core/Currency.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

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

} // namespace WindowParts
