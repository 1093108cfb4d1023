// The character screen over the player's rig: its slot widgets and badges, the choice list that
// wears and takes off items through the hub, the stats, the appearance, and the live preview copy
// of the character on the island's stage that the drag pad turns.
#include "EquipFixture.h"

#include "player/FP_Lookpad.h"
#include "player/PanelPlayer.h"
#include "player/PanelPlayerEquipSlotTemplate.h"
#include "player/PanelPlayerPaperDollPreview.h"
#include "player/PanelPlayerPaperDollPreviewIsland.h"

#include "game/GameComponents.h"
#include "base/ItemTemplate.h"

#include "core/Localization.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include "support/LanguageRestore.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr const char* kPanel = "Player/Panel";

// The equipment world with the player layout loaded and the preview stage built. The game is
// paused throughout, so whatever the tests see change must work without scaled time passing. Paths
// given to the helpers are relative to the panel.
struct ScreenWorld : EquipWorld {
    LanguageRestore language;
    PanelPlayerPaperDollPreviewIsland* stage = nullptr;
    engine::GameObject* layout = nullptr;

    ScreenWorld() {
        // Registered before the stage and the layout are built, since the layout creates the
        // game's components by name.
        RegisterGameComponents();
        // Labels are compared with localized text, so the language is fixed here; the
        // LanguageRestore member is there because this setting is shared by the whole process.
        Localization::instance().SetLanguage("EN", false);
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        stage = PanelPlayerPaperDollPreviewIsland::Build(h.engine(), nullptr);
        layout = engine::UiLayout::load(h.engine(), "ui/player");
        // Shown the way the game menu shows it: a window that pauses the game.
        MApplication::pause(true);
        h.frames(2);
    }
    engine::UiDriver ui() { return engine::UiDriver(h.engine()); }
    PanelPlayer& screen() { return *ui().find(kPanel)->getComponent<PanelPlayer>(); }
    std::string at(const std::string& path) { return ui().text(std::string(kPanel) + "/" + path); }
    bool on(const std::string& path) { return ui().active(std::string(kPanel) + "/" + path); }
    bool click(const std::string& path) { return ui().click(std::string(kPanel) + "/" + path); }
    /// Closes and opens the screen again, as leaving and coming back to its tab does.
    void reopen() {
        ui().find(kPanel)->setActive(false);
        ui().find(kPanel)->setActive(true);
        h.frames(2);
    }
    // Gives the preview copy only when exactly one stands on the stage. Null therefore means
    // either that no copy was made or that an old one was left beside the new.
    engine::GameObject* copy() {
        engine::Transform& root = stage->characterRoot->transform();
        return root.childCount() == 1 ? &root.child(0)->gameObject() : nullptr;
    }
};

TEST(CharacterScreenTest, aTwoHandedBowShowsInBothHandWidgetsWithItsAttackOnTheLeftOnly) {
    ScreenWorld w;
    w.equip(w.give("WoodBow"));
    // The bow is put on through the hub while the screen is open, and the slot widgets are read
    // after the screen has been opened anew.
    w.reopen();
    EXPECT_TRUE(w.on("Slots/RightArm/Icon"));
    EXPECT_TRUE(w.on("Slots/LeftArm/Icon"));
    EXPECT_FALSE(w.on("Slots/RightArm/Stat")) << "a bow in the right-hand widget shows no badge";
    ASSERT_TRUE(w.on("Slots/LeftArm/Stat"));
    EXPECT_EQ(w.at("Slots/LeftArm/Stat/Text"), "8");
    // The empty body slot is the counterpart: icons show for worn items only, and this one appears
    // once the armour is on.
    EXPECT_FALSE(w.on("Slots/Body/Icon"));

    w.equip(w.give("LeatherArmor"));
    w.reopen();
    ASSERT_TRUE(w.on("Slots/Body/Stat")) << "armour shows the defence of its slot";
    EXPECT_EQ(w.at("Slots/Body/Stat/Text"), "10");
}

