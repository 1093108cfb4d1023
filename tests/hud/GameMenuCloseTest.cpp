#include "hud/PanelOption.h"

#include "base/MApplication.h"

#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A station's crafting page lasts while the menu is open: every way of closing it (the close
// button, a forced close) tells the crafting page it is by hand again.
TEST(GameMenuClose, EveryCloseResetsTheCraftingStation) {
    engine::testing::Harness h;
    engine::GameObject* root = h->createObject("PanelOption");
    auto* menu = root->addComponent<PanelOption>();
    engine::GameObject* toggle = h->createObject("ToggleCraft", &root->transform());
    menu->toggleGroup[int(OptionTabs::Craft)] = toggle->addComponent<engine::Toggle>();
    engine::GameObject* page = h->createObject("Craft", &root->transform());
    menu->Init();
    menu->SetTabPanel(OptionTabs::Craft, *page);
    root->setActive(false);
    std::vector<std::string> places;
    PanelOption::setCraftPlace = [&](const std::string& place) { places.push_back(place); };

    PanelOption::setCraftPlace("Firecamp"); // the campfire opened the page
    menu->ShowGroup(int(OptionTabs::Craft));
    menu->Hide();
    EXPECT_EQ(places, (std::vector<std::string>{"Firecamp", ""}));
    menu->ShowGroup(int(OptionTabs::Craft));
    menu->HideForce();
    EXPECT_EQ(places.back(), "");
    EXPECT_EQ(places.size(), 3u);
    EXPECT_FALSE(MApplication::pause());
    PanelOption::setCraftPlace = nullptr;
}

} // namespace
