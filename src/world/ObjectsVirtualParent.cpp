#include "world/ObjectsVirtualParent.h"

void ObjectsVirtualParent::OnEnable() {
    if (virtualChildren.empty())
        if (engine::GameObject* parent = realParent.get()) {
            const engine::Transform& t = parent->transform();
            // Indices past the parent's children are left out rather than read out of range.
            for (int i = startIndex; i < startIndex + count && i < t.childCount(); ++i)
                if (i >= 0) virtualChildren.emplace_back(&t.child(i)->gameObject());
        }
    for (const auto& child : virtualChildren)
        if (engine::GameObject* o = child.get()) o->setActive(true);
}

void ObjectsVirtualParent::OnDisable() {
    for (const auto& child : virtualChildren)
        if (engine::GameObject* o = child.get()) o->setActive(false);
}
