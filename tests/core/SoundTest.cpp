/*
 * Exercises sound effects, music and their managers on the audio system with a null output, so
 * playback state can be checked without a device. Effects and tracks keep process-wide state, such
 * as the global volumes, the music registry and the list of paused sounds, which the static calls
 * on MySound and MyMusic reach. MusicController sits on top: it fades groups of tracks in and out
 * by music type and starts timed tracks by a schedule clock. Its tests move time forward through
 * the harness, so the length and order of those runs matter.
 */
#include "core/BackMusic.h"
#include "core/MenuSound.h"
#include "core/MusicController.h"
#include "core/MyGameManager.h"
#include "core/MyMusic.h"
#include "core/MySound.h"
#include "core/SoundBank.h"
#include "core/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

namespace {

std::shared_ptr<AudioClip> beep(const std::string& name, float seconds = 2) {
    // The sample count sets the length: the default 2 s at 8000 samples a second gives 16000
    // samples, a 30 s track 240000.
    return std::make_shared<AudioClip>(name, 1, 8000,
                                       std::vector<std::int16_t>(std::size_t(8000 * seconds), 1000));
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        MyGameManager::ResetForNewRun();
        h.engine().addSystem(engine::Audio::open(engine::AudioOutput::Null));
    }
    MySound* sound(const char* name, int clips, float localVolume = 1, bool gui = false) {
        GameObject* o = h->createObject(name);
        o->addComponent<AudioSource>();
        auto* s = o->addComponent<MySound>();
        s->localVolume = localVolume;
        s->isGuiSound = gui;
        for (int i = 0; i < clips; ++i)
            s->multipleSounds.push_back(beep(std::string(name) + std::to_string(i)));
        return s;
    }
    MyMusic* music(const char* name, float localVolume = 1) {
        GameObject* o = h->createObject(name);
        o->addComponent<AudioSource>()->setClip(beep(name, 30));
        auto* m = o->addComponent<MyMusic>();
        m->localVolume = localVolume;
        return m;
    }
    engine::testing::Harness h;
};

} // namespace

TEST_F(SoundTest, GlobalVolumeReachesEverySourceScaledByItsShare) {
    MySound* a = sound("a", 1, 1.0f);
    MySound* b = sound("b", 1, 0.4f);
    MySound::volume(0.5f);
    EXPECT_FLOAT_EQ(a->audioSource()->volume(), 0.5f);
    EXPECT_FLOAT_EQ(b->audioSource()->volume(), 0.2f);

    MyMusic* m = music("theme", 0.5f);
    // Music has its own global volume: 0.8 * 0.5 = 0.4, not affected by the 0.5 set for sounds
    // above.
    MyMusic::volume(0.8f);
    EXPECT_FLOAT_EQ(m->audioSource()->volume(), 0.4f);
}

TEST_F(SoundTest, PlayArrayTakesTheLastClipForAnIndexOutsideTheList) {
    MySound* s = sound("s", 3);
    struct Case {
        int index;
        int played;
    };
    // With three clips the valid indexes are 0 to 2; both 7 and -1 end up at clip 2 instead of
    // reading outside the list.
    for (Case c : {Case{7, 2}, Case{-1, 2}, Case{0, 0}, Case{1, 1}}) {
        s->playArray(c.index, 0);
        EXPECT_EQ(s->audioSource()->clip(), s->multipleSounds[std::size_t(c.played)]) << c.index;
        EXPECT_TRUE(s->isPlaying());
    }
}

TEST_F(SoundTest, SoundWithoutClipsAndInactiveSoundsStaySilent) {
    MySound* empty = sound("empty", 0);
    empty->play();
    empty->playRandom();
    empty->playArray(3, 0);
    EXPECT_FALSE(empty->isPlaying());

    MySound* hidden = sound("hidden", 2);
    hidden->gameObject().setActive(false);
    hidden->play();
    hidden->playRandom();
    EXPECT_FALSE(hidden->isPlaying());
}

