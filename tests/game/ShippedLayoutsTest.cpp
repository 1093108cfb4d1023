// Every shipped layout (assets/ui/*.xml) built on its own, as its file describes it, and held to
// the layout check at the three window sizes: no label overflows its box, no two controls share
// space, nothing hides a control or a label, every picture is found. The screens as a player
// opens them are checked by the suites of their folders (hud, flow, economy).
#include "game/GameComponents.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/MyGameManager.h"

#include "engine/audio/Audio.h"
#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include "support/LanguageRestore.h"
#include "support/LayoutCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> shippedLayouts() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TESSARINE_ASSET_DIR) / "ui"))
        if (entry.path().extension() == ".xml") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedLayouts : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLayouts, PassTheLayoutCheckAtEverySize) {
    LanguageRestore language;
    engine::testing::Harness h;
    Events::instance().ClearAllListeners();
    MyGameManager::ResetForNewRun();
    RegisterGameComponents();
    h.engine().addSystem(engine::Audio::open(engine::AudioOutput::Null));
    Localization::instance().SetLanguage("EN", false);
    engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
    const std::string name = GetParam();
    // A layout made to go into another screen's canvas gets one of the game's usual kind.
    engine::GameObject* holder = nullptr;
    if (const auto text = h->assets().text("ui/" + name);
        text && text->find("<Canvas") == std::string::npos) {
        holder = h->createObject("Screen");
        holder->addComponent<engine::RectTransform>();
        auto* canvas = holder->addComponent<engine::Canvas>();
        canvas->setScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
        canvas->setReferenceResolution({1280, 720});
        canvas->setMatchWidthOrHeight(0.5f);
    }
    engine::GameObject* root =
        engine::UiLayout::load(h.engine(), "ui/" + name, {}, holder ? &holder->transform() : nullptr);
    ASSERT_NE(root, nullptr) << name;
    h.step();
    const std::string faults = test_support::layoutFaults(h, name);
    EXPECT_TRUE(faults.empty()) << faults;
    h->destroyImmediate(holder ? holder : root);
    h.step();
    Events::instance().ClearAllListeners();
}

INSTANTIATE_TEST_SUITE_P(EveryFile, ShippedLayouts, ::testing::ValuesIn(shippedLayouts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

} // namespace
