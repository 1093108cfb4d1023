// The effects and a camera's picture in an interface window, drawn in a real window: a ribbon
// behind a thrown stone on a beach, a signpost that always faces the camera, and a second
// camera's view of the scene in a framed picture. Needs a display; without one it skips.
#include "environment/CameraFacingBillboard.h"
#include "environment/MeshTrail.h"
#include "environment/RenderCameraToTexture.h"
#include "environment/Rotate.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Screen.h"

#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

constexpr int kWidth = 640, kHeight = 360;
// Used both to paint the scene and to search the screenshot, so drawing and checking cannot drift
// apart. Both colours are far enough from sand, sea and sky for the pixel counts to tell them
// apart.
const glm::vec4 kTrailColour{1, 0.55f, 0.15f, 1};
const glm::vec4 kPictureSky{0.55f, 0.35f, 0.7f, 1};

// Opens a real window with an OpenGL renderer and offers helpers to place coloured shapes, take a
// picture and count pixels of a colour.
class EffectsScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        m_window = test_support::openTestWindow(kWidth, kHeight, whyNot);
        // Skipping in SetUp keeps the test body from running, so the body may rely on the window
        // and the renderer being there.
        if (!m_window) GTEST_SKIP() << whyNot;
        engine::Screen::setSize({kWidth, kHeight});
        auto renderer = std::make_unique<engine::Renderer>(std::make_unique<engine::GlBackend>());
        // Taken before the renderer is moved into the harness, which owns it from then on.
        m_renderer = renderer.get();
        engine::UiSystem& ui = engine::UiSystem::of(h.engine());
        ui.setScreenSize({kWidth, kHeight});
        // Connects the interface to this renderer; without the draw list, the framed picture would
        // not appear in the screenshot.
        m_renderer->setUiDrawList(&ui.drawList());
        engine::RenderSettings& rs = m_renderer->settings();
        rs.ambientLight = {0.45f, 0.45f, 0.5f, 1};
        h->addSystem(std::move(renderer));
    }
    // Runs after a skip as well and puts back the process-wide size that other tests expect.
    void TearDown() override { engine::Screen::setSize({1280, 720}); }

    // The material takes the object's name and uses the lit Standard shader, so the colour on
    // screen varies with the light and is not exactly the one passed in.
    engine::GameObject* shape(const char* name, std::shared_ptr<engine::Mesh> mesh, glm::vec4 colour,
                              glm::vec3 at, glm::vec3 scale) {
        engine::GameObject* o = h->createObject(name);
        o->addComponent<engine::MeshFilter>(std::move(mesh));
        auto m = engine::Material::create("Standard", name);
        m->setColor(colour);
        o->addComponent<engine::MeshRenderer>(m);
        o->transform().setPosition(at);
        o->transform().setLocalScale(scale);
        return o;
    }
    engine::Image screen() {
        engine::Image shot;
        // The request is only queued here and is answered during the step below, while shot is
        // still in scope. If no answer came, the image would stay empty and the width check in the
        // test would fail.
        m_renderer->requestScreenshot([&](const engine::Image& i) { shot = i; });
        h.step();
        return shot;
    }
    // The box is x, y, width and height in pixels and must lie inside the image, as nothing is
    // clipped here.
    static int count(const engine::Image& img, glm::ivec4 box, glm::vec4 colour, float tolerance) {
        int n = 0;
        for (int y = box.y; y < box.y + box.w; ++y)
            for (int x = box.x; x < box.x + box.z; ++x) {
                // Pixels are stored row by row with four bytes each; alpha is skipped in the
                // comparison.
                const std::uint8_t* p = &img.rgba[std::size_t((y * img.width + x) * 4)];
                const glm::vec3 c = glm::vec3(p[0], p[1], p[2]) / 255.0f;
                // The tolerance is a distance in RGB with channels from 0 to 1. A value of 0.08
                // allows about 20 of 255 steps if a single channel is off.
                if (glm::length(c - glm::vec3(colour)) < tolerance) ++n;
            }
        return n;
    }

    engine::testing::Harness h;
    std::unique_ptr<engine::Window> m_window;
    engine::Renderer* m_renderer = nullptr;
};

