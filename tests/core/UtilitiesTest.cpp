/*
 * Checks small text, geometry and clock helpers against tables of inputs and results, then the
 * asset loaders against pictures and texts handed to a test engine. The loader tests provide an
 * asset after a first failed request, or swap it between two requests, so that the answer reveals
 * whether it came from a cache. Where a load is meant to fail, log output to stderr is switched
 * off at the start of the test and on again at its end.
 */
#include "core/MyLoad.h"
#include "core/MyUtils.h"
#include "core/StringExtensions.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/testing/Harness.h"

#include "core/SpriteLoader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using MSystem::Utility::MyUtils;

TEST(StringExtensionsTest, GetMathOperation) {
    struct Case {
        const char* text;
        StringExtensions::MathOperation expected;
    };
    // The first operator splits the text and both sides are trimmed, so a=b=c gives a, = and b=c.
    // Text without an operator becomes a test against zero, as gold != 0. An operator that is the
    // very last character does not split, so x< stays whole, while the space after x<= is enough
    // to split it and leaves an empty right side.
    for (const Case& c :
         {Case{"Level >= 5", {"Level", ">=", "5"}}, Case{"hp!=0", {"hp", "!=", "0"}},
          Case{"x<", {"x<", "!=", "0"}}, Case{"", {"", "", ""}}, Case{"  gold  ", {"gold", "!=", "0"}},
          Case{"a=b=c", {"a", "=", "b=c"}}, Case{"<5", {"", "<", "5"}},
          Case{" kills == 10 ", {"kills", "==", "10"}}, Case{"x<= ", {"x", "<=", ""}}})
        EXPECT_EQ(StringExtensions::GetMathOperation(c.text), c.expected) << c.text;
    EXPECT_TRUE(StringExtensions::IsNullOrEmpty(""));
    EXPECT_FALSE(StringExtensions::IsNullOrEmpty(" "));
}

TEST(MyUtilsTest, PointInPoligon) {
    const std::vector<glm::vec3> square{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
    const std::vector<glm::vec3> concave{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {2, 0, 1}, {0, 0, 4}};
    struct Case {
        const std::vector<glm::vec3>* polygon;
        glm::vec3 point;
        bool inside;
    };
    // The test works in the xz plane, so a height of 99 changes nothing. The concave shape has a
    // notch down to (2, 1): (2, 0.5) lies below it, (2, 3) lies in it, and (3.5, 3) is in the
    // right arm, whose inner edge is at x = 3.33 for z = 3.
    for (const Case& c : {Case{&square, {1, 0, 1}, true}, Case{&square, {1, 99, 1}, true},
                          Case{&square, {3, 0, 1}, false}, Case{&square, {1, 0, -0.5f}, false},
                          Case{&square, {0, 0, 1}, false}, // on the left edge x is not greater
                          Case{&concave, {2, 0, 0.5f}, true}, Case{&concave, {2, 0, 3}, false},
                          Case{&concave, {3.5f, 0, 3}, true}})
        EXPECT_EQ(MyUtils::PointInPoligon(c.point, *c.polygon), c.inside) << c.point.x << "," << c.point.z;
    EXPECT_FALSE(MyUtils::PointInPoligon({0, 0, 0}, {}));
}

TEST(MyUtilsTest, AnglesNearestAndDistances) {
    // The sign follows the direction: turning from x to z is negative, and swapping the arguments
    // flips it.
    EXPECT_FLOAT_EQ(MyUtils::AngleAroundAxisZ({1, 0, 0}, {0, 0, 1}), -90);
    EXPECT_FLOAT_EQ(MyUtils::AngleAroundAxisZ({0, 0, 1}, {1, 0, 0}), 90);
    // The parts along the axis, 5 and -3, drop out. What remains is (1, 0) against (1, 1) in xz,
    // 45 degrees apart.
    EXPECT_NEAR(MyUtils::AngleAroundAxis({1, 5, 0}, {1, -3, 1}, {0, 1, 0}), -45, 1e-4);
    // The first two points are equally near, and the earlier one wins. An empty list gives the
    // zero vector, not the query point.
    EXPECT_EQ(MyUtils::GetNear({{1, 0, 0}, {-1, 0, 0}, {5, 0, 0}}, {0, 0, 0}), glm::vec3(1, 0, 0));
    EXPECT_EQ(MyUtils::GetNear({}, {3, 3, 3}), glm::vec3(0));
    // Height is ignored and no root is taken: 3 * 3 + 4 * 4 = 25.
    EXPECT_FLOAT_EQ(MyUtils::getDistanceXZsqr({0, 7, 0}, {3, -2, 4}), 25);

    // The fixed seed makes the hundred draws repeatable. The points lie between the two radii with
    // x not below the inner one and z not negative; the small margins absorb rounding.
    engine::Random r(3);
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 p = MyUtils::GetRandomPoint(2, 5, &r);
        const float radius = std::sqrt(p.x * p.x + p.z * p.z);
        EXPECT_GE(p.z, 0);
        EXPECT_GE(p.x, 2 - 1e-5f);
        EXPECT_GE(radius, 2 - 1e-4f);
        EXPECT_LE(radius, 5 + 1e-4f);
    }
}

