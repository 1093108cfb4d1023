// Drawing through a real GL context. Needs a display (CTest runs these under xvfb-run); without
// one they skip.
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/testing/Harness.h"
#include "engine/window/Screen.h"
#include "engine/window/Window.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include "support/TestWindow.h"

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

// Gives each test its own engine, window and renderer, so settings, global shader values and
// uploaded textures do not carry over. Tests build a scene, step the harness so that components
// are active and up to date, then draw and compare pixels.
class GlRender : public ::testing::Test {
protected:
    // The window comes first because the backend needs its GL context. If it can't be opened the
    // test is skipped and the renderer stays null.
    void SetUp() override {
        std::string whyNot;
        m_window = test_support::openTestWindow(320, 240, whyNot);
        if (!m_window) GTEST_SKIP() << whyNot;
        auto backend = std::make_unique<GlBackend>();
        m_renderer = std::make_unique<Renderer>(std::move(backend));
    }
    // The renderer goes before the window, since its GL objects can only be released while the
    // context exists. Both resets do nothing after a skipped set-up.
    void TearDown() override {
        m_renderer.reset();
        m_window.reset();
    }

    // Makes a separate material for each object, so colouring one shape leaves the others alone.
    GameObject* shape(const char* name, std::shared_ptr<Mesh> mesh, glm::vec4 colour, glm::vec3 at,
                      glm::vec3 scale = glm::vec3(1)) {
        GameObject* o = m_harness.engine().createObject(name);
        o->addComponent<MeshFilter>(std::move(mesh));
        auto m = Material::create("Standard", name);
        m->setColor(colour);
        o->addComponent<MeshRenderer>(m);
        o->transform().setPosition(at);
        o->transform().setLocalScale(scale);
        return o;
    }
    Camera* camera(glm::vec3 at, glm::vec3 target) {
        GameObject* o = m_harness.engine().createObject("Main Camera");
        o->setTag("MainCamera");
        o->transform().setPosition(at);
        o->transform().lookAt(target);
        return o->addComponent<Camera>();
    }
    // The callback writes to a local by reference, so the screenshot has to be delivered within
    // renderFrame, before this returns.
    Image screen() {
        Image shot;
        m_renderer->requestScreenshot([&](const Image& i) { shot = i; });
        m_renderer->renderFrame();
        return shot;
    }

    engine::testing::Harness m_harness;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Renderer> m_renderer;
};

