/*
 * Checks what the renderer decides to draw, without a graphics device. Tests place cameras,
 * objects and lights in a harness engine, step it once per frame, and read the passes, draws,
 * lighting and uploads that a recording backend wrote down. Settings and quality are changed
 * between frames to show that the next frame picks them up. One separate test checks that camera
 * projection and picking rays agree.
 */
#include "engine/render/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RecordingBackend.h"
#include "engine/testing/Harness.h"
#include "engine/window/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// Puts a renderer with a recording backend into a fresh engine for each test. The helpers build
// the scene, and frame() advances it and returns the recording.
class RendererTest : public ::testing::Test {
protected:
    RendererTest() {
        // The viewport and screenshot tests rely on this size.
        Screen::setSize({1280, 720});
        auto backend = std::make_unique<RecordingBackend>();
        // Both raw pointers are fetched before their owners are moved away: the backend into the
        // renderer, the renderer into the engine.
        m_recorder = backend.get();
        auto renderer = std::make_unique<Renderer>(std::move(backend));
        m_renderer = renderer.get();
        m_harness.engine().addSystem(std::move(renderer));
    }

    Camera* camera(const char* name = "Main Camera") {
        GameObject* o = m_harness.engine().createObject(name);
        return o->addComponent<Camera>();
    }
    // Builds a cube at the given place. Without a material it gets its own Standard one named
    // after the object, so draws can be traced back by either name.
    MeshRenderer* object(const char* name, glm::vec3 at, int layer = 0,
                         std::shared_ptr<Material> m = nullptr) {
        GameObject* o = m_harness.engine().createObject(name);
        o->setLayer(layer);
        o->transform().setPosition(at);
        o->addComponent<MeshFilter>(PrimitiveMeshes::cube());
        return o->addComponent<MeshRenderer>(m ? m : Material::create("Standard", name));
    }
    // Runs one engine step and returns the recorder's latest frame by reference. Finish reading it
    // before asking for another frame, or copy it as the camera order test does.
    const RecordingBackend::Frame& frame() {
        m_harness.step();
        return m_recorder->lastFrame();
    }
    // Keeps the recorded order, which the transparency test depends on.
    static std::vector<std::string> drawn(const RecordingBackend::Pass& p) {
        std::vector<std::string> names;
        for (const auto& d : p.draws)
            names.push_back(d.object);
        return names;
    }

    // Owns the engine and through it the renderer and recorder, so the two pointers below are
    // valid only as long as this member.
    engine::testing::Harness m_harness;
    RecordingBackend* m_recorder;
    Renderer* m_renderer;
};

} // namespace

TEST_F(RendererTest, cullsByMaskDistanceAndViewVolume) {
    Camera* cam = camera();
    cam->farClipPlane = 100;
    // Clears bit 8, so layer 8 is left out and the other layers stay visible.
    cam->cullingMask = ~(1u << 8);
    // Tighter than the far plane: on layer 9 an object at depth 30 is dropped although the camera
    // sees to 100.
    cam->layerCullDistances[9] = 20;
    struct Case {
        const char* name;
        glm::vec3 at;
        int layer;
        // Chooses whether the layer distance is measured along the view or as a straight line. At
        // {14, 0, 16} the depth is 16, within 20, but the straight distance is the root of 452,
        // about 21.3, and past it.
        bool spherical;
        bool drawn;
    } cases[] = {
        {"ahead", {0, 0, 10}, 0, false, true},
        {"behind", {0, 0, -10}, 0, false, false},
        {"past the far clip", {0, 0, 150}, 0, false, false},
        {"layer off the mask", {0, 0, 10}, 8, false, false},
        {"inside its layer distance", {0, 0, 15}, 9, false, true},
        {"past its layer distance", {0, 0, 30}, 9, false, false},
        {"off axis, depth within", {14, 0, 16}, 9, false, true},
        {"off axis, spherical distance past", {14, 0, 16}, 9, true, false},
    };
    for (const Case& c : cases) {
        cam->layerCullSpherical = c.spherical;
        MeshRenderer* r = object(c.name, c.at, c.layer);
        const auto& f = frame();
        ASSERT_EQ(f.passes.size(), 1u);
        EXPECT_EQ(drawn(f.passes[0]).size(), c.drawn ? 1u : 0u) << c.name;
        // Removes the object so that the next case counts its own draw alone.
        m_harness.engine().destroyImmediate(&r->gameObject());
    }
}