TEST_F(EffectsScreenshot, ATrailABillboardAndACamerasPictureShowOnTheBeach) {
    engine::GameObject* sun = h->createObject("Sun");
    sun->transform().setEulerAngles({50, 30, 0});
    sun->addComponent<engine::Light>()->intensity = 1.0f;
    engine::GameObject* cam = h->createObject("MainCamera");
    cam->setTag("MainCamera");
    auto* camera = cam->addComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.45f, 0.68f, 0.88f, 1};
    cam->transform().setPosition({0, 3, -9});
    cam->transform().lookAt({0, 1, 2});
    shape("Sand", engine::PrimitiveMeshes::plane(40, 4), {0.86f, 0.78f, 0.56f, 1}, {0, 0, 0}, glm::vec3(1));
    // The sea lies 0.05 below the sand, so the two planes do not share a height and flicker where
    // they overlap.
    shape("Sea", engine::PrimitiveMeshes::plane(200, 4), {0.12f, 0.4f, 0.55f, 1}, {0, -0.05f, 60},
          glm::vec3(1));
    shape("Palm", engine::PrimitiveMeshes::cylinder(8), {0.45f, 0.32f, 0.2f, 1}, {-4, 1.5f, 4},
          {0.3f, 3, 0.3f});
    shape("Crown", engine::PrimitiveMeshes::sphere(8, 10), {0.25f, 0.55f, 0.25f, 1}, {-4, 4.6f, 4},
          {2.4f, 0.9f, 2.4f});
    engine::GameObject* crate =
        shape("Crate", engine::PrimitiveMeshes::cube(), {0.6f, 0.42f, 0.25f, 1}, {4, 0.5f, 3}, glm::vec3(1));
    crate->addComponent<Rotate>();

    // The stone flies across the beach, a warm ribbon behind it.
    engine::GameObject* stone = shape("Stone", engine::PrimitiveMeshes::sphere(8, 10), {0.4f, 0.4f, 0.42f, 1},
                                      {-5, 1.5f, 2}, glm::vec3(0.3f));
    // As a child of the stone, the ribbon's object is carried along, and its movement is what the
    // trail is built from.
    engine::GameObject* ribbon = h->createObject("Trail", &stone->transform());
    // Left without a mesh on purpose: the trail supplies the geometry.
    ribbon->addComponent<engine::MeshFilter>();
    auto streak = engine::Material::create("Unlit/Transparent", "Trail");
    streak->setColor(kTrailColour);
    ribbon->addComponent<engine::MeshRenderer>(streak);
    auto* trail = ribbon->addComponent<MeshTrail>();
    trail->height = 0.5f;
    trail->time = 1;
    trail->alwaysUp = true;
    // Both ends are white, so the orange comes from the material alone and can be found again as
    // kTrailColour. Only the alpha drops slightly towards the end.
    trail->startColor = {1, 1, 1, 1};
    trail->endColor = {1, 1, 1, 0.85f};

    // A signpost that turns to the camera.
    engine::GameObject* board = shape("Sign", engine::PrimitiveMeshes::quad(), {0.95f, 0.92f, 0.8f, 1},
                                      {2, 1.6f, 1}, {1.2f, 0.7f, 1});
    // The quad is given no rotation of its own; the component has to turn it, and the pixel count
    // at the end depends on that.
    board->addComponent<CameraFacingBillboard>();

    // The picture in the corner: a camera high above, filmed into a target the widget sizes.
    engine::GameObject* above = h->createObject("AboveCamera");
    auto* aboveCamera = above->addComponent<engine::Camera>();
    aboveCamera->clearFlags = engine::CameraClearFlags::SolidColor;
    aboveCamera->backgroundColor = kPictureSky;
    above->transform().setPosition({0, 6, -3});
    above->transform().lookAt({0, 4, 10});
    // Starts inactive and must be active at the end, once the picture component has given its
    // camera a target.
    above->setActive(false);
    engine::GameObject* canvas = h->createObject("Canvas");
    canvas->addComponent<engine::RectTransform>();
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* frame = h->createObject("Frame", &canvas->transform());
    auto* frameRect = frame->addComponent<engine::RectTransform>();
    // Anchors and pivot all at the top right corner make the offset of −12 an inset from that
    // corner. At 640 wide, the frame covers x from 432 to 628.
    frameRect->setAnchorMin({1, 1});
    frameRect->setAnchorMax({1, 1});
    frameRect->setPivot({1, 1});
    frameRect->setAnchoredPosition({-12, -12});
    frameRect->setSizeDelta({196, 124});
    frame->addComponent<engine::UiImage>()->setColour({0.2f, 0.16f, 0.12f, 1});
    engine::GameObject* pictureObject = h->createObject("Picture", &frame->transform());
    auto* pictureRect = pictureObject->addComponent<engine::RectTransform>();
    // The picture is 16 units smaller than the frame in both directions, which leaves a border of
    // 8 on each side when centred.
    pictureRect->setSizeDelta({180, 108});
    auto* picture = pictureObject->addComponent<engine::UiImage>();
    auto* show = pictureObject->addComponent<RenderCameraToTexture>();
    show->targetCamera = aboveCamera;
    show->targetImage = picture;

    // The stone has to move frame by frame, because a trail grows from the positions it sees. It
    // goes from x = −5 to −5 + 8 × 39/40 = 2.8 and rises to about 2.8 half-way.
    for (int i = 0; i < 40; ++i) {
        const float t = float(i) / 40.0f;
        stone->transform().setPosition({-5 + 8 * t, 1.2f + 1.6f * std::sin(t * 3.1f), 2});
        h.step();
    }
    const engine::Image shot = screen();
    // Stops the test on a wrong width, since the pixel counts below index the image using the
    // window's size.
    ASSERT_EQ(shot.width, kWidth);
    // The picture is kept in the temporary folder and its path printed, so a person can look at it
    // after a failure.
    const auto file = std::filesystem::temp_directory_path() / "tessarine-effects.png";
    EXPECT_TRUE(engine::Screenshot::writePng(shot, file));
    std::printf("Effects screenshot: %s\n", file.string().c_str());

    ASSERT_TRUE(aboveCamera->targetTexture);
    // The target takes the size of the picture's own rectangle, not that of the frame or the
    // window.
    EXPECT_EQ(aboveCamera->targetTexture->size(), glm::ivec2(180, 108));
    EXPECT_TRUE(above->activeSelf());
    // The picture's sky fills the top right corner, inside its frame.
    EXPECT_GT(count(shot, {kWidth - 200, 16, 190, 40}, kPictureSky, 0.08f), 2000);
    // The ribbon shows in the left half of the beach, behind the stone.
    EXPECT_GT(count(shot, {0, 60, kWidth / 2 + 60, 220}, kTrailColour, 0.15f), 150);
    // The sign faces the camera, so it shows as a light panel rather than an edge.
    EXPECT_GT(count(shot, {kWidth / 2, 100, kWidth / 2, 200}, {0.95f, 0.92f, 0.8f, 1}, 0.25f), 300);
}

} // namespace