// Rows are stored from the top, four bytes to a pixel: in a 320-wide image, pixel (20, 180) starts
// at byte (180 * 320 + 20) * 4 = 230480. The caller keeps x and y within the image.
glm::u8vec4 pixel(const Image& img, int x, int yFromTop) {
    const std::uint8_t* p = &img.rgba[(std::size_t(yFromTop) * std::size_t(img.width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

/// A hand-built interface: a translucent panel, a textured badge and a bar cut by its clip rectangle.
UiDrawList interfacePanel(const std::shared_ptr<const Image>& checker) {
    UiDrawList list;
    list.screenSize = {320, 240};
    auto quad = [&](glm::vec2 lo, glm::vec2 hi, glm::u8vec4 c, std::shared_ptr<const Image> tex,
                    glm::ivec4 clip) {
        // Both offsets are taken before anything is appended. The second quad, for instance,
        // starts at vertex 4 and index 6.
        std::uint32_t base = std::uint32_t(list.vertices.size());
        std::uint32_t first = std::uint32_t(list.indices.size());
        // Interface coordinates run upwards from the bottom left while image rows run downwards,
        // so the lower corners take v = 1 and the upper ones v = 0. Otherwise pictures would be
        // drawn upside down.
        list.vertices.push_back({{lo.x, lo.y}, {0, 1}, c});
        list.vertices.push_back({{hi.x, lo.y}, {1, 1}, c});
        list.vertices.push_back({{hi.x, hi.y}, {1, 0}, c});
        list.vertices.push_back({{lo.x, hi.y}, {0, 0}, c});
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        list.commands.push_back({UiTexture{std::move(tex), 1}, first, 6, clip});
    };
    // A clip of -1 by -1 leaves the quad uncut.
    quad({8, 8}, {132, 72}, {20, 20, 30, 170}, nullptr, {0, 0, -1, -1});
    quad({16, 16}, {64, 64}, {255, 255, 255, 255}, checker, {0, 0, -1, -1});
    // The clip is x, y, width and height: it ends at 72 + 52 = 124, well short of the quad's right
    // edge at 200.
    quad({72, 16}, {200, 40}, {240, 200, 40, 255}, nullptr, {72, 16, 52, 24});
    return list;
}

} // namespace

// Compares a whole frame with a stored picture, then checks a few pixels by meaning, so that a
// wrong picture stored as the reference would not pass unnoticed.
TEST_F(GlRender, sceneOfLitFoggedPrimitivesWithInterfaceMatchesGolden) {
    Camera* cam = camera({0, 3, -9}, {0, 0.5f, 0});
    cam->farClipPlane = 60;
    GameObject* sun = m_harness.engine().createObject("Sun");
    sun->transform().setEulerAngles({50, 30, 0});
    sun->addComponent<Light>()->intensity = 1.1f;

    shape("Ground", PrimitiveMeshes::plane(40, 4), {0.35f, 0.6f, 0.3f, 1}, {0, 0, 0});
    shape("Cube", PrimitiveMeshes::cube(), {0.85f, 0.25f, 0.2f, 1}, {-2.5f, 0.5f, 0}, glm::vec3(1.2f));
    shape("Sphere", PrimitiveMeshes::sphere(), {0.9f, 0.9f, 0.9f, 1}, {0, 0.75f, 0}, glm::vec3(1.5f));
    shape("Capsule", PrimitiveMeshes::capsule(), {0.2f, 0.4f, 0.9f, 1}, {2.5f, 1, 0});
    shape("Cylinder", PrimitiveMeshes::cylinder(), {0.9f, 0.8f, 0.2f, 1}, {1, 0.5f, 6}, {1, 0.5f, 1});
    // About 31.6 units from the camera, so it lies within the fog's 8 to 40 range and short of the
    // far plane at 60.
    shape("FarCube", PrimitiveMeshes::cube(), {0.85f, 0.25f, 0.2f, 1}, {-6, 1.5f, 22}, glm::vec3(3));

    RenderSettings& rs = m_renderer->settings();
    rs.fog = true;
    rs.fogColor = {0.75f, 0.8f, 0.85f, 1};
    rs.fogStartDistance = 8;
    rs.fogEndDistance = 40;
    rs.ambientLight = {0.3f, 0.3f, 0.35f, 1};
    rs.skybox = Material::create("Skybox/Gradient", "Sky");

    // The left column is white above dark. On the badge, which spans 16 to 64 both ways, that puts
    // white at heights 40 to 64 and dark at 16 to 40, where the samples at 60 and 20 fall.
    auto checker = std::make_shared<Image>(
        Image{2, 2, {255, 255, 255, 255, 40, 40, 40, 255, 40, 40, 40, 255, 255, 255, 255, 255}});
    UiDrawList ui = interfacePanel(checker);
    m_renderer->setUiDrawList(&ui);
    m_harness.step();

    Image shot = screen();
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 240);

    const std::filesystem::path golden = std::filesystem::path(TESSARINE_TEST_DATA) / "render" / "scene.png";
    // With this variable set, the run writes the reference and reports a skip, not a pass, because
    // nothing was compared. Run again without it to test.
    if (std::getenv("TESSARINE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(Screenshot::writePng(shot, golden));
        GTEST_SKIP() << "golden written to " << golden;
    }
    int w = 0, h = 0, n = 0;
    // Asking for four channels makes the loaded bytes line up with the screenshot's RGBA, whatever
    // the file holds.
    std::unique_ptr<stbi_uc, void (*)(void*)> ref(stbi_load(golden.c_str(), &w, &h, &n, 4), stbi_image_free);
    ASSERT_TRUE(ref) << "missing golden " << golden;
    ASSERT_EQ(w, shot.width);
    ASSERT_EQ(h, shot.height);
    // Drivers may round a little differently; the picture must match everywhere but a few edge pixels.
    std::size_t off = 0;
    // The two measures catch different faults. Of 320 * 240 * 4 = 307200 channel values, fewer
    // than 1536 may differ by more than 12, which allows for edges. A shift of 2 levels over the
    // whole picture would pass that, but fails the average, which must stay below 1.
    double total = 0;
    for (std::size_t i = 0; i < shot.rgba.size(); ++i) {
        int d = std::abs(int(shot.rgba[i]) - int(ref.get()[i]));
        total += d;
        if (d > 12) ++off;
    }
    EXPECT_LT(double(off) / double(shot.rgba.size()), 0.005);
    EXPECT_LT(total / double(shot.rgba.size()), 1.0);

    // And the picture says what the scene is, whatever the golden holds.
    glm::u8vec4 sky = pixel(shot, 160, 2);
    EXPECT_GT(sky.b, sky.r) << "sky at the top";
    // The picture's top row (white, dark) is drawn at the top of the badge.
    EXPECT_GT(pixel(shot, 20, 240 - 60).r, 200) << "top-left texel is white";
    EXPECT_LT(pixel(shot, 20, 240 - 20).r, 100) << "bottom-left texel is dark";
    // Both samples lie inside the bar's quad at height 28, so only the clip can account for the
    // difference between them. At x = 150 the sample is also clear of the dark panel, which ends
    // at 132.
    glm::u8vec4 clipped = pixel(shot, 150, 240 - 28);
    glm::u8vec4 inside = pixel(shot, 100, 240 - 28);
    EXPECT_GT(inside.r, 200);
    EXPECT_LT(clipped.r, 200) << "the bar is cut at its clip rectangle";
}

TEST_F(GlRender, renderTargetReadsBackWhatItWasClearedAndDrawnWith) {
    auto target = std::make_shared<RenderTexture>(16, 8);
    Camera* cam = camera({0, 0, -5}, {0, 0, 0});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 1, 1};
    cam->targetTexture = target;
    cam->orthographic = true;
    // Half the view's height. The 16 by 8 target is twice as wide as it is high, so the view spans
    // x from -2 to 2 and y from -1 to 1.
    cam->orthographicSize = 1;

    // A quad over the left half: unlit, its colour from the renderer's block over the material.
    GameObject* q = m_harness.engine().createObject("Quad");
    q->addComponent<MeshFilter>(PrimitiveMeshes::quad());
    auto m = Material::create("Unlit/Color", "Quad");
    m->setColor({0, 1, 0, 1});
    auto* r = q->addComponent<MeshRenderer>(m);
    // Two units wide and centred on -1, the quad covers x from -2 to 0. Pixel 3 has its centre at
    // -1.125, on the quad, and pixel 12 at 1.125, on the cleared half.
    q->transform().setPosition({-1, 0, 0});
    q->transform().setLocalScale({2, 2, 1});
    m_harness.step();

    struct Case {
        const char* name;
        bool block;
        glm::u8vec4 left;
    } cases[] = {{"material colour", false, {0, 255, 0, 255}}, {"block wins", true, {255, 0, 0, 255}}};
    for (const Case& c : cases) {
        // An empty block overrides nothing, so the first case shows the material's green. The
        // material is not touched in the second case either: the block's red wins for this
        // renderer.
        ShaderProperties block;
        if (c.block) block.setColor("_Color", {1, 0, 0, 1});
        r->setPropertyBlock(block);
        m_renderer->renderCamera(*cam);
        Image img = m_renderer->readPixels(target.get());
        ASSERT_EQ(img.width, 16);
        ASSERT_EQ(img.height, 8);
        EXPECT_EQ(pixel(img, 3, 4), c.left) << c.name;
        EXPECT_EQ(pixel(img, 12, 4), glm::u8vec4(0, 0, 255, 255)) << c.name << ": right half keeps the clear";
    }
}

TEST_F(GlRender, interfaceTextureIsUploadedAgainOnlyWhenItsVersionMoves) {
    auto picture = std::make_shared<Image>(Image{1, 1, {255, 0, 0, 255}});
    UiDrawList list;
    list.screenSize = {320, 240};
    // A single triangle covering the half below the diagonal from bottom left to top right. The
    // sampled pixel, 300 across and 200 down, is about 40 above the bottom and well inside it.
    list.vertices = {{{0, 0}, {0, 0}, {255, 255, 255, 255}},
                     {{320, 0}, {1, 0}, {255, 255, 255, 255}},
                     {{320, 240}, {1, 1}, {255, 255, 255, 255}}};
    list.indices = {0, 1, 2};
    list.commands.push_back({UiTexture{picture, 1}, 0, 3, {0, 0, -1, -1}});
    // The renderer reads the list through this pointer at each frame, so the loop can edit it in
    // place, and the list has to stay alive while frames are drawn.
    m_renderer->setUiDrawList(&list);
    struct Step {
        const char* what;
        glm::u8vec4 pixels;
        std::uint64_t version;
        glm::u8vec4 seen;
    } steps[] = {
        {"first upload", {255, 0, 0, 255}, 1, {255, 0, 0, 255}},
        {"pixels changed, same version: the old copy", {0, 255, 0, 255}, 1, {255, 0, 0, 255}},
        {"version moved", {0, 255, 0, 255}, 2, {0, 255, 0, 255}},
    };
    // The same image object is rewritten each time. In the second step its bytes are green but the
    // version is still 1, so the copy already uploaded stays on screen. Code that edits pixels has
    // to raise the version for the change to show.
    for (const Step& s : steps) {
        picture->rgba = {s.pixels.r, s.pixels.g, s.pixels.b, s.pixels.a};
        list.commands[0].texture.version = s.version;
        EXPECT_EQ(pixel(screen(), 300, 200), s.seen) << s.what;
    }
}

TEST_F(GlRender, sixSidedSkyShowsTheFaceAheadAndBlendsToTheSecondSet) {
    auto target = std::make_shared<RenderTexture>(8, 8);
    // Looks along +z, the direction in which the front face appears.
    Camera* cam = camera({0, 0, 0}, {0, 0, 1});
    cam->targetTexture = target;
    auto sky = Material::create("Skybox/SixSided", "sky");
    const char* first[] = {"_FrontTex", "_BackTex", "_LeftTex", "_RightTex", "_UpTex", "_DownTex"};
    for (const char* name : first) {
        // Only the front face has a colour, red in the first set and blue in the second, whose
        // names end in "1". The others are black, so a swapped face would show at the centre.
        bool front = std::string(name) == "_FrontTex";
        sky->setTexture(name,
                        Texture::solid(front ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 0, 255)));
        sky->setTexture(std::string(name) + "1",
                        Texture::solid(front ? glm::u8vec4(0, 0, 255, 255) : glm::u8vec4(0, 0, 0, 255)));
    }
    m_renderer->settings().skybox = sky;
    m_harness.step();
    struct Case {
        float blend;
        glm::u8vec4 centre;
    } cases[] = {{0, {255, 0, 0, 255}}, {1, {0, 0, 255, 255}}};
    // Changing the float on the material is enough: the next render picks it up without another
    // step. At 0 the first set shows alone, at 1 the second.
    for (const Case& c : cases) {
        sky->setFloat("_Blend", c.blend);
        m_renderer->renderCamera(*cam);
        EXPECT_EQ(pixel(m_renderer->readPixels(target.get()), 4, 4), c.centre) << "blend " << c.blend;
    }
}

TEST_F(GlRender, changedMeshIsDrawnAsChangedNextTime) {
    auto target = std::make_shared<RenderTexture>(8, 8);
    Camera* cam = camera({0, 0, -5}, {0, 0, 0});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 0, 1};
    cam->targetTexture = target;
    cam->orthographic = true;
    cam->orthographicSize = 1;
    auto mesh = PrimitiveMeshes::quad();
    // Tells the mesh that its data will change between draws, as the loop below does.
    mesh->markDynamic();
    GameObject* q = m_harness.engine().createObject("Quad");
    q->addComponent<MeshFilter>(mesh);
    q->addComponent<MeshRenderer>(Material::create("Unlit/Color"));
    q->transform().setLocalScale({2, 2, 1});
    m_harness.step();
    struct Case {
        const char* what;
        std::vector<glm::vec4> colours;
        glm::u8vec4 seen;
    } cases[] = {{"white by default", {}, {255, 255, 255, 255}},
                 {"vertex colours", std::vector<glm::vec4>(4, glm::vec4(0, 1, 1, 1)), {0, 255, 255, 255}}};
    // The order matters: the first pass draws the mesh without colours, so the second passes only
    // if the renderer notices the change to a mesh it has already drawn. An empty colour list
    // draws as white.
    for (const Case& c : cases) {
        mesh->setColors(c.colours);
        m_renderer->renderCamera(*cam);
        EXPECT_EQ(pixel(m_renderer->readPixels(target.get()), 4, 4), c.seen) << c.what;
    }
}