TEST_F(RendererTest, camerasDrawInDepthOrderAndClearToSkyOnlyWithOne) {
    // Created first but given the greater depth, so drawing in creation order would fail the test.
    Camera* overlay = camera("Overlay");
    overlay->depth = 5;
    overlay->clearFlags = CameraClearFlags::Depth;
    Camera* world = camera("World");
    world->depth = -1;
    // Copied, not bound by reference, because the variable is assigned again from a later frame.
    auto f = frame();
    ASSERT_EQ(f.passes.size(), 2u);
    EXPECT_EQ(f.passes[0].camera, "World");
    EXPECT_EQ(f.passes[1].camera, "Overlay");
    EXPECT_EQ(f.passes[0].clear, CameraClearFlags::SolidColor) << "no skybox set: solid colour";
    EXPECT_TRUE(f.passes[0].skyShader.empty());

    m_renderer->settings().skybox = Material::create("Skybox/Gradient");
    f = frame();
    EXPECT_EQ(f.passes[0].clear, CameraClearFlags::Skybox);
    EXPECT_EQ(f.passes[0].skyShader, "Skybox/Gradient");
    EXPECT_TRUE(f.passes[1].skyShader.empty()) << "a depth-only camera draws no sky";
}

TEST_F(RendererTest, opaqueFirstThenTransparentBackToFront) {
    camera();
    // One material serves both panes, and the near one is created first, so neither material nor
    // creation order can produce the expected back-to-front result.
    auto glass = Material::create("Unlit/Transparent", "glass");
    object("near glass", {0, 0, 5}, 0, glass);
    object("far glass", {0, 0, 20}, 0, glass);
    // The wall is farthest away and created last, yet comes first because it is opaque.
    object("wall", {0, 0, 30});
    auto names = drawn(frame().passes[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"wall", "far glass", "near glass"}));
}

TEST_F(RendererTest, shaderAboveDetailLimitFallsBackOrIsSkipped) {
    camera();
    // Both shaders need level 300, but only this one names a fallback. At limit 1000 both draw as
    // themselves; at 200 this one turns into Unlit/Color and the lone one is skipped, leaving a
    // single draw.
    auto rich = std::make_shared<Shader>("Test/Rich", "", "");
    rich->setLod(300);
    rich->setFallback("Unlit/Color");
    auto lone = std::make_shared<Shader>("Test/Lone", "", "");
    lone->setLod(300);
    object("rich", {0, 0, 10}, 0, std::make_shared<Material>(rich, "rich"));
    object("lone", {2, 0, 10}, 0, std::make_shared<Material>(lone, "lone"));

    struct Case {
        int limit;
        std::vector<std::string> shaders;
    } cases[] = {{1000, {"Test/Lone", "Test/Rich"}}, {200, {"Unlit/Color"}}};
    for (const Case& c : cases) {
        m_renderer->quality().setMaximumShaderLod(c.limit);
        std::vector<std::string> shaders;
        for (const auto& d : frame().passes[0].draws)
            shaders.push_back(d.shader);
        // Sorted because the order of the two opaque draws is not what is tested here.
        std::sort(shaders.begin(), shaders.end());
        EXPECT_EQ(shaders, c.shaders) << "limit " << c.limit;
    }
}

TEST_F(RendererTest, keywordsComeFromFogMaterialAndGlobals) {
    camera();
    auto custom = std::make_shared<Shader>("Test/Keyed", "", "",
                                           std::vector<std::string>{"FOG_LINEAR", "WIND", "SNOW"});
    auto m = std::make_shared<Material>(custom, "keyed");
    object("keyed", {0, 0, 10}, 0, m);

    // The shader lists three keywords, but none is on until something enables it.
    EXPECT_TRUE(frame().passes[0].draws[0].keywords.empty());
    m_renderer->settings().fog = true;
    m->enableKeyword("SNOW");
    m_renderer->enableGlobalKeyword("WIND");
    // The shader does not list this one, so it must not appear in the draw.
    m_renderer->enableGlobalKeyword("UNKNOWN_TO_SHADER");
    const auto& f = frame();
    // The order is that of the shader's own list, not of enabling: SNOW was switched on before
    // WIND but comes after it.
    EXPECT_EQ(f.passes[0].draws[0].keywords, (std::vector<std::string>{"FOG_LINEAR", "WIND", "SNOW"}));
    EXPECT_TRUE(f.passes[0].lighting.fog);
}

