/*
 * Sets up and tears down the shared state a player test runs on: item, recipe and default tables
 * fed to the engine as text, and fakes installed behind the hub's static access points. The hub
 * and the tables outlive a single test, so both ends reset them.
 */
#include "PlayerFixture.h"

#include "items/ItemUnlockManager.h"

#include "engine/assets/Assets.h"

std::string playerItemTable(const std::string& items, const std::string& effects) {
    return "<item_templates><properties>"
           "<type_list id=\"armor\" type=\"Helmet,Armor,Pants,Boots,Hand\" k=\"1\" />"
           "<type_list id=\"weapon\" type=\"Axe,Pick,Bow,Sword,Special\" k=\"1\" />" +
           effects + "</properties>" + items + "</item_templates>";
}

PlayerFixture::PlayerFixture(const std::string& items, const std::string& recipes) {
    // Tables parsed for an earlier test would otherwise still answer in place of the texts
    // provided below.
    ParseObjects::instance().clearAll();
    BuffManager::Instance().Reset();
    h->assets().provideText("data/items", items);
    h->assets().provideText("data/recipes", "<recipe_templates>" + recipes + "</recipe_templates>");
    h->assets().provideText("data/default_value", R"(<default>
        <ArmorK>1</ArmorK><WeaponK>1</WeaponK><DEFAULT_HP>100</DEFAULT_HP><DEFAULT_FOOD>100</DEFAULT_FOOD>
        <DEFAULT_OXYGEN>100</DEFAULT_OXYGEN><DEFAULT_ATTACK>5</DEFAULT_ATTACK>
        <DEFAULT_ATTACK_SPEED>1000</DEFAULT_ATTACK_SPEED><DEFAULT_ATTACK_RANGE>2</DEFAULT_ATTACK_RANGE>
        <DEFAULT_DEFENSE>2</DEFAULT_DEFENSE><RESOURCE_COLLECT_SPEED>1000</RESOURCE_COLLECT_SPEED></default>)");
    PlayerActionLog::Install(&log);
    PlayerScene::Install(&scene);
    TutorialController::Install(&tutorial);
    BuildingRegistry::Install(&buildings);
    GamesServiceProgress::Install(&service);
    // Comes last, so that the new hub starts with the tables and the fakes in place.
    MyPlayer::NewGame();
}

PlayerFixture::~PlayerFixture() {
    MyPlayer::NewGame();
    PlayerActionLog::Install(nullptr);
    PlayerScene::Install(nullptr);
    TutorialController::Install(nullptr);
    BuildingRegistry::Install(nullptr);
    GamesServiceProgress::Install(nullptr);
    BuffManager::Instance().Reset();
    // Save writes still under way have to end before the next test starts.
    Verdane::LoadSaveHelper::WaitForWrites();
    ParseObjects::instance().clearAll();
}

std::vector<int> PlayerFixture::counts() const {
    std::vector<int> out;
    for (const auto& s : MyPlayer::instance().items.Items)
        out.push_back(s->itemCount);
    return out;
}
