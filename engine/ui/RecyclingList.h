#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine {

class GameObject;
class ScrollRect;
class Transform;

/// A long vertical list (or grid of rows) in a scroll view that keeps only enough cell objects
/// for the visible rows plus one, moving and rebinding them as the content scrolls. Sits on the
/// scroll view; the content should be anchored to the viewport's top edge.
class RecyclingList : public Component {
public:
    using Factory = std::function<GameObject*(Transform& content)>;
    using Binder = std::function<void(GameObject& cell, int index)>;

    glm::vec2 cellSize{100, 40};
    glm::vec2 spacing{0, 0};
    glm::vec2 padding{0, 0}; ///< left, top
    int columns = 1;

    /// How cells are made: by the factory, or as copies of a layout-built template object
    /// (which is hidden and kept as the pattern).
    void setFactory(Factory f) { m_factory = std::move(f); }
    void setTemplate(GameObject* cellTemplate);
    void setBinder(Binder b) { m_binder = std::move(b); }

    int itemCount() const { return m_count; }
    void setItemCount(int count);
    /// Rebinds every shown cell (the items changed but not their number).
    void refresh();
    /// Moves the view so the item's row is at the top.
    void scrollTo(int index);

    int cellObjectCount() const { return int(m_cells.size()); }
    /// The cell showing the item, when it is in view.
    GameObject* cellFor(int index) const;

    void LateUpdate() override { update(); }
    /// Places and binds cells for the current scroll position (runs every frame).
    void update();

private:
    struct Cell {
        Ref<GameObject> object;
        int index = -1;
    };
    ScrollRect* scroll() const;
    float rowStride() const { return cellSize.y + spacing.y; }
    void place(GameObject& cell, int index) const;

    Factory m_factory;
    Binder m_binder;
    Ref<GameObject> m_template;
    std::vector<Cell> m_cells;
    int m_count = 0;
    bool m_rebindAll = false;
};

} // namespace engine
