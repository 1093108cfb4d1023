/*
 * Drives the island map and the world map through the game's own map layout and checks where their
 * markers and pictures land. A scene helper builds an island, a player and the hidden map window,
 * and replaces the activator registry with a fake whose marks a test sets. Markers are placed when
 * the window is shown, so tests set up the world first, then show the window and read the
 * positions. The helper also clears the global pointers and player state that would otherwise
 * outlive it.
 */
#include "game/GameComponents.h"
#include "world/IslandLinks.h"
#include "hud/MapViews.h"
#include "hud/PanelMap.h"
#include "world/MetaIslandManager.h"
#include "world/SceneIsland.h"

#include "player/MyPlayer.h"
#include "base/ActivatorRegistry.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

// The marks are copied out at the time of the call, so a test can set them after the scene is
// built, as long as it does so before the window is shown.
struct MarkedActivators final : ActivatorRegistry {
    std::vector<ActivatorMapMark> marks;
    std::vector<ActivatorMapMark> MapMarks() const override { return marks; }
};

// An island with its map window: a picture holding the bed, grave and player markers and the
// campfire marker template; the window starts hidden, as in the game.
struct MapScene {
    engine::testing::Harness h;
    PanelMap* map = nullptr;
    engine::GameObject* window = nullptr;
    engine::GameObject* player = nullptr;
    MarkedActivators activators;

