#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <vector>

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on; with allowSwitchOff false, the one that is on cannot be
/// switched off by a tap.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool anyTogglesOn() const;
    Toggle* activeToggle() const;
    void setAllTogglesOff();
    const std::vector<Ref<Toggle>>& toggles() const { return m_toggles; }

private:
    friend class Toggle;
    void add(Toggle* t);
    void remove(Toggle* t);
    /// A member turned on: the others go off, each running its change listeners.
    void notifyOn(Toggle* t);

    std::vector<Ref<Toggle>> m_toggles;
};

} // namespace engine
