// Every shipped layout (assets/ui/*.xml) built on its own, as its file describes it, in English
// and in Russian, and held to the layout check at the three window sizes: no label overflows its
// box, no two controls share space, nothing hides a control or a label, every picture is found. The screens
// as a player opens them are checked by the suites of their folders (hud, flow, economy).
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
#include <tuple>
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

/// A layout and the language its labels are read in.
using LayoutInLanguage = std::tuple<std::string, std::string>;

class ShippedLayouts : public ::testing::TestWithParam<LayoutInLanguage> {};

TEST_P(ShippedLayouts, PassTheLayoutCheckAtEverySize) {
    LanguageRestore restore;
    engine::testing::Harness h;
    Events::instance().ClearAllListeners();
    MyGameManager::ResetForNewRun();
    RegisterGameComponents();
    h.engine().addSystem(engine::Audio::open(engine::AudioOutput::Null));
    const auto& [name, language] = GetParam();
    Localization::instance().SetLanguage(language, false);
    engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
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
    const std::string faults = test_support::layoutFaults(h, name + " " + language);
    EXPECT_TRUE(faults.empty()) << faults;
    h->destroyImmediate(holder ? holder : root);
    h.step();
    Events::instance().ClearAllListeners();
}

INSTANTIATE_TEST_SUITE_P(EveryFile, ShippedLayouts,
                         ::testing::Combine(::testing::ValuesIn(shippedLayouts()),
                                            ::testing::Values("EN", "RU")),
                         [](const ::testing::TestParamInfo<LayoutInLanguage>& info) {
                             std::string n = std::get<0>(info.param) + "_" + std::get<1>(info.param);
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

} // namespace
