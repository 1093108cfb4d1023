// A camera drawn into an interface picture at the picture's size, and the developer's
// screenshots.
#include "environment/HiResScreenShots.h"
#include "environment/RenderCameraToTexture.h"

#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/threads/WorkerPool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// The rectangle is cut to whole pixels before the upscale is applied: 100.7 becomes 100 and then
// 200, where multiplying first would give 201. A side that drops to 0, or an upscale of 0, yields
// no size, and a side that is too long is held at kMaxSize.
TEST(RenderCameraToTextureTest, TheTargetFollowsTheRectanglesSizeTimesTheUpscale) {
    struct Case {
        glm::vec2 rect;
        int upscale;
        std::optional<glm::ivec2> size;
    };
    for (const Case& c :
         {Case{{100.7f, 50.2f}, 2, glm::ivec2(200, 100)}, Case{{100, 50}, 1, glm::ivec2(100, 50)},
          Case{{0.6f, 50}, 1, std::nullopt}, Case{{100, 50}, 0, std::nullopt},
          Case{{9000, 10}, 1, glm::ivec2(engine::RenderTexture::kMaxSize, 10)}})
        EXPECT_EQ(RenderCameraToTexture::SizeFor(c.rect, c.upscale), c.size) << c.rect.x << " " << c.upscale;
}

TEST(RenderCameraToTextureTest, APictureGetsANewTargetOnlyWhenItsSizeChanges) {
    engine::testing::Harness h;
    engine::UiSystem::of(h.engine()).setScreenSize({800, 600});
    engine::GameObject* canvas = h->createObject("Canvas");
    canvas->addComponent<engine::RectTransform>();
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* pictureObject = h->createObject("Picture", &canvas->transform());
    auto* rect = pictureObject->addComponent<engine::RectTransform>();
    rect->setSizeDelta({100.7f, 50.2f});
    auto* picture = pictureObject->addComponent<engine::UiImage>();
    engine::GameObject* cameraObject = h->createObject("StageCamera");
    auto* camera = cameraObject->addComponent<engine::Camera>();
    // The camera's object starts inactive so that the test can see the component switch it on once
    // a target exists.
    cameraObject->setActive(false);
    auto* show = pictureObject->addComponent<RenderCameraToTexture>();
    show->targetCamera = camera;
    show->targetImage = picture;
    show->upscale = 2;
    h.frames(2);
    ASSERT_TRUE(camera->targetTexture);
    EXPECT_EQ(camera->targetTexture->size(), glm::ivec2(200, 100));
    EXPECT_TRUE(cameraObject->activeSelf());
    ASSERT_TRUE(picture->sprite());
    EXPECT_EQ(picture->sprite()->texture.target, camera->targetTexture);
    // Kept to compare identity, not size: three more frames with an unchanged rectangle must not
    // allocate a new target.
    const auto first = camera->targetTexture;
    h.frames(3);
    EXPECT_EQ(camera->targetTexture, first);

    // 120 × 60 with an upscale of 2 gives 240 × 120. The picture's sprite must move to the new
    // target together with the camera, or it would go on showing the old one.
    rect->setSizeDelta({120, 60});
    h.frames(2);
    EXPECT_EQ(camera->targetTexture->size(), glm::ivec2(240, 120));
    EXPECT_EQ(picture->sprite()->texture.target, camera->targetTexture);

    // A collapsed widget leaves the camera its last picture instead of an empty target.
    rect->setSizeDelta({0, 60});
    // A width of 0 has no valid size, so the previous 240 × 120 target stays in place.
    h.frames(2);
    EXPECT_EQ(camera->targetTexture->size(), glm::ivec2(240, 120));
}

// Runs the screenshot component with simulated keys and a recording renderer, and judges it by the
// files that appear in its folder.
class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        auto input = std::make_unique<engine::Input>();
        // The harness takes ownership of the input system on the next line, so the raw pointer for
        // the tests is taken first.
        m_input = input.get();
        h->addSystem(std::move(input));
        h->addSystem(std::make_unique<engine::Renderer>(std::make_unique<engine::RecordingBackend>()));
        engine::GameObject* cam = h->createObject("MainCamera");
        cam->setTag("MainCamera");
        cam->addComponent<engine::Camera>();
        shots = h->createObject("Screenshots")->addComponent<HiResScreenShots>();
        shots->resWidth = 64;
        shots->resHeight = 32;
        // Pictures left by an earlier run would be counted by files(), so each test starts and
        // ends without the folder.
        std::filesystem::remove_all(shots->Folder());
    }
    void TearDown() override { std::filesystem::remove_all(shots->Folder()); }

    void press(engine::Key k) {
        // The key goes down for one frame and up for the next. Without the release frame, a second
        // press of the same key would look like one long hold.
        m_input->next().key(k).press();
        h.step();
        m_input->next().key(k).release();
        h.step();
    }
    std::size_t files() {
        // Pictures are written on the worker pool, so counting before it is idle could miss a file
        // that is still being saved.
        h->workers().waitIdle();
        std::size_t n = 0;
        // Iterating over a missing directory throws; a folder that does not exist yet counts as 0
        // files.
        if (std::filesystem::exists(shots->Folder()))
            for (const auto& f : std::filesystem::directory_iterator(shots->Folder()))
                n += f.path().extension() == ".png";
        return n;
    }

    engine::testing::Harness h;
    engine::Input* m_input = nullptr;
    HiResScreenShots* shots = nullptr;
};

TEST_F(Screenshots, EachPressMakesOneFileAndShotsInOneSecondKeepDistinctNames) {
    // The device clock stands still: every shot falls in the same second.
    press(engine::Key::PageUp);
    press(engine::Key::PageUp);
    press(engine::Key::PageDown);
    h.frames(3);
    EXPECT_EQ(files(), 3u);
    EXPECT_FALSE(shots->takeHiResShot);
    EXPECT_FALSE(shots->takeHiResShotUI);
    // The name holds the configured size and the harness clock's time. Since that time does not
    // move, the second high-resolution shot needs the suffix _2 to avoid overwriting the first.
    EXPECT_TRUE(std::filesystem::exists(shots->Folder() / "screen_hires_64x32_2026-01-01_12-00-00.png"));
    EXPECT_TRUE(std::filesystem::exists(shots->Folder() / "screen_hires_64x32_2026-01-01_12-00-00_2.png"));
}

TEST_F(Screenshots, TheKeyOfARunningSeriesStopsItWithoutStartingAnother) {
    // With a repeat interval set, takeHiResShot stays true after the first picture and marks a
    // running series, unlike in the test above, where it falls back to false.
    shots->AutoRepeatSeconds = 1;
    press(engine::Key::PageUp);
    EXPECT_TRUE(shots->takeHiResShot);
    press(engine::Key::PageUp);
    EXPECT_FALSE(shots->takeHiResShot);
    // Three seconds are enough for several more pictures at one a second, so a count still at 1
    // shows that the series really ended.
    h.runRealSeconds(3);
    EXPECT_EQ(files(), 1u);

    // A screen series stops a high-resolution one at its next step.
    press(engine::Key::PageUp);
    press(engine::Key::PageDown);
    EXPECT_FALSE(shots->takeHiResShot);
    EXPECT_TRUE(shots->takeHiResShotUI);
    press(engine::Key::PageDown);
    h.runRealSeconds(3);
    EXPECT_FALSE(shots->takeHiResShotUI);
    // One file from the first series, one from the second high-resolution series before it was
    // stopped, and one from the screen series.
    EXPECT_EQ(files(), 3u);
}

} // namespace
