#pragma once

#include "engine/objects/Component.h"

namespace engine {

/// Fades and locks a whole subtree: its alpha multiplies everything below, and it can make the
/// controls below unusable or let the pointer pass through them.
class CanvasGroup : public Component {
public:
    float alpha() const { return m_alpha; }
    void setAlpha(float a) { m_alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return m_interactable; }
    void setInteractable(bool v) { m_interactable = v; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void setBlocksRaycasts(bool v) { m_blocksRaycasts = v; }
    /// Stops the groups above from applying to this subtree.
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void setIgnoreParentGroups(bool v) { m_ignoreParentGroups = v; }

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

} // namespace engine
