#pragma once

#include "core/ParseObjects.h"
#include "base/LoadSaveHelper.h"

#include "engine/assets/Assets.h"
#include "engine/testing/Harness.h"

#include <set>
#include <string>
#include <string_view>

/// A headless engine over the game's own assets, with the data registry emptied before and
/// after, so each test reads its tables afresh.
struct ItemsHarness {
    ItemsHarness() { ParseObjects::instance().clearAll(); }
    ~ItemsHarness() {
        // Wallet saves still on the writer thread must land before the data folder goes.
        Verdane::LoadSaveHelper::WaitForWrites();
        ParseObjects::instance().clearAll();
    }

    /// Puts a table in place of a shipped one.
    void provide(std::string path, std::string text) {
        h->assets().provideText(std::move(path), std::move(text));
    }

    engine::testing::Harness h;
};

/// A small item table: the given item elements after the durability lists of the game.
inline std::string itemTable(std::string_view items, std::string_view extraProperties = {}) {
    std::string s =
        "<item_templates><properties>"
        "<type_list id=\"armor\" type=\"Helmet,Armor,Pants,Boots,Hand\" k=\"1\" />"
        "<type_list id=\"weapon\" type=\"Axe,Pick,Bow,Lanc\xD0\xB5,Sword,\xD0\xA1lub,Special\" k=\"0.5\" />";
    s += extraProperties;
    s += "</properties>";
    s += items;
    s += "</item_templates>";
    return s;
}

/// The keys of the shipped localisation that have both English and Russian text.
std::set<std::string> shippedTextKeys(const engine::testing::Harness& h);