TEST_F(GlRender, globalValuesReachShadersUnlessTheMaterialHasItsOwn) {
    // Neither source has a #version line, though both use syntax that the GLSL default version
    // lacks, so Shader has to supply one. The matrices get their values by name from the renderer.
    const char* vertex = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
void main() { gl_Position = u_Projection * u_View * u_Model * vec4(a_Position, 1.0); }
)";
    const char* fragment = R"(
uniform vec4 _Storm;
out vec4 o_Color;
void main() { o_Color = _Storm; }
)";
    auto shader = std::make_shared<Shader>("Test/Storm", vertex, fragment);
    auto target = std::make_shared<RenderTexture>(4, 4);
    Camera* cam = camera({0, 0, -5}, {0, 0, 0});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->targetTexture = target;
    cam->orthographic = true;
    cam->orthographicSize = 1;
    GameObject* q = m_harness.engine().createObject("Quad");
    q->addComponent<MeshFilter>(PrimitiveMeshes::quad());
    auto material = std::make_shared<Material>(shader, "storm");
    q->addComponent<MeshRenderer>(material);
    q->transform().setLocalScale({4, 4, 1});
    m_harness.step();

    // The material has no value for this name yet, so the shader gets the renderer's.
    m_renderer->globals().setVector("_Storm", {1, 1, 0, 1});
    m_renderer->renderCamera(*cam);
    EXPECT_EQ(pixel(m_renderer->readPixels(target.get()), 2, 2), glm::u8vec4(255, 255, 0, 255))
        << "the global";
    // The global is still set to yellow, so cyan shows that the material's own value takes
    // precedence.
    material->setVector("_Storm", {0, 1, 1, 1});
    m_renderer->renderCamera(*cam);
    EXPECT_EQ(pixel(m_renderer->readPixels(target.get()), 2, 2), glm::u8vec4(0, 255, 255, 255))
        << "the material's";
}