TEST_F(SoundTest, PauseAllSparesInterfaceAndIgnoredSoundsAndResumeRestartsTheRest) {
    MySound* world = sound("world", 2);
    MySound* gui = sound("gui", 1, 1, true);
    MySound* ignored = sound("ignored", 1);
    MySound* idle = sound("idle", 1);
    // Clip 0 is not the default one, so the clip check after resuming can tell a fresh play() from
    // a continued one.
    world->playArray(0, 0);
    gui->play();
    ignored->play();
    h.step();

    MySound::pauseAll({ignored});
    EXPECT_FALSE(world->isPlaying());
    EXPECT_TRUE(ignored->isPlaying());
    EXPECT_FALSE(idle->isPlaying());
    EXPECT_EQ(MySound::pausedCount(), 1u) << "only the world sound is remembered";

    MySound::volume(0.25f);
    MySound::resumeAll();
    EXPECT_EQ(MySound::pausedCount(), 0u);
    EXPECT_TRUE(world->isPlaying());
    // Resuming plays the default clip from the start, at the current volume.
    EXPECT_EQ(world->audioSource()->clip(), world->multipleSounds.back());
    EXPECT_FLOAT_EQ(world->audioSource()->volume(), 0.25f);
}

TEST_F(SoundTest, ResumeSkipsSoundsDestroyedWhilePaused) {
    MySound* s = sound("s", 1);
    s->play();
    MySound::pauseAll();
    // The sound goes away after it was paused; resumeAll must pass over it and still leave the
    // paused list empty.
    h->destroyImmediate(&s->gameObject());
    MySound::resumeAll();
    EXPECT_EQ(MySound::pausedCount(), 0u);
    EXPECT_TRUE(MySound::sounds().empty());
}

TEST_F(SoundTest, MusicRegistryKeepsTheFirstOfANameAndEmptiesOnSceneUnload) {
    MyMusic* first = music("theme");
    music("theme");
    EXPECT_EQ(MyMusic::find("theme"), first);
    EXPECT_EQ(MyMusic::registeredCount(), 1u);

    h->scenes().registerScene("Other", [](engine::Engine&, engine::Scene&) {});
    ASSERT_TRUE(h.loadScene("Other"));
    EXPECT_EQ(MyMusic::registeredCount(), 0u);
}

namespace {

// Three groups: 0 is the default one, 1 is battle with a track, 2 is battle with none. The tests
// start with the default music fully faded in.
struct MusicFixture : SoundTest {
    void SetUp() override {
        SoundTest::SetUp();
        GameObject* o = h->createObject("Music");
        controller = o->addComponent<MusicController>();
        BackMusic calm{BackMusicType::DEFAULT, {music("calm")}};
        BackMusic battle{BackMusicType::BATTLE, {music("battle")}};
        BackMusic silent{BackMusicType::BATTLE, {}};
        // The groups are copied here, so later changes and checks must go through
        // controller->backMusic and not through the locals.
        controller->backMusic = {calm, battle, silent};
        MyMusic::volume(1);
        controller->SetMusicTypeDEFAULT();
        h.runScaledSeconds(1.5);
    }
    bool playing(int group) const { return controller->backMusic[std::size_t(group)].isPlaying; }
    // Valid only for a group with tracks: the clips list of group 2 is empty, so indexing it would
    // read out of bounds.
    MyMusic* track(int group) const {
        const BackMusic& g = controller->backMusic[std::size_t(group)];
        return g.clips[std::size_t(g.selectTrack)].get();
    }
    MusicController* controller = nullptr;
};

} // namespace

TEST_F(MusicFixture, BattleMusicLastsUntilFiveSecondsAfterTheLastCall) {
    ASSERT_TRUE(playing(0));
    EXPECT_FLOAT_EQ(track(0)->audioSource()->volume(), 1.0f);

    controller->SetMusicTypeBATTLE();
    h.runScaledSeconds(3);
    controller->SetMusicTypeBATTLE();
    EXPECT_TRUE(playing(1));
    EXPECT_FALSE(playing(0));
    // The group without tracks is asked to play and stays silent.
    EXPECT_FALSE(playing(2));

    // The default track faded out and stopped; the battle track faded in.
    EXPECT_FALSE(track(0)->audioSource()->isPlaying());
    EXPECT_FLOAT_EQ(track(1)->audioSource()->volume(), 1.0f);

    // This is 3 + 4.9 = 7.9 s after the first call, well past 5 s, so the battle music is still on
    // only because the second call restarted the wait. At 3 + 5.1 = 8.1 s that wait has run out
    // too.
    h.runScaledSeconds(4.9);
    EXPECT_TRUE(playing(1)) << "still within 5 s of the second call";
    h.runScaledSeconds(0.2);
    EXPECT_FALSE(playing(1));
    EXPECT_TRUE(playing(0));
}

