/*
 * Runs the two language screens from a small layout: a flag button that steps through a fixed
 * list, and a list with one row per language of the package. Each test registers the components,
 * sets a known starting language, loads the layout and lets frames pass before looking at the
 * result. The first presses the button through the UI driver; the second calls the row's method
 * directly. Both then check the shown state and the stored choice.
 */
#include "core/Localization.h"
#include "core/LocalizationPackage.h"
#include "core/MyGameManager.h"
#include "core/PanelLanguage.h"
#include "core/SettingsLanguage.h"
#include "game/GameComponents.h"

#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "support/LanguageRestore.h"

#include <gtest/gtest.h>

using engine::testing::Harness;

namespace {
// The "." references mean the object's own image. "Row" is the template for the language rows, and
// its label is found by the name "Label".
constexpr const char* kLayout = R"(<Layout>
  <Object name="Screen">
    <Canvas sortOrder="0"/>
    <Object name="Flag" pos="0 200" size="80 50">
      <Image colour="#ffffff"/>
      <Button/>
      <PanelLanguage image="." flags="RU EN"/>
    </Object>
    <Object name="List" pos="0 0" size="300 300">
      <SettingsLanguage item="Content/Row" content="Content"/>
      <Object name="Content" pos="0 0" size="300 300">
        <VerticalLayoutGroup spacing="4" childControlHeight="false" childControlWidth="false"/>
        <Object name="Row" size="300 40">
          <Image colour="#ffffff"/>
          <Button/>
          <SettingsLanguageDrawable name="Label" highlight="." selectedColour="#00ff00" notSelectedColour="#808080"/>
          <Object name="Label" anchorMin="0 0" anchorMax="1 1" size="0 0"><Text text="?"/></Object>
        </Object>
      </Object>
    </Object>
  </Object>
</Layout>)";

// One white pixel is enough, because the tests compare sprite names and not pictures.
std::shared_ptr<const engine::Image> pixel() {
    auto img = std::make_shared<engine::Image>();
    img->width = img->height = 1;
    img->rgba = {255, 255, 255, 255};
    return img;
}
} // namespace

TEST(LanguageScreens, theFlagButtonCyclesItsListAndStoresTheChoice) {
    // Declared before the harness, so it is destroyed after it.
    LanguageRestore language;
    Harness h;
    MyGameManager::ResetForNewRun();
    // The layout names these components by type, so they must be registered before it is loaded.
    RegisterGameComponents();
    auto& ui = engine::UiSystem::of(h.engine());
    // The registry key carries the "flags/" prefix, while the sprite's own name is the bare code
    // that the test compares later.
    for (const char* flag : {"RU", "EN"})
        ui.registerSprite(std::string("flags/") + flag, engine::Sprite::fromImage(flag, pixel()));
    // Starting on EN, the last entry of "RU EN", makes the first click test the wrap to the front.
    Localization::instance().SetLanguage("EN", false);
    LocalizationPackage::instance().reload();
    ASSERT_NE(engine::UiLayout::loadFromString(h.engine(), kLayout), nullptr);
    h.step();
    auto* panel = h->find("Screen/Flag")->getComponent<PanelLanguage>();
    ASSERT_EQ(panel->langLocaliz.size(), 2u);
    EXPECT_EQ(panel->imglang->sprite()->name, "EN") << "shows the current language's flag";

    engine::UiDriver driver(h.engine());
    ASSERT_TRUE(driver.click("Screen/Flag")) << driver.lastError();
    EXPECT_EQ(Localization::instance().Lang, Localization::LocalizationLanguage::RU)
        << "EN is last: back to the first";
    EXPECT_EQ(MyGameManager::language(), "RU");
    ASSERT_TRUE(driver.click("Screen/Flag"));
    EXPECT_EQ(Localization::instance().Lang, Localization::LocalizationLanguage::EN);
}

TEST(LanguageScreens, thePackageListShowsNativeNamesAndThePressedRowBecomesTheChoice) {
    LanguageRestore language;
    Harness h;
    RegisterGameComponents();
    LocalizationPackage::instance().reload();
    LocalizationPackage::instance().SetCurrentLanguage("English");
    ASSERT_NE(engine::UiLayout::loadFromString(h.engine(), kLayout), nullptr);
    h.frames(2);
    engine::GameObject* contentObject = h->find("Screen/List/Content");
    ASSERT_NE(contentObject, nullptr);
    engine::Transform* content = &contentObject->transform();
    // The template is hidden; one row per language follows it.
    const auto& languages = LocalizationPackage::instance().GetAllLanguages();
    // Child 0 is the inactive template, so the language rows begin at index 1.
    ASSERT_EQ(content->childCount(), int(languages.size()) + 1);
    EXPECT_FALSE(content->child(0)->gameObject().activeSelf());
    int russian = -1;
    for (int i = 1; i < content->childCount(); ++i) {
        auto* label = content->child(i)->find("Label")->gameObject().getComponent<engine::Text>();
        if (label->text() == "Русский") russian = i;
    }
    // Rows are looked up by their label, not by position. Stopping here keeps a missing name from
    // being used as child index -1.
    ASSERT_GT(russian, 0);
    auto* row = content->child(russian)->gameObject().getComponent<SettingsLanguageDrawable>();
    row->SetLanguage();
    EXPECT_EQ(LocalizationPackage::instance().CurrentLanguage(), "Russian");
    EXPECT_EQ(h->settings().getString("CurrentLanguage"), "Russian");
    // The pressed row takes selectedColour, #00ff00.
    EXPECT_EQ(row->highlight->colour(), glm::vec4(0, 1, 0, 1));
    auto* english = content->child(1)->gameObject().getComponent<SettingsLanguageDrawable>();
    // The row at index 1 must show notSelectedColour: hex 80 is 128, and 128 / 255 is 0.50196081.
    EXPECT_EQ(english->highlight->colour(), glm::vec4(0.50196081f, 0.50196081f, 0.50196081f, 1));
}