TEST_F(GlRender, twoChannelTargetKeepsRedAndGreenOnly) {
    Camera* cam = camera({0, 0, -5}, {0, 0, 0});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {1, 0.5f, 1, 0.2f};
    // No object is drawn, so the target holds exactly the clear colour.
    cam->cullingMask = 0;
    // In bytes the clear colour is 255, 128, 255 and 51, from 0.5 * 255 = 127.5 rounded up and 0.2
    // * 255. With two channels, blue and alpha are not stored and read back as OpenGL's defaults,
    // 0 and 1.
    struct Case {
        bool two;
        glm::u8vec4 seen;
    } cases[] = {{false, {255, 128, 255, 51}}, {true, {255, 128, 0, 255}}};
    for (const Case& c : cases) {
        // A new target for each case, so the channel choice is made before it is first drawn to.
        auto target = std::make_shared<RenderTexture>(4, 4);
        target->setTwoChannels(c.two);
        cam->targetTexture = target;
        m_renderer->renderCamera(*cam);
        EXPECT_EQ(pixel(m_renderer->readPixels(target.get()), 2, 2), c.seen) << "two channels: " << c.two;
    }
}

TEST_F(GlRender, materialSamplesWhatAnotherCameraDrewIntoItsTarget) {
    auto mirror = std::make_shared<RenderTexture>(4, 4);
    // This camera must not see the textured quad: it would sample the mirror while drawing into
    // it, which OpenGL leaves undefined.
    Camera* first = camera({0, 0, -5}, {0, 0, 0});
    first->clearFlags = CameraClearFlags::SolidColor;
    first->backgroundColor = {1, 0.5f, 0, 1};
    first->targetTexture = mirror;
    first->cullingMask = 0; // sees nothing but its clear colour
    // The lower depth makes this camera draw first. In the other order the second camera would
    // sample the mirror before it was filled.
    first->depth = -1;

    auto screenTarget = std::make_shared<RenderTexture>(8, 8);
    Camera* second = camera({0, 0, -5}, {0, 0, 0});
    second->targetTexture = screenTarget;
    second->clearFlags = CameraClearFlags::SolidColor;
    second->orthographic = true;
    second->orthographicSize = 1;
    GameObject* q = m_harness.engine().createObject("Screen");
    q->addComponent<MeshFilter>(PrimitiveMeshes::quad());
    auto m = Material::create("Unlit/Texture");
    m->setTexture("_MainTex", std::shared_ptr<const RenderTexture>(mirror));
    q->addComponent<MeshRenderer>(m);
    // Larger than the view, which is 2 units high and wide, so the quad covers the whole target.
    q->transform().setLocalScale({4, 4, 1});
    m_harness.step();

    // Draws both cameras in one call, unlike renderCamera, so the order by depth is tested as
    // well. The 0.5 green arrives as 128, unchanged by the trip through the texture.
    m_renderer->renderFrame();
    EXPECT_EQ(pixel(m_renderer->readPixels(screenTarget.get()), 4, 4), glm::u8vec4(255, 128, 0, 255));
}