TEST(MyUtilsTest, EpochTimeComesFromTheDeviceClock) {
    engine::testing::Harness::Options o;
    // 1999 ms shows that whole seconds are cut off and not rounded to 2.
    o.deviceTime = engine::DeviceTime::TimePoint(std::chrono::milliseconds(1999));
    engine::testing::Harness h(o);
    EXPECT_EQ(MyUtils::getTime(), 1999);
    EXPECT_EQ(MyUtils::getTimeSec(), 1);
}

TEST(MyLoadTest, TheCacheKeepsAbsentPicturesAndUncachedRequestsTryAgain) {
    engine::Log::setStderr(false);
    engine::testing::Harness h;
    EXPECT_EQ(MyLoad::GetIcon("late", true), nullptr);
    // GetIcon looks in the icon folder. The picture arrives after the first request, so the two
    // calls below tell the cache from a real lookup.
    h->assets().provideImage("icon/late", engine::Image{1, 1, {1, 2, 3, 4}});
    EXPECT_EQ(MyLoad::GetIcon("late", true), nullptr); // absent stays absent in the cache
    EXPECT_NE(MyLoad::GetIcon("late", false), nullptr);

    h->assets().provideImage("UI/Shop/coin", engine::Image{1, 1, {0, 0, 0, 0}});
    h->assets().provideImage("UI/Shop/egg", engine::Image{1, 1, {0, 0, 0, 0}});
    h->assets().provideImage("UI/Shop/ancillary", engine::Image{1, 1, {0, 0, 0, 0}});
    for (int currency : {0, 1, 4})
        EXPECT_NE(MyLoad::GetIcon(static_cast<Currency>(currency)), nullptr) << currency;
    for (int currency : {2, 3})
        EXPECT_EQ(MyLoad::GetIcon(static_cast<Currency>(currency)), nullptr) << currency;
    engine::Log::setStderr(true);
}

TEST(MyLoadTest, MaterialsAndMeshesLoadByPathWithTheirOwnCaches) {
    engine::Log::setStderr(false);
    engine::testing::Harness h;
    h->assets().provideText("mat/red", R"(<material shader="Unlit" color="1 0 0 0.5"/>)");
    h->assets().provideText("mesh/quad", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nf 1/1 2/1 3/1 4/1\n");
    h->assets().provideText("mesh/bad", "v 0 0 0\nf 1 2 3\n"); // corners past the positions
    h->assets().provideText("mat/bad", "<mesh/>");

    auto red = MyLoad::material("mat/red", true);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->color(), glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(MyLoad::material("mat/red", true), red);  // one copy from the cache
    EXPECT_NE(MyLoad::material("mat/red", false), red); // loaded again without it
    // A document whose root is not a material yields null.
    EXPECT_EQ(MyLoad::material("mat/bad", false), nullptr);

    auto quad = MyLoad::mesh("mesh/quad", true);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->vertexCount(), 4u);
    // Face corners count from 1 in the text and from 0 in the indices.
    EXPECT_EQ(quad->indices(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3})); // the polygon as a fan
    // The text has no normals, yet the mesh ends up with one for each vertex.
    EXPECT_EQ(quad->normals().size(), 4u);
    EXPECT_EQ(MyLoad::mesh("mesh/bad", false), nullptr);

    EXPECT_EQ(MyLoad::mesh("mesh/late", true), nullptr);
    h->assets().provideText("mesh/late", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n");
    EXPECT_EQ(MyLoad::mesh("mesh/late", true), nullptr); // absent stays absent in the cache
    EXPECT_NE(MyLoad::mesh("mesh/late", false), nullptr);
    engine::Log::setStderr(true);
}

TEST(MyLoadTest, SpriteLoaderShowsItsPictureOnlyWhileShown) {
    engine::testing::Harness h;
    h->assets().provideImage("UI/bg", engine::Image{1, 1, {1, 2, 3, 4}});
    auto* o = h->createObject("Bg");
    auto* image = o->addComponent<engine::UiImage>();
    o->setActive(false);
    // The path is set while the element is inactive, so it is in place when activation triggers
    // the load.
    o->addComponent<SpriteLoader>()->path = "UI/bg";
    o->setActive(true);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->texture.image->rgba[0], 1);
    o->setActive(false);
    EXPECT_EQ(image->sprite(), nullptr);
    // The asset cache is emptied too, since it could otherwise answer with the old picture and
    // hide whether the loader asked again.
    h->assets().clearCache();
    h->assets().provideImage("UI/bg", engine::Image{1, 1, {9, 9, 9, 9}});
    o->setActive(true);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->texture.image->rgba[0], 9); // loaded again, not kept
}

} // namespace
