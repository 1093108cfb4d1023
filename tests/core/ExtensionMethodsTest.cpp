/*
 * Checks the general helpers for names, time spans, colours, comparisons and casts, then those
 * that act on scene objects. The first group calls pure functions, mostly over small tables of
 * inputs and results. The scene group builds its objects in a fresh harness for each test and
 * steps frames by hand, because deferred destruction and delayed calls show their effect only as
 * frames pass.
 */
#include "core/ExtensionMethods.h"

#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Everything from the first "(" through the last ")" is cut, then spaces go. In "a(b)c(d)e" the
// "c" lies between those two and is lost as well, leaving "ae". When the last ")" stands before
// the first "(", nothing is cut and just the spaces disappear.
TEST(ExtensionMethodsTest, ClearCloneName) {
    struct Case {
        const char* name;
        const char* cleared;
    };
    for (const Case& c :
         {Case{"Wolf (1)", "Wolf"}, Case{"Big Rock", "BigRock"}, Case{"Tree(Clone)(2)", "Tree"},
          Case{"a(b)c(d)e", "ae"}, Case{"#Use Item", "#UseItem"}, Case{"", ""},
          Case{"smile)", "smile)"},  // a ")" with no "(" before it
          Case{"a) b (c", "a)b(c"},  // "(" only after the last ")"
          Case{"x ) (y) z", "x)z"}}) // first "(" through last ")"
        EXPECT_EQ(ExtensionMethods::ClearCloneName(c.name), c.cleared) << c.name;
}

// The two largest useful units are shown: days and hours, hours and minutes, or minutes and
// seconds. Smaller parts are dropped, not rounded, so 48h 59min gives "2d 0h". Seconds are not
// padded: 5min 3s gives "5:3".
TEST(ExtensionMethodsTest, GetStringLeftShort) {
    struct Case {
        std::chrono::milliseconds span;
        const char* text;
    };
    for (const Case& c :
         {Case{26h, "1d 2h"}, Case{59s, "0:59"}, Case{5min + 3s, "5:3"}, Case{1h + 7min + 9s, "1h 7m"},
          Case{59min + 59s + 999ms, "59:59"}, Case{48h + 59min, "2d 0h"}, Case{0ms, "0:0"}})
        EXPECT_EQ(ExtensionMethods::GetStringLeftShort(c.span), c.text) << c.span.count();
}

// Each channel is multiplied by 255 and cut to a whole number: 0.5 gives 127.5, so 7F; 0.999 gives
// 254.7, so FE; 0.1 gives 25.5, so 19. Alpha is written last.
TEST(ExtensionMethodsTest, ColorizeWritesTruncatedUpperCaseHexBytes) {
    struct Case {
        Color color;
        const char* tag;
    };
    for (const Case& c : {Case{{1, 0, 0, 1}, "<color=#FF0000FF>t</color>"},
                          Case{{0.5f, 0.5f, 0.5f, 1}, "<color=#7F7F7FFF>t</color>"},
                          Case{{0.999f, 0.1f, 0, 0}, "<color=#FE190000>t</color>"}})
        EXPECT_EQ(ExtensionMethods::Colorize(c.color, "t"), c.tag);
    // The overload with text first must write the same kind of tag.
    EXPECT_EQ(ExtensionMethods::Colorize("t", Color(0, 1, 0, 1)), "<color=#00FF00FF>t</color>");
}

TEST(ExtensionMethodsTest, ComparisonsAndCollections) {
    EXPECT_TRUE(ExtensionMethods::AlmostEquals(1.0f, 1.05f, 0.1f));
    EXPECT_FALSE(ExtensionMethods::AlmostEquals(1.0f, 1.5f, 0.5f)); // strictly below
    EXPECT_TRUE(ExtensionMethods::IsOneOf(std::string("b"), "a", "b"));
    EXPECT_TRUE(ExtensionMethods::IsNoneOf(3, 1, 2));
    EXPECT_TRUE(ExtensionMethods::Contains(std::vector<int>{1, 2}, 2));
    // An empty axis keeps its old value, so x stays 1 and the omitted z stays 3 while y becomes 9.
    EXPECT_EQ(ExtensionMethods::ReturnWithAxis({1, 2, 3}, {}, 9.f), glm::vec3(1, 9, 3));
    EXPECT_EQ(ExtensionMethods::ReturnWithAxisRelative({1, 2, 3}, 1, 1, 1), glm::vec3(2, 3, 4));

    // Two generators with the same seed give the same sequence, so equal next numbers show that
    // the first was not advanced.
    engine::Random r(5);
    engine::Random untouched(5);
    EXPECT_EQ(ExtensionMethods::GetRandomElement(std::vector<int>{}, &r), 0);
    EXPECT_EQ(r.next(), untouched.next()); // no number drawn for an empty list
    const std::vector<int> list{10, 20, 30};
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(ExtensionMethods::Contains(list, ExtensionMethods::GetRandomElement(list, &r)));

    // Unlike a map, this list keeps both entries with the same key.
    KeyValueList<std::string, int> order;
    order.Add("wood", 1);
    order.Add("wood", 2);
    EXPECT_EQ(order.size(), 2u);
}

