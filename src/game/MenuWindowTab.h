#pragma once

#include "engine/objects/Component.h"

#include <string>

/// The page of a game-menu tab whose screen is a full-screen window of its own (the egg gacha,
/// the offers): showing the page closes the menu and opens the window in its place. The offers'
/// page keeps its note when no offer is presented.
class MenuWindowTab : public engine::Component {
public:
    std::string window; ///< "Eggs" or "Offers"
    void OnEnable() override;

private:
    void open();
};

void RegisterMenuWindowTabs();
