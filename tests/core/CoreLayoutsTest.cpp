/*
 * Loads the core interface and sound layouts into a headless engine and checks that their
 * references resolve. The fixture registers the components and adds a null audio output before a
 * test loads a layout. Each test then steps a frame, and the sound tests go on to read the
 * singletons those layouts create and play music through them.
 */
#include "core/ClickSound.h"
#include "core/MenuSound.h"
#include "core/MusicController.h"
#include "core/MyGameManager.h"
#include "core/MyMusic.h"
#include "core/MySound.h"
#include "core/SoundManager.h"
#include "core/WorldEvents.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"

#include <gtest/gtest.h>

#include <string>

using engine::GameObject;

namespace {

class CoreLayouts : public ::testing::Test {
protected:
    void SetUp() override {
        // Static game state is reset before the components are registered and a layout is loaded.
        MyGameManager::ResetForNewRun();
        RegisterGameComponents();
        // The null output needs no sound device, yet sources still report whether they are
        // playing.
        h.engine().addSystem(engine::Audio::open(engine::AudioOutput::Null));
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
    }
    // Loads a layout and fails the test on a null root or on log lines above Info level. The
    // capture lives only inside this call, so messages from later frames are not judged.
    GameObject* load(const char* name) {
        engine::LogCapture log;
        GameObject* root = engine::UiLayout::load(h.engine(), std::string("ui/") + name);
        EXPECT_NE(root, nullptr) << name;
        for (const auto& line : log.lines())
            if (line.level != engine::LogLevel::Info)
                ADD_FAILURE() << name << ": " << line.text; // all resolves
        return root;
    }
    engine::testing::Harness h;
};

} // namespace

TEST_F(CoreLayouts, InterfaceWidgetsBuildAndDrawHeadless) {
    for (const char* name : {"system_messages", "tooltip", "slot_grid"})
        ASSERT_NE(load(name), nullptr);
    // The message is sent after the layouts are loaded and before the step, so that frame has
    // something to draw.
    WorldEvents::SystemMsg("Hello", "");
    h.step();
    EXPECT_GT(engine::UiSystem::of(h.engine()).drawList().vertices.size(), 0u);
}

TEST_F(CoreLayouts, EverySoundSetEntryHasItsClip) {
    ASSERT_NE(load("interface_sounds"), nullptr);
    h.step();
    ClickSound* clicks = ClickSound::instance();
    MenuSound* menu = MenuSound::instance();
    // Both pointers are dereferenced in the list below, so the test has to stop here if either is
    // null.
    ASSERT_TRUE(clicks && menu);
    // The list is kept by hand: a sound added to either class is not checked until it is added
    // here. Addresses are stored so that the references themselves are tested, before their clips
    // are looked at.
    for (const auto* ref : {&clicks->click1,      &clicks->click2,        &clicks->click3,
                            &clicks->click4,      &clicks->click5,        &clicks->click_micro,
                            &clicks->click_after, &clicks->clickAll,      &menu->sndTakeScreenshot,
                            &menu->sndBagClose,   &menu->sndBagOpen,      &menu->sndBuildMode,
                            &menu->sndCraftOpen,  &menu->sndDinoShopOpen, &menu->sndNoteOpen,
                            &menu->sndShopOpen,   &menu->Background,      &menu->Crackling,
                            &menu->FanfaraStart,  &menu->FanfaraEnd,      &menu->Prize}) {
        ASSERT_TRUE(*ref);
        EXPECT_FALSE((*ref)->multipleSounds.empty()) << (*ref)->gameObject().name();
    }
    EXPECT_EQ(clicks->clickAll->multipleSounds.size(), 3u);
    menu->BackgroundPlay();
    EXPECT_TRUE(menu->Background->isPlaying());
    menu->BackgroundStop();
    EXPECT_FALSE(menu->Background->isPlaying());
}

TEST_F(CoreLayouts, IslandMusicAndMenuPlayerResolveTheirTracks) {
    ASSERT_NE(load("island_music"), nullptr);
    ASSERT_NE(load("menu_sound_manager"), nullptr);
    h.step();
    MusicController* music = MusicController::instance();
    ASSERT_NE(music, nullptr);
    // The size is asserted first because index 1 is read next.
    ASSERT_EQ(music->backMusic.size(), 2u);
    EXPECT_EQ(music->backMusic[1].musicType, BackMusicType::BATTLE);
    for (const BackMusic& g : music->backMusic) {
        ASSERT_EQ(g.clips.size(), 2u);
        for (const auto& track : g.clips)
            EXPECT_TRUE(track && track->clip());
    }
    ASSERT_EQ(music->musics.size(), 2u);
    EXPECT_TRUE(music->musics[0].clip);
    EXPECT_FLOAT_EQ(music->musics[0].duration(), 7);

    SoundManager* menu = SoundManager::instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->battleClips.size(), 2u);
    menu->PlayMainMenuMusic();
    // Playing is checked on the source itself, along with the volume it was given.
    EXPECT_TRUE(menu->musicSource()->isPlaying());
    EXPECT_FLOAT_EQ(menu->musicSource()->volume(), 0.8f);
    h->destroyImmediate(&menu->gameObject());
}