TEST_F(RendererTest, sunLightsThePassAndAmbientFollowsSettings) {
    camera();
    GameObject* sun = m_harness.engine().createObject("Sun");
    sun->transform().setEulerAngles({90, 0, 0}); // shining straight down
    Light* light = sun->addComponent<Light>();
    light->color = {1, 0.5f, 0.25f, 1};
    light->intensity = 2;
    m_renderer->settings().ambientLight = {0.1f, 0.2f, 0.3f, 1};
    const auto& l = frame().passes[0].lighting;
    // The recorded direction is the reverse of the way the light shines. The tolerance absorbs
    // rounding in the 90 degree rotation.
    EXPECT_NEAR(l.lightDirection.y, 1, 1e-5) << "towards the light: up";
    // Intensity 2 multiplies all four components, alpha included.
    EXPECT_EQ(l.lightColor, glm::vec4(2, 1, 0.5f, 2));
    EXPECT_EQ(l.ambient, glm::vec4(0.1f, 0.2f, 0.3f, 1));
}

TEST_F(RendererTest, rendererMaterialIsAPrivateCopy) {
    auto shared = Material::create("Standard", "shared");
    shared->setColor({1, 0, 0, 1});
    MeshRenderer* a = object("a", {0, 0, 10}, 0, shared);
    MeshRenderer* b = object("b", {0, 0, 10}, 0, shared);
    // The first call to material() gives this renderer its own copy, so the recolouring below
    // leaves the shared material and the other object alone.
    const auto& own = a->material();
    own->setColor({0, 1, 0, 1});
    EXPECT_EQ(shared->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b->sharedMaterial(), shared);
    // A second call returns the same copy; making another would lose the colour just set.
    EXPECT_EQ(a->material(), own) << "made once";
    EXPECT_EQ(own->name(), "shared");
}

TEST_F(RendererTest, interfaceTexturesUploadOnlyWhenNewOrChanged) {
    auto atlas = std::make_shared<Image>(Image{1, 1, {255, 255, 255, 255}});
    UiDrawList list;
    list.vertices.resize(3);
    list.indices = {0, 1, 2};
    list.commands.push_back({UiTexture{atlas, 1}, 0, 3, {0, 0, -1, -1}});
    // A command with no image must still be counted as drawn, but adds no upload.
    list.commands.push_back({UiTexture{nullptr, 0}, 0, 3, {0, 0, -1, -1}});
    // The renderer is handed a pointer and the loop edits the list in place, so the list has to
    // outlive the frames drawn below.
    m_renderer->setUiDrawList(&list);

    struct Step {
        std::uint64_t version;
        int uploads;
    } steps[] = {{1, 1}, {1, 0}, {2, 1}, {2, 0}};
    // An upload is due when the version differs from the last one seen: version 1 uploads once,
    // its repeat costs nothing, and the change to 2 uploads again.
    for (const Step& s : steps) {
        list.commands[0].texture.version = s.version;
        const auto& f = frame();
        EXPECT_EQ(f.uiCommands, 2);
        EXPECT_EQ(f.uiTextureUploads, s.uploads) << "version " << s.version;
    }
}

TEST_F(RendererTest, screenshotArrivesAtFrameEndWithTheScreenSize) {
    camera();
    int calls = 0;
    // The callback captures a local by reference, which is fine here because the frames are run
    // inside this test.
    m_renderer->requestScreenshot([&](const Image& img) {
        ++calls;
        EXPECT_EQ(img.width, 1280);
        EXPECT_EQ(img.height, 720);
        EXPECT_EQ(img.rgba.size(), 1280u * 720u * 4u);
    });
    frame();
    // The second frame shows that a request is served once and then dropped.
    frame();
    EXPECT_EQ(calls, 1);
}