struct Base : engine::Component {};
struct Derived : Base {};

TEST(ExtensionMethodsTest, CastHelperGivesTheValueAsTheAskedType) {
    Derived d;
    Base* b = &d;
    Derived* out = nullptr;
    EXPECT_TRUE(CastHelper::Cast(b, out));
    EXPECT_EQ(out, &d);
    Base plain;
    // A failed cast must also overwrite the output, which still holds the address of d from the
    // cast before.
    EXPECT_FALSE(CastHelper::Cast(static_cast<Base*>(&plain), out));
    EXPECT_EQ(out, nullptr);
}

class SceneHelpersTest : public ::testing::Test {
protected:
    engine::GameObject* make(const char* name, engine::GameObject* parent = nullptr) {
        return h->createObject(name, parent ? &parent->transform() : nullptr);
    }
    engine::testing::Harness h;
};

// The match under "first" wins over the direct child made later, since a branch is searched to its
// end before the next one. The root has the same name but is not a candidate.
TEST_F(SceneHelpersTest, FindInChildrenIsDepthFirstAndSkipsTheNodeItself) {
    auto* root = make("target");
    auto* first = make("first", root);
    auto* deep = make("target", first);
    make("target", root);
    EXPECT_EQ(ExtensionMethods::FindInChildren(*root, "target"), deep);
    EXPECT_EQ(ExtensionMethods::FindInChildren(*deep, "target"), nullptr);
    EXPECT_EQ(ExtensionMethods::FindInChildren(*root, "absent"), nullptr);
}

TEST_F(SceneHelpersTest, DestroyAllChildrensKeepsTheFirstN) {
    auto* root = make("root");
    // These references turn false once their object is destroyed, which makes the moment of
    // destruction visible.
    engine::Ref<engine::GameObject> a(make("a", root)), b(make("b", root)), c(make("c", root));
    ExtensionMethods::DestroyAllChildrens(root->transform(), 1);
    EXPECT_TRUE(b); // at the end of the frame
    h.step();
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    // Only one child is left, so keeping five destroys nothing.
    ExtensionMethods::DestroyAllChildrensImmediate(root->transform(), 5);
    EXPECT_TRUE(a);
    ExtensionMethods::DestroyAllChildrensImmediate(root->transform(), 0);
    EXPECT_FALSE(a);
}

TEST_F(SceneHelpersTest, ActivationLookupsAndClearing) {
    auto* o = make("o");
    ExtensionMethods::SwitchActive(o, false);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FALSE(ExtensionMethods::IsNullOrMissingReference(o));
    // The null entry checks that clearing copes with empty references.
    std::vector<engine::Ref<engine::GameObject>> list{engine::Ref<engine::GameObject>(o), nullptr};
    ExtensionMethods::ClearObjects(list);
    EXPECT_TRUE(list.empty());
    h.step();
    EXPECT_TRUE(ExtensionMethods::IsNullOrMissingReference(static_cast<engine::Object*>(nullptr)));

    auto* p = make("p");
    auto* c = make("c", p);
    c->addComponent<Derived>();
    int found = 0;
    ExtensionMethods::ForComponent<Derived>(*p, [&](Derived&) { ++found; });
    ExtensionMethods::ForComponentInChildren<Base>(*p, [&](Base&) { found += 10; });
    // The component sits on the child, so the lookup on the parent alone adds nothing, while the
    // search through children finds Derived by its base type and adds 10.
    EXPECT_EQ(found, 10);
    std::vector<std::string> names;
    ExtensionMethods::ForEachChild(p->transform(), [&](engine::GameObject& g) { names.push_back(g.name()); });
    EXPECT_EQ(names, std::vector<std::string>{"c"});
}

TEST_F(SceneHelpersTest, DelayedCallsRunOnScaledTimeAndFramesAndStopWithTheirComponent) {
    auto* owner = make("owner")->addComponent<Derived>();
    int delayed = 0, framed = 0, immediate = 0;
    ExtensionMethods::RunAfterDelay(
        *owner, [&] { ++delayed; }, 0.5f);
    ExtensionMethods::InvokeFrame(
        *owner, [&] { ++framed; }, 2);
    ExtensionMethods::InvokeFrame(
        *owner, [&] { ++immediate; }, 0);
    EXPECT_EQ(immediate, 1);
    h.step(0.1);
    EXPECT_EQ(framed, 0);
    h.step(0.1);
    EXPECT_EQ(framed, 1);
    h->time().setTimeScale(0);
    h.frames(10, 0.1);
    EXPECT_EQ(delayed, 0);
    h->time().setTimeScale(1);
    h.frames(4, 0.1);
    EXPECT_EQ(delayed, 1);

    ExtensionMethods::RunAfterDelay(
        *owner, [&] { ++delayed; }, 0.2f);
    // The pending call belongs to the component's routines, so stopping them cancels it; the 0.5
    // seconds that follow would have been enough for its 0.2.
    owner->stopAllRoutines();
    h.frames(5, 0.1);
    EXPECT_EQ(delayed, 1);
}

} // namespace