    MapScene() {
        // Player state is global; a new game drops the bed and death places an earlier test may
        // have set.
        MyPlayer::NewGame();
        // The game's registration installs the island's own activators: the fake goes in after it.
        RegisterGameComponents();
        ActivatorRegistry::Install(&activators);
        // The map picture is 335 long for these 9300 world units, so one world unit is about 0.036
        // on the map.
        h->createObject("IslandLinks")->addComponent<IslandLinks>()->mapSize = 9300;
        auto* island = h->createObject("SceneIsland")->addComponent<SceneIsland>();
        player = h->createObject("Player");
        island->player = player;
        // The game's own map layout, as the HUD carries it.
        engine::GameObject* root = engine::UiLayout::load(h.engine(), "ui/map");
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow.
        EXPECT_NE(root, nullptr);
        map = PanelMap::Instance();
        EXPECT_NE(map, nullptr);
        window = &map->gameObject();
    }
    // The body runs before the members are destroyed, so the registry lets go of the fake, and the
    // map's static pointer is cleared, while both objects still exist.
    ~MapScene() {
        ActivatorRegistry::Install(nullptr);
        PanelMap::SetInstance(nullptr);
        MyPlayer::NewGame();
    }
    // The step after the switch gives the engine a frame to react, so a test can read the markers
    // as soon as this returns.
    void show() {
        window->setActive(true);
        h.step();
    }
    void hide() {
        window->setActive(false);
        h.step();
    }
    engine::GameObject* building(const char* name, const char* tag, glm::vec3 at) {
        engine::GameObject* o = h->createObject(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        return o;
    }
};

// The expected values are rounded to four decimals, hence the tolerance.
void expectNear(glm::vec2 got, glm::vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

} // namespace

TEST(MapTest, MarkersSitAtTheMirroredScaledWorldPosition) {
    MapScene s;
    EXPECT_EQ(s.map->mapLenght, 335);
    // Called directly because the window has not been shown yet and the conversion is wanted now.
    s.map->Init();
    // World x and z become map x and y with both signs flipped, and the height is ignored: -100 *
    // 335 / 9300 = -3.6021 and 200 * 335 / 9300 = 7.2043.
    expectNear(s.map->realToMap({100, 5, -200}), {-3.6021f, 7.2043f});

    MyPlayer::instance().bedPosition({100, 5, -200});
    MyPlayer::instance().diePosition = {-930, 0, 0};
    // 465 is a twentieth of 9300, so the marker sits at -335 / 20 = -16.75 on both axes. The death
    // place at -930 is a tenth and gives 33.5.
    s.player->transform().setPosition({465, 2, 465});
    s.player->transform().setRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    s.show();
    EXPECT_TRUE(s.map->Bed->gameObject().activeSelf());
    expectNear(s.map->Bed->anchoredPosition(), {-3.6021f, 7.2043f});
    expectNear(s.map->Grave->anchoredPosition(), {33.5f, 0});
    expectNear(s.map->MapPlayer->anchoredPosition(), {-16.75f, -16.75f});
    // Facing +x (a heading of 90°) turns the arrow by 360 - 90 about the screen's axis.
    const glm::vec3 up = s.map->MapPlayer->transform().localRotation() * glm::vec3(0, 1, 0);
    // A turn of 270° about z takes (0, 1) to (-sin 270°, cos 270°), which is (1, 0).
    EXPECT_NEAR(up.x, 1, 1e-4f);
    EXPECT_NEAR(up.y, 0, 1e-4f);
}

TEST(MapTest, WithoutABedOrADeathNeitherMarkerShows) {
    MapScene s;
    // The marker is moved away first, so finding it at zero proves that the showing put it back.
    s.map->Bed->setAnchoredPosition({5, 5});
    s.show();
    EXPECT_FALSE(s.map->Bed->gameObject().activeSelf());
    EXPECT_FALSE(s.map->Grave->gameObject().activeSelf());
    expectNear(s.map->Bed->anchoredPosition(), {0, 0});
    expectNear(s.map->Grave->anchoredPosition(), {0, 0});
}

TEST(MapTest, EachShowingMarksTheCampfiresAndMarkedActivatorsOnce) {
    MapScene s;
    // A campfire needs both this exact name and the House tag, so two of the four objects count.
    // With the one activator mark that makes three markers.
    s.building("Firecamp", "House", {93, 0, 0});
    s.building("Firecamp", "House", {0, 0, 93});
    s.building("Firecamp2", "House", {10, 0, 10});   // another name
    s.building("Firecamp", "Untagged", {20, 0, 20}); // not a building
    s.activators.marks = {{-93, 0, 0, "icon/quest"}};
    s.show();
    EXPECT_EQ(s.map->Markers().size(), 3u);
    // Markers left over from the first showing would raise the count to six.
    s.hide();
    s.show();
    const auto markers = s.map->Markers();
    ASSERT_EQ(markers.size(), 3u) << "the previous showing's markers are gone";
    EXPECT_FALSE(s.map->Fireplace->activeSelf()) << "the template itself stays hidden";
    std::vector<glm::vec2> at;
    for (engine::GameObject* m : markers)
        at.push_back(m->getComponent<engine::RectTransform>()->anchoredPosition());
    // Campfires come first, in the order they were created, then the activator marks. 93 is a
    // hundredth of 9300, so each offset is 335 / 100 = 3.35 with its sign flipped.
    expectNear(at[0], {-3.35f, 0});
    expectNear(at[1], {0, -3.35f});
    expectNear(at[2], {3.35f, 0});
}

TEST(MapTest, TheZoomScalesTheContent) {
    MapScene s;
    s.show();
    s.map->ZoomValueChange(2.5f);
    // The zoom goes to x and y, while z becomes 0.
    EXPECT_EQ(s.map->Content->transform().localScale(), glm::vec3(2.5f, 2.5f, 0));
    EXPECT_EQ(s.map->mapScale, 2.5f);
    MapWindow::Toggle();
    EXPECT_FALSE(s.window->activeSelf());
    MapWindow::Toggle();
    EXPECT_TRUE(s.window->activeSelf());
    // Toggle finds the window through this pointer. The window object itself lives on in the
    // harness, so its state can still be read.
    PanelMap::SetInstance(nullptr);
    MapWindow::Toggle();
    EXPECT_TRUE(s.window->activeSelf()) << "without the island's window nothing opens or closes";
}

// The map page's world tab shows the world map: the current island's picture, and each other
// island of the chain, in list order, at the difference of the two islands' places; a second
// showing replaces the pictures of the first.
TEST(MapTest, TheWorldMapShowsTheOtherIslandsWhereTheyLieFromThisOne) {
    MapScene s;
    // The images are all one white pixel; the checks below compare the sprite references, not what
    // they show.
    auto picture = [](const char* name) {
        auto image = std::make_shared<engine::Image>();
        image->width = image->height = 1;
        image->rgba.assign(4, 255);
        return engine::Sprite::fromImage(name, image);
    };
    const engine::SpriteRef pictures[] = {picture("a"), picture("b"), picture("c"), picture("d")};
    auto* islands = s.h->createObject("MetaIslandManager")->addComponent<MetaIslandManager>();
    islands->islands = {{0, "Island_0", {10, 20}, pictures[0]},
                        {1, "Island_1", {110, 20}, pictures[1]},
                        {2, "Island_2", {10, -80}, pictures[2]},
                        {3, "Island_3", {-40, 60}, pictures[3]}};
    ASSERT_TRUE(islands->LoadIsland(2));
    s.h.step();

    auto* views = s.window->getComponent<MapViews>();
    // The window is still hidden here, so the search has to take in inactive objects.
    auto* world = s.h->findObjectOfType<PanelGlobalMap>(true);
    ASSERT_TRUE(views && world);
    s.show();
    EXPECT_FALSE(world->gameObject().activeInHierarchy()) << "the page opens on the island";
    // The second round proves the replacement: pictures kept from the first would give nine
    // children instead of six.
    for (int showing = 0; showing < 2; ++showing) {
        views->ShowWorld();
        s.h.step();
        ASSERT_TRUE(world->gameObject().activeInHierarchy());
        EXPECT_FALSE(views->islandView->activeSelf());
        EXPECT_EQ(world->mainMapPanel->sprite(), pictures[2]);
        const auto children = world->mainMapPanel->transform().parent()->children();
        ASSERT_EQ(children.size(), 6u) << "the sea, the island, the template and three others";
        // An offset is this island's place minus the other's. From island 2 at (10, -80), island 0
        // at (10, 20) lies at (0, -100) and island 3 at (-40, 60) at (50, -140).
        const struct {
            engine::SpriteRef sprite;
            glm::vec2 at;
        } others[] = {{pictures[0], {0, -100}}, {pictures[1], {-100, -100}}, {pictures[3], {50, -140}}};
        for (std::size_t i = 0; i < 3; ++i) {
            // The sea, the island and the template take indices 0 to 2, so the copies start at 3.
            engine::GameObject& copy = children[3 + i]->gameObject();
            EXPECT_TRUE(copy.activeSelf()) << i;
            EXPECT_EQ(copy.getComponent<engine::UiImage>()->sprite(), others[i].sprite) << i;
            expectNear(copy.getComponent<engine::RectTransform>()->anchoredPosition(), others[i].at);
        }
        EXPECT_FALSE(world->otherMapPanel->gameObject().activeSelf()) << "the template stays hidden";
        views->ShowIsland();
        s.h.step();
        EXPECT_FALSE(world->gameObject().activeInHierarchy());
    }
}