TEST(CharacterScreenTest, theRightHandListOffersRightHandAndTwoHandedItemsAndWearsTheChosenOne) {
    ScreenWorld w;
    w.give("StoneAxe");
    w.give("WoodBow");
    w.give("Torch");
    ASSERT_TRUE(w.click("Slots/RightArm"));
    EXPECT_TRUE(w.on("Swap"));
    EXPECT_FALSE(w.on("Info"));
    EXPECT_EQ(w.at("Swap/Title"), Localization::GetText("#Slot_RightArm"));
    // The size is asserted before the entries are indexed. They come in the order in which the
    // items were given.
    ASSERT_EQ(w.screen().itemsSelect.size(), 2u) << "the axe and the bow, not the torch";
    EXPECT_EQ(w.screen().itemsSelect[0]->itemInfo->itemName, "StoneAxe");
    EXPECT_EQ(w.screen().itemsSelect[1]->itemInfo->itemName, "WoodBow");
    EXPECT_TRUE(w.ui().isOn(std::string(kPanel) + "/Swap/List/Viewport/Content/Empty"))
        << "with nothing worn the empty entry is chosen";

    // Choosing an entry wears the item at once, with no confirming click. The hub, the slot widget
    // and the model in the character's hand must all agree afterwards.
    ASSERT_TRUE(w.click("Swap/List/Viewport/Content/Item_0_0"));
    PlayerItemsTemplate* axe = w.hub().items.GetItemInSlot(EquipedSlot::RightArm);
    ASSERT_TRUE(axe);
    EXPECT_EQ(axe->itemInfo->itemName, "StoneAxe");
    EXPECT_TRUE(w.on("Slots/RightArm/Icon"));
    EXPECT_EQ(w.held("Hips/Spine/ArmR/WeaponR"), std::vector<std::string>{"StoneAxe"})
        << "the paused game shows it at once";

    // The empty entry is how an item is taken off: it clears the slot in the hub and the icon in
    // the widget.
    ASSERT_TRUE(w.click("Swap/List/Viewport/Content/Empty"));
    EXPECT_FALSE(w.hub().items.GetItemInSlot(EquipedSlot::RightArm));
    EXPECT_FALSE(w.on("Slots/RightArm/Icon"));

    ASSERT_TRUE(w.click("Swap/Close"));
    EXPECT_FALSE(w.on("Swap"));
    EXPECT_TRUE(w.on("Info"));
    // Closing the list also releases the slot's toggle, so no slot stays marked as chosen while
    // the info side is back.
    EXPECT_FALSE(w.ui().isOn(std::string(kPanel) + "/Slots/RightArm"));
}

TEST(CharacterScreenTest, theStatsShowTheHubsValuesAndTheAttackKeepsItsTextWithEmptyHands) {
    ScreenWorld w;
    EXPECT_EQ(w.at("Info/Health/Value"), "100/100");
    EXPECT_EQ(w.at("Info/Food/Value"), "100%");
    EXPECT_EQ(w.at("Info/Name"), Localization::GetText("#EnterName"));
    PlayerItemsTemplate* axe = w.give("StoneAxe");
    w.equip(axe);
    // The stats are read a frame after each change, not right after the call.
    w.h.frames(1);
    const std::string armed = w.at("Info/Attack/Value");
    EXPECT_FALSE(armed.empty());
    // Taking the axe off leaves no weapon to show, and the text from the last armed frame must
    // stay instead of turning blank or zero.
    w.equip(axe, false);
    w.h.frames(1);
    EXPECT_EQ(w.at("Info/Attack/Value"), armed) << "empty hands keep the last attack shown";
    w.hub().AddHP(-30, PlayerDeathReason::Starving);
    w.h.frames(1);
    EXPECT_EQ(w.at("Info/Health/Value"), "70/100");
}

TEST(CharacterScreenTest, theFoodPercentRoundsHalvesToTheEvenNeighbour) {
    // Halves go to the even number: 97 of 200 is 48.5 and shows 48%, 99 of 200 is 49.5 and shows
    // 50%. Other values round to the nearest, so 48.6 gives 49%. A maximum of zero gives 0%
    // instead of a division by zero.
    const struct {
        float food, max;
        const char* shown;
    } cases[] = {{97, 200, "48%"}, {99, 200, "50%"},   {48.4f, 100, "48%"}, {48.6f, 100, "49%"},
                 {0, 100, "0%"},   {100, 100, "100%"}, {5, 0, "0%"}};
    for (const auto& c : cases)
        EXPECT_EQ(PanelPlayer::FoodText(c.food, c.max), c.shown) << c.food << "/" << c.max;
}

