/*
 * Pins down which component hooks run, in what order and at which moment, by comparing a journal
 * of hook names with an exact expected list. Activation and immediate destruction report their
 * hooks inside the call, while Start, Update and deferred destruction wait for a stepped frame.
 * Tests therefore clear the journal between phases and step frames on purpose, so that each
 * comparison covers one change.
 */
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::testing::Harness;

namespace {

/// Writes every hook it receives to a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override {
        if (m_logUpdates)
            note("Update");
    }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    // Turned off where frames are stepped but updates are not the subject, so the expected journal
    // does not depend on the number of frames.
    bool m_logUpdates = true;

private:
    void note(const char* hook) { m_journal.push_back(m_name + "." + hook); }
    // A reference, not a copy: the journal has to stay alive for as long as this component can
    // still receive a hook.
    std::vector<std::string>& m_journal;
    std::string m_name;
};

using Journal = std::vector<std::string>;

} // namespace

TEST(Lifecycle, hooksRunInOrderFromCreationToDestruction) {
    Journal j; // outlives the harness, whose teardown still reports hooks
    Harness h;
    GameObject* o = h->createObject("o");
    o->addComponent<Recorder>(j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"})) << "Start waits for the next frame";
    h.step();
    h.step();
    // Two steps give one Start, ahead of the first Update, and two Updates.
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
    j.clear();
    h->destroy(o);
    EXPECT_TRUE(j.empty()) << "a deferred destroy runs at the end of the frame";
    h.step();
    // The object still gets its Update in the frame that destroys it; the disable and destroy
    // hooks follow.
    EXPECT_EQ(j, (Journal{"a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, inactiveObjectWakesOnlyWhenActivated) {
    Journal j; // outlives the harness, whose teardown still reports hooks
    Harness h;
    GameObject* o = h->createObject("o");
    // Must come before addComponent, which on an active object would run Awake and OnEnable at
    // once.
    o->setActive(false);
    auto* r = o->addComponent<Recorder>(j, "a");
    r->m_logUpdates = false;
    h.step();
    EXPECT_TRUE(j.empty());
    o->setActive(true);
    h.step();
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start"}));
    j.clear();
    // No frame is stepped between these calls and the check, so both hooks have to run inside
    // setActive.
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnEnable"})) << "Awake and Start run once only";
}

TEST(Lifecycle, disabledComponentWakesButDoesNotEnableOrStart) {
    Journal j; // outlives the harness, whose teardown still reports hooks
    Harness h;
    GameObject* o = h->createObject("o");
    {
        // Holds back waking until the scope closes, so the component is already disabled when
        // Awake runs. Without the batch, addComponent would call OnEnable before setEnabled(false)
        // could be reached.
        engine::Engine::ActivationBatch batch(h.engine());
        auto* r = o->addComponent<Recorder>(j, "a");
        r->setEnabled(false);
    }
    // Frames are stepped to give Start and Update a chance to show up wrongly.
    h.frames(2);
    EXPECT_EQ(j, (Journal{"a.Awake"}));
}

TEST(Lifecycle, parentDeactivationReachesChildrenButNotThoseSwitchedOffThemselves) {
    Journal j; // outlives the harness, whose teardown still reports hooks
    Harness h;
    GameObject* parent = h->createObject("p");
    GameObject* child = h->createObject("c", &parent->transform());
    GameObject* off = h->createObject("off", &parent->transform());
    // Off before its Recorder is added, so that Recorder never wakes and must stay silent when the
    // parent is toggled.
    off->setActive(false);
    child->addComponent<Recorder>(j, "c")->m_logUpdates = false;
    off->addComponent<Recorder>(j, "off")->m_logUpdates = false;
    j.clear();
    parent->setActive(false);
    EXPECT_EQ(j, (Journal{"c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by its parent, which is how it knows to come back when the
    // parent is switched on again.
    EXPECT_TRUE(child->activeSelf());
    j.clear();
    parent->setActive(true);
    // No Start appears because no frame has been stepped, and nothing from off, whose own flag is
    // still false.
    EXPECT_EQ(j, (Journal{"c.OnEnable"}));
    EXPECT_FALSE(off->activeInHierarchy());
}

TEST(Lifecycle, handlesReadNoneOnceDestroyedEvenBeforeMemoryIsReclaimed) {
    Journal j; // outlives the harness, whose teardown still reports hooks
    Harness h;
    GameObject* o = h->createObject("o");
    GameObject* child = h->createObject("child", &o->transform());
    auto* r = child->addComponent<Recorder>(j, "r");
    Ref<GameObject> ro(o), rchild(child);
    Ref<Recorder> rr(r);
    // A handle converted to the base type must follow the same component and go empty with it.
    Ref<Component> asBase = rr;
    ASSERT_TRUE(ro && rchild && rr && asBase);
    h->destroyImmediate(o);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rchild) << "children go with their parent";
    EXPECT_FALSE(rr);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(ro.get(), nullptr);
    // The handles above were checked before this step; the lookup and the count are checked after
    // it.
    h.step();
    EXPECT_EQ(h->find("o"), nullptr);
    EXPECT_EQ(h->objectCount(), 0u);
}

TEST(Lifecycle, componentDestroyingItsOwnObjectDuringUpdateIsSafe) {
    // Destroys its own object from inside Update, while the engine is still going through the
    // updates. The counter pointer is followed without a null check, so it has to be set before
    // the first frame.
    struct SelfDestruct : Component {
        void Update() override { engine().destroyImmediate(&gameObject()); }
        void OnDestroy() override { ++*destroyed; }
        int* destroyed = nullptr;
    };
    Harness h;
    int destroyed = 0;
    for (int i = 0; i < 3; ++i)
        h->createObject("o")->addComponent<SelfDestruct>()->destroyed = &destroyed;
    h.frames(3);
    // Three objects and a count of three: after three frames no OnDestroy was skipped or run
    // twice.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(h->objectCount(), 0u);
}

TEST(Lifecycle, objectsBuiltTogetherSeeEachOtherWhenTheyWake) {
    struct Seeker : Component {
        // Looks up an object that is created after this component is added, so the result shows
        // when Awake ran.
        void Awake() override { found = engine().find("later") != nullptr; }
        bool found = false;
    };
    Harness h;
    Seeker* s = nullptr;
    {
        // Both objects exist before the scope closes and wakes them. Unbatched, Awake would run
        // inside addComponent, before "later" was created, and found would stay false.
        engine::Engine::ActivationBatch batch(h.engine());
        s = h->createObject("first")->addComponent<Seeker>();
        h->createObject("later");
    }
    EXPECT_TRUE(s->found);
}

TEST(Lifecycle, componentDestroyedAloneLeavesItsObject) {
    Journal j; // outlives the harness, whose teardown still reports hooks
    Harness h;
    GameObject* o = h->createObject("o");
    auto* r = o->addComponent<Recorder>(j, "r");
    r->m_logUpdates = false;
    h.step();
    j.clear();
    // Given a component instead of an object, destroy removes just that component, again at the
    // end of the frame.
    h->destroy(r);
    h.step();
    EXPECT_EQ(j, (Journal{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(o));
}

TEST(Lifecycle, applicationHooksReachLiveComponents) {
    struct Hooks : Component {
        void OnApplicationFocus(bool f) override { log.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { log.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { log.push_back("quit"); }
        std::vector<std::string> log;
    };
    Harness h;
    auto* hooks = h->createObject("o")->addComponent<Hooks>();
    auto* off = h->createObject("off")->addComponent<Hooks>();
    // Disabled before anything is sent, so its log has to stay empty.
    off->setEnabled(false);
    h->sendApplicationFocus(false);
    h->sendApplicationPause(true);
    h->quit();
    // The second call must not send the hook again: the log below holds a single "quit".
    h->quit();
    EXPECT_EQ(hooks->log, (std::vector<std::string>{"blur", "pause", "quit"}));
    EXPECT_TRUE(off->log.empty());
    EXPECT_TRUE(h->quitRequested());
}
