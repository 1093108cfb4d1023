/*
 * Loads each listed UI layout into a running engine and fails if no root comes back, if anything
 * other than an Info line is logged, or if a "#" label has no English text. Components are
 * registered before the first load so that layouts can resolve them.
 */
#include "game/GameComponents.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/LocalizationStaticText.h"
#include "core/MyGameManager.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "support/LanguageRestore.h"

#include <gtest/gtest.h>

#include <string>

TEST(FlowLayouts, EveryLayoutResolvesAndEveryShippedLabelIsTranslated) {
    LanguageRestore language;
    engine::testing::Harness h;
    Events::instance().ClearAllListeners();
    MyGameManager::ResetForNewRun();
    RegisterGameComponents();
    Localization::instance().SetLanguage("EN", false);
    engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
    for (const char* name :
         {"UI_Menu", "UI_Other", "UI_Offer", "UI_Option", "UI_HUD", "Island_menu", "map"}) {
        // A fresh capture for each layout ties a logged problem to its name.
        engine::LogCapture log;
        engine::GameObject* root = engine::UiLayout::load(h.engine(), std::string("ui/") + name);
        ASSERT_NE(root, nullptr) << name;
        for (const auto& line : log.lines())
            if (line.level != engine::LogLevel::Info) ADD_FAILURE() << name << ": " << line.text;
        for (LocalizationStaticText* label : root->getComponentsInChildren<LocalizationStaticText>(true)) {
            if (!label->key.starts_with("#")) continue;
            // Getting the key itself back is taken to mean that no translation exists.
            EXPECT_NE(Localization::GetText(label->key), label->key) << name << ": " << label->key;
        }
    }
    h.step();
    Events::instance().ClearAllListeners();
}