TEST(CharacterScreenTest, theAppearanceWindowNamesAndColoursTheCharacter) {
    ScreenWorld w;
    ASSERT_TRUE(w.click("Info/Look"));
    EXPECT_TRUE(w.on("Style"));
    ASSERT_TRUE(w.ui().type(std::string(kPanel) + "/Style/NameInput", "Robin"));
    ASSERT_TRUE(w.click("Style/Ok"));
    EXPECT_EQ(w.hub().customization.charName, "Robin");
    EXPECT_EQ(w.at("Info/Name"), "Robin");

    // Taken before the tone is chosen, as the base that the level is multiplied with.
    const glm::vec4 skin = w.rig.character->skinTone;
    ASSERT_TRUE(w.ui().toggle(std::string(kPanel) + "/Style/Skin/Tone3"));
    EXPECT_EQ(w.hub().customization.skinColor, 3);
    engine::MeshRenderer* skull = w.body()
                                      .find("Hips/Spine/Neck0/Neck1/Neck2/Head/Skull")
                                      ->gameObject()
                                      .getComponent<engine::MeshRenderer>();
    // Tone 3 has the level 0.6, so the red of the skull's material is 0.6 times the character's
    // own. The tone scales the base colour and does not replace it.
    EXPECT_FLOAT_EQ(skull->sharedMaterial()->color().r, skin.r * 0.6f);
    ASSERT_TRUE(w.ui().toggle(std::string(kPanel) + "/Style/Hair/Tone4"));
    EXPECT_EQ(w.hub().customization.hairColor, 4);

    // The levels by index; anything else is the character's own tone.
    const struct {
        // Index 0 and the two values outside the table, 5 and -1, all give 1, so an unknown stored
        // index leaves the colour unchanged.
        int index;
        float level;
    } levels[] = {{0, 1}, {1, 0.88f}, {2, 0.75f}, {3, 0.6f}, {4, 0.45f}, {5, 1}, {-1, 1}};
    for (const auto& l : levels)
        EXPECT_FLOAT_EQ(PanelPlayer::ColorLevel(l.index), l.level) << l.index;

    ASSERT_TRUE(w.click("Style/Close"));
    EXPECT_FALSE(w.on("Style"));
}

TEST(CharacterScreenTest, thePreviewIsACopyOfTheCharacterAsDressedAndThePadTurnsIt) {
    ScreenWorld w;
    EXPECT_TRUE(w.stage->container->activeSelf()) << "the stage is on while the screen shows";
    engine::GameObject* first = w.copy();
    ASSERT_TRUE(first);
    // The tunic is hidden while no armour is worn, which makes its appearance on the later copy a
    // sign that the outfit was carried over.
    EXPECT_FALSE(first->transform().find("Hips/Spine/Tunic")->gameObject().activeSelf());
    auto* picture = w.ui().find(std::string(kPanel) + "/Preview/Picture")->getComponent<engine::UiImage>();
    ASSERT_TRUE(picture->sprite());
    EXPECT_EQ(picture->sprite()->texture.target, w.stage->characterCamera->targetTexture)
        << "the widget shows the stage camera's picture";

    w.equip(w.give("LeatherArmor"));
    // A change of equipment replaces the whole copy, so the earlier pointer must not be used again
    // and the copy is looked up anew.
    w.h.frames(2);
    engine::GameObject* dressed = w.copy();
    ASSERT_TRUE(dressed) << "the old copy is gone, one new copy stands";
    EXPECT_TRUE(dressed->transform().find("Hips/Spine/Tunic")->gameObject().activeSelf());

    // The copy keeps moving while the game is paused.
    auto* animator = dressed->getComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    // With scaled time the animation would stand still, because the screen pauses the game.
    EXPECT_EQ(animator->updateMode, engine::AnimatorUpdateMode::UnscaledTime);

    ASSERT_TRUE(w.ui().drag(std::string(kPanel) + "/Preview/Pad", {50, 0}, 1));
    w.h.frames(3);
    const float yaw = glm::degrees(glm::eulerAngles(w.stage->characterRoot->transform().localRotation()).y);
    // 50 pixels at 0.4 degrees each make 20 degrees. The absolute value is compared, so the
    // direction of the turn is left open.
    EXPECT_NEAR(std::fabs(yaw), 20, 0.5f) << "0.4 degrees per pixel of drag";

    w.ui().find(kPanel)->setActive(false);
    // The stage follows the panel in the same call, with no frame needed, so its camera and copy
    // do not stay on behind a closed screen.
    EXPECT_FALSE(w.stage->container->activeSelf()) << "hiding the screen switches the stage off";
}

} // namespace
