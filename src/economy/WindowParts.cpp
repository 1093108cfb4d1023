#include "economy/WindowParts.h"

#include "core/Localization.h"
#include "items/Balance.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Text.h"

namespace WindowParts {

engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

engine::Text* ChildText(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* child = Child(parent, name);
    if (!child) return nullptr;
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

} // namespace WindowParts