// Projects points to the screen and casts rays back, for both kinds of projection. No renderer is
// needed, just a camera and a screen size.
TEST(CameraMath, projectionAndRaysAgree) {
    engine::testing::Harness h;
    Screen::setSize({800, 600});
    GameObject* o = h.engine().createObject("cam");
    o->transform().setPosition({1, 2, 3});
    o->transform().lookAt({1, 2, 10});
    Camera* cam = o->addComponent<Camera>();
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        // The camera sits at z 3 looking along +Z, so this point is 10 straight ahead: it lands
        // mid-screen at 400, 300 with depth 10.
        glm::vec3 centre = cam->worldToScreenPoint({1, 2, 13});
        EXPECT_NEAR(centre.x, 400, 1e-3);
        EXPECT_NEAR(centre.y, 300, 1e-3);
        EXPECT_NEAR(centre.z, 10, 1e-3);
        glm::vec3 right = cam->worldToScreenPoint({2, 2, 13});
        EXPECT_GT(right.x, 400) << "world +X is screen right";
        glm::vec3 p{1.5f, 2.7f, 9};
        glm::vec3 s = cam->worldToScreenPoint(p);
        Ray ray = cam->screenPointToRay({s.x, s.y});
        // Finds the point on the ray nearest to p by projecting onto its direction, which works
        // only for a direction of unit length. If the ray passes through p, the two coincide.
        glm::vec3 along = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
        EXPECT_LT(glm::distance(along, p), 1e-3) << (ortho ? "orthographic" : "perspective");
    }
}

// A step with no camera still records one pass, without a name or draws, that clears the whole
// screen.
TEST_F(RendererTest, withNoCameraTheScreenIsStillClearedSoNoOldFrameLingers) {
    const auto& f = frame();
    ASSERT_EQ(f.passes.size(), 1u);
    EXPECT_EQ(f.passes[0].camera, "");
    EXPECT_FALSE(f.passes[0].toTexture);
    EXPECT_EQ(f.passes[0].clear, CameraClearFlags::SolidColor);
    EXPECT_EQ(f.passes[0].viewport, glm::ivec4(0, 0, 1280, 720));
    EXPECT_TRUE(f.passes[0].draws.empty());
    camera();
    EXPECT_EQ(frame().passes.size(), 1u) << "with a camera only its own pass";
}

// The renderer keeps what it culls with beside each renderer; every way that changes must show
// in the next frame.
TEST_F(RendererTest, culledStateFollowsLayerMeshFilterAndMaterialChanges) {
    Camera* cam = camera();
    cam->cullingMask = ~(1u << 8);
    MeshRenderer* r = object("thing", {0, 0, 10});
    GameObject& o = r->gameObject();
    // Establishes that the object is visible, so each empty frame below can be put down to the
    // change just before it.
    ASSERT_EQ(drawn(frame().passes[0]), std::vector<std::string>{"thing"});

    o.setLayer(8);
    EXPECT_TRUE(frame().passes[0].draws.empty()) << "moved to a layer the camera leaves out";
    // Each change is undone before the next is tried, which also shows that the object comes back.
    o.setLayer(0);
    EXPECT_EQ(frame().passes[0].draws.size(), 1u);

    MeshFilter* filter = o.getComponent<MeshFilter>();
    auto small = std::make_shared<Mesh>("small");
    filter->setSharedMesh(small);
    EXPECT_TRUE(frame().passes[0].draws.empty()) << "a mesh with no triangles draws nothing";
    filter->setSharedMesh(PrimitiveMeshes::sphere());
    ASSERT_EQ(frame().passes[0].draws.size(), 1u);
    EXPECT_EQ(frame().passes[0].draws[0].mesh, PrimitiveMeshes::sphere()->name());

    // The filter is destroyed at once, so its pointer must not be used from here on.
    m_harness.engine().destroyImmediate(filter);
    EXPECT_TRUE(frame().passes[0].draws.empty()) << "no filter, nothing to draw";
    // The renderer component already exists, so it has to notice a filter that arrives later.
    o.addComponent<MeshFilter>(PrimitiveMeshes::cube());
    EXPECT_EQ(frame().passes[0].draws.size(), 1u) << "a filter added after the renderer";

    r->setSharedMaterials({});
    EXPECT_TRUE(frame().passes[0].draws.empty()) << "no materials";
    r->setSharedMaterial(Material::create("Standard", "again"));
    ASSERT_EQ(frame().passes[0].draws.size(), 1u);
    EXPECT_EQ(frame().passes[0].draws[0].material, "again");

    // Moves the object without touching mesh, layer or material, so the stored bounds must follow
    // the transform too.
    o.transform().setPosition({0, 0, -10});
    EXPECT_TRUE(frame().passes[0].draws.empty()) << "moved behind the camera";
}