TEST_F(MusicFixture, PausedGameHoldsTheReturnToDefault) {
    controller->SetMusicTypeBATTLE();
    h->time().setTimeScale(0);
    // Twenty real seconds are four times the wait, but scaled time stands still, so none of it is
    // used up. Once the scale is back, 5.1 scaled seconds end the battle music.
    h.runRealSeconds(20);
    EXPECT_TRUE(playing(1));
    h->time().setTimeScale(1);
    h.runScaledSeconds(5.1);
    EXPECT_TRUE(playing(0));
}

TEST_F(MusicFixture, TrackRestartedDuringItsFadeOutKeepsPlaying) {
    controller->SetMusicTypeBATTLE();
    h.runScaledSeconds(0.5);
    controller->SetMusicTypeDEFAULT(); // battle fades out, half done
    controller->backMusic[1].Play();   // and is wanted again before the fade ends
    // Long enough for the old fade-out to have ended. Left running, it would stop the track, so
    // the new Play must take over from it; full volume shows that the fade-in did.
    h.runScaledSeconds(2);
    EXPECT_TRUE(track(1)->audioSource()->isPlaying());
    EXPECT_FLOAT_EQ(track(1)->audioSource()->volume(), 1.0f);
}

TEST(MusicSchedule, WindowsAndDurationsWrapOnTheCycle) {
    struct Case {
        float time, start, end;
        bool inside;
    };
    // A time equal to the start is inside. With the ends reversed the cases expect the span
    // between them: 6 to 4 contains 5 but not 3.
    for (Case c : {Case{5, 4, 6, true}, Case{4, 4, 6, true}, Case{6, 6, 4, true}, Case{5, 6, 4, true},
                   Case{7, 4, 6, false}, Case{3, 6, 4, false}})
        EXPECT_EQ(MusicController::inTime(c.time, c.start, c.end), c.inside) << c.time << " " << c.start;
    // From 22 to 2 the difference is -20, and a cycle of 24 added to it gives 4; from 2 to 5
    // nothing wraps.
    EXPECT_FLOAT_EQ((MusicEnterval{{}, 22, 2, 0, 0}).duration(), 4);
    EXPECT_FLOAT_EQ((MusicEnterval{{}, 2, 5, 0, 0}).duration(), 3);
}

TEST_F(SoundTest, TimedTrackRestsForItsLengthPlusDelay) {
    MyMusic* m = music("night"); // 30 s clip
    MusicController::SetScheduleClock([] { return 12.0f; });
    GameObject* o = h->createObject("Music");
    auto* c = o->addComponent<MusicController>();
    c->musics = {MusicEnterval{m, 10, 14, 10, 0}, MusicEnterval{music("day"), 1, 3, 0, 0}};
    h.runScaledSeconds(1.05);
    EXPECT_TRUE(m->audioSource()->isPlaying());
    // The track starts about 1 s in, so its next start is 1 + 30 (clip length) + 10 (delay) = 41.
    EXPECT_NEAR(c->musics[0].nextStartTime, 41.0f, 0.05f);
    EXPECT_FALSE(c->musics[1].clip->audioSource()->isPlaying()) << "outside its window";
    m->stop();
    // Stopping the clip does not shorten the rest: 1.05 + 30 = 31.05 s is still before 41, and 11
    // s more gives 42.05, past it.
    h.runScaledSeconds(30);
    EXPECT_FALSE(m->audioSource()->isPlaying()) << "resting";
    h.runScaledSeconds(11);
    EXPECT_TRUE(m->audioSource()->isPlaying());
    // The clock is static, so it is cleared for the tests that follow.
    MusicController::SetScheduleClock({});
}

TEST_F(SoundTest, MenuSoundOperationsWithoutASetDoNothing) {
    // No MenuSound exists yet, so these static calls have no instance to work on and must simply
    // return.
    MenuSound::BagClose();
    MenuSound::ShopOpen();
    EXPECT_EQ(MenuSound::instance(), nullptr);

    GameObject* o = h->createObject("MenuSound");
    auto* set = o->addComponent<MenuSound>();
    set->sndBagClose = sound("bag_close", 1);
    MenuSound::BagClose();
    EXPECT_TRUE(set->sndBagClose->isPlaying());
    MenuSound::MapOpen(); // its sound is not set
}

