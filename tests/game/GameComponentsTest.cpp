/*
 * Runs the game's component list, then repeats each subsystem's registration and tries to replace
 * two single names with empty readers, expecting an exception and a logged error. Registration
 * needs no engine, so the harness comes only at the end, where a small layout shows which reader
 * is in use.
 */
#include "game/GameComponents.h"

#include "admin/AdminUiComponents.h"
#include "core/CoreUiComponents.h"
#include "core/LocalizationStaticText.h"
#include "flow/FlowUiComponents.h"
#include "hud/HudUiComponents.h"
#include "hud/ItemsUiComponents.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Every subsystem registers its components once, through the game's list; running any
// subsystem's registration again is refused, and what was registered first stays.
TEST(GameComponents, aSecondRegistrationOfANameIsRefusedAndTheFirstReaderStays) {
    engine::Log::setStderr(false);
    RegisterGameComponents();
    RegisterGameComponents(); // the list itself runs once
    for (void (*registration)() :
         {&RegisterCoreUiComponents, &RegisterItemsUiComponents, &RegisterFlowUiComponents,
          &RegisterHudUiComponents, &RegisterAdminUiComponents}) {
        // A fresh capture for each subsystem, so an error logged by an earlier one cannot satisfy
        // this check.
        engine::LogCapture log;
        EXPECT_THROW(registration(), std::logic_error);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "is registered twice"));
    }
    engine::LogCapture log;
    EXPECT_THROW(engine::UiLayout::registerComponent("Image", [](engine::UiLoadContext&) {}),
                 std::logic_error);
    EXPECT_THROW(engine::UiLayout::registerComponent("LocalizationStaticText", [](engine::UiLoadContext&) {}),
                 std::logic_error);
    EXPECT_TRUE(log.contains("\"LocalizationStaticText\" is registered twice"));
    engine::Log::setStderr(true);

    engine::testing::Harness h;
    // The reader refused above does nothing, so had it taken over, the label would have no
    // LocalizationStaticText holding the key "#Tutorial".
    engine::GameObject* root = engine::UiLayout::loadFromString(h.engine(), R"(<Layout>
<Object name="Label"><Text text="x"/><LocalizationStaticText key="#Tutorial"/></Object></Layout>)");
    ASSERT_NE(root, nullptr);
    const auto* text = root->getComponent<LocalizationStaticText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->key, "#Tutorial");
}

} // namespace
