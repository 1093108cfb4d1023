#pragma once

#include "engine/objects/Component.h"

/// The game menu's quest tab: the journal is a window of its own, so choosing the tab closes the
/// menu and opens the journal in its place, as the HUD's quest button does.
class QuestMenuTab : public engine::Component {
public:
    void OnEnable() override;
};