TEST_F(SoundTest, SoundManagerKeepsTheFirstAndPlaysMenuMusicFromTheStart) {
    auto make = [&] {
        GameObject* o = h->createObject("SoundManager");
        // The child sources exist before the manager is added, as nothing here hands them over to
        // it.
        h->createObject("soundSource", &o->transform())->addComponent<AudioSource>();
        h->createObject("musicSource", &o->transform())->addComponent<AudioSource>();
        return o->addComponent<SoundManager>();
    };
    SoundManager* first = make();
    engine::Ref<SoundManager> second = make();
    h.step();
    EXPECT_EQ(SoundManager::instance(), first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first->musicSource()->ignoreListenerVolume());

    first->mainMenuClip = beep("menu", 10);
    first->PlayMainMenuMusic();
    EXPECT_TRUE(first->musicSource()->isPlaying());
    EXPECT_TRUE(first->musicSource()->loop());
    first->PlaySound(nullptr, 1);
    EXPECT_FALSE(first->IsPlayingSound());
    EXPECT_EQ(first->GetRandomBattleClip(), nullptr);
    h->destroyImmediate(&first->gameObject());
}

TEST(SoundBankTest, EveryGeneratedClipLoadsAndBadNamesAreRefused) {
    for (const char* name : {"click1", "click_micro", "fanfare_start", "prize_2", "footstep_3", "hit_1",
                             "ambient_sea_loop", "music_menu", "music_battle_2"}) {
        auto clip = SoundBank::clip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.0f) << name;
    }
    EXPECT_EQ(SoundBank::clip("../CMakeCache"), nullptr);
    EXPECT_EQ(SoundBank::clip("no_such_sound"), nullptr);
}

namespace {
// A global because the callback given to forEachVoice captures nothing; it is reset before
// counting.
int g_voices = 0;
}

TEST_F(SoundTest, InterfaceSoundPlaysOverlapInsteadOfCuttingEachOther) {
    MySound* gui = sound("gui", 2, 1, true);
    gui->playArray(0, 0);
    gui->playArray(1, 0);
    gui->play();
    g_voices = 0;
    // Three plays with no step between them leave three voices on one source; had each cut off the
    // one before, there would be one.
    h->system<engine::Audio>()->forEachVoice(*gui->audioSource(), [](unsigned) { ++g_voices; });
    EXPECT_EQ(g_voices, 3);
}

TEST_F(SoundTest, PitchAndLoopReachTheSource) {
    MySound* s = sound("s", 1);
    s->pitch(1.5f);
    s->loop(true);
    EXPECT_FLOAT_EQ(s->audioSource()->pitch(), 1.5f);
    EXPECT_TRUE(s->audioSource()->loop());
    EXPECT_FLOAT_EQ(s->pitch(), 1.5f);
    // A sound without its own source reads the defaults and ignores the setters.
    auto* bare = h->createObject("bare")->addComponent<MySound>();
    bare->pitch(2.0f);
    bare->loop(true);
    EXPECT_FLOAT_EQ(bare->pitch(), 1.0f);
    EXPECT_FALSE(bare->loop());
}

TEST_F(SoundTest, OnlyASoundWithAPitchSpreadDrawsFromTheGameRandomStream) {
    MySound* plain = sound("plain", 1);
    MySound* spread = sound("spread", 1);
    spread->pitchMin = 0.9f;
    spread->pitchMax = 1.1f;
    // This is a copy of the generator: if playing draws nothing, copy and original give the same
    // next number. The comparison itself draws from the game's stream, so a new copy is taken for
    // the second check.
    engine::Random before = h->random();
    plain->playArray(0, 0);
    EXPECT_EQ(h->random().next(), before.next()) << "what is heard does not move the game's dice";
    before = h->random();
    spread->playArray(0, 0);
    EXPECT_NE(h->random().next(), before.next());
    EXPECT_GE(spread->pitch(), 0.9f);
    EXPECT_LE(spread->pitch(), 1.1f);
}
