/*
 * Checks playback by measuring the mixed sound itself. The AudioTest fixture opens a loopback
 * output, plays generated tones through AudioSource components and renders short stretches whose
 * RMS level stands for loudness. Rendering moves the sound forward while harness frames move the
 * engine clock, so tests with delays or moved sources need both. The last two tests do without the
 * fixture: one feeds hand-built WAV bytes to the loader, the other uses the Null output, where
 * frames alone bring a clip to its end.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace engine;

namespace {

// Shared by the output and the generated clips, so one clip sample matches one mixed frame.
constexpr int kRate = 44100;

std::shared_ptr<AudioClip> tone(float seconds, float frequency = 440) {
    std::vector<std::int16_t> s(std::size_t(seconds * kRate));
    // The peak of 16000 is just under half of the 16-bit range, so two tones in step reach 32000
    // and still fit below 32767.
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::int16_t(std::lround(16000 * std::sin(2 * M_PI * frequency * double(i) / kRate)));
    return std::make_shared<AudioClip>("tone", 1, kRate, std::move(s));
}

struct Level {
    double left = 0, right = 0;
    double both() const { return (left + right) / 2; }
};

// Samples alternate left and right. With no frames the division is skipped and both levels stay 0.
Level rms(const std::vector<float>& stereo) {
    Level l;
    std::size_t frames = stereo.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        l.left += stereo[2 * i] * stereo[2 * i];
        l.right += stereo[2 * i + 1] * stereo[2 * i + 1];
    }
    if (frames) {
        l.left = std::sqrt(l.left / double(frames));
        l.right = std::sqrt(l.right / double(frames));
    }
    return l;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto a = Audio::open(AudioOutput::Loopback, kRate);
        ASSERT_TRUE(a);
        // The engine takes ownership in the next line, so the plain pointer has to be fetched
        // before the move. It stays usable as long as the harness lives.
        m_audio = a.get();
        m_harness.engine().addSystem(std::move(a));
    }
    AudioSource* source(const char* name = "speaker") {
        GameObject* o = m_harness.engine().createObject(name);
        auto* s = o->addComponent<AudioSource>();
        // Two seconds outlast the listening in the tests that play this clip: the volume test, for
        // one, renders 11 tenths of a second.
        s->setClip(tone(2));
        return s;
    }
    /// A tenth of a second of what was mixed.
    Level listen() { return rms(m_audio->render(kRate / 10)); }

    engine::testing::Harness m_harness;
    Audio* m_audio = nullptr;
};

} // namespace

TEST_F(AudioTest, volumeListenerVolumeAndIgnoreScaleWhatIsMixed) {
    AudioSource* s = source();
    s->play();
    const double full = listen().both();
    ASSERT_GT(full, 0.05) << "a playing 2-D tone is heard";
    // The expected ratio is volume times listener volume, as in 0.5 * 0.5 = 0.25, unless the
    // source ignores the listener, when only its own volume counts.
    struct Case {
        const char* what;
        float volume, listener;
        bool ignore;
        double ratio;
    } cases[] = {
        {"half volume", 0.5f, 1, false, 0.5}, {"listener at a quarter", 1, 0.25f, false, 0.25},
        {"both", 0.5f, 0.5f, false, 0.25},    {"ignores the listener", 1, 0.25f, true, 1},
        {"silent", 0, 1, false, 0},
    };
    for (const Case& c : cases) {
        s->setVolume(c.volume);
        m_audio->setListenerVolume(c.listener);
        s->setIgnoreListenerVolume(c.ignore);
        listen(); // let the gain change settle
        EXPECT_NEAR(listen().both() / full, c.ratio, 0.03) << c.what;
    }
}

TEST_F(AudioTest, pauseStopAndGlobalPauseSilenceAndResume) {
    AudioSource* music = source("music");
    AudioSource* click = source("click");
    click->setIgnoreListenerPause(true);
    music->play();
    EXPECT_TRUE(music->isPlaying());
    const double one = listen().both();

    music->pause();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_LT(listen().both(), 0.001);
    music->unPause();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(listen().both(), one * 0.9);

    click->play();
    m_audio->setPaused(true);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(click->isPlaying()) << "ignores the global pause";
    // Both sources play the same tone, so click alone is as loud as music was alone.
    EXPECT_NEAR(listen().both(), one, one * 0.15);
    click->stop();
    EXPECT_LT(listen().both(), 0.001);
    // Lifting the global pause brings back what it had silenced, and click was stopped in the
    // meantime.
    m_audio->setPaused(false);
    EXPECT_TRUE(music->isPlaying()) << "resumed";
    EXPECT_FALSE(click->isPlaying()) << "a stopped source stays stopped";
}

TEST_F(AudioTest, delayedPlayWaitsAndPauseHoldsTheDelay) {
    AudioSource* s = source();
    // A source that is waiting for its start already counts as playing, though nothing is heard
    // yet.
    s->playDelayed(0.5f);
    EXPECT_TRUE(s->isPlaying()) << "scheduled";
    m_harness.frames(15, 0.02); // 0.3 s
    EXPECT_LT(listen().both(), 0.001);
    m_audio->setPaused(true);
    m_harness.frames(50, 0.02); // a second of pause does not count
    m_audio->setPaused(false);
    // Had the paused second counted, 1.3 s would have passed and the tone would be heard here.
    EXPECT_LT(listen().both(), 0.001);
    // Another 0.3 s makes 0.6 s of unpaused frames, past the 0.5 s delay.
    m_harness.frames(15, 0.02);
    EXPECT_GT(listen().both(), 0.05) << "started after 0.5 s of unpaused time";
}

TEST_F(AudioTest, oneShotsOverlapAndEndOnTheirOwn) {
    AudioSource* s = source();
    auto blip = tone(0.05f, 660);
    s->playOneShot(blip);
    s->playOneShot(blip);
    EXPECT_FALSE(s->isPlaying()) << "one-shots are not the source's own clip";
    // Renders 20 ms, well inside the 50 ms blip, so the level is not thinned by silence after its
    // end.
    const double two = rms(m_audio->render(kRate / 50)).both();
    EXPECT_GT(two, 0.05);
    // A tenth of a second outlasts both blips, so the next one is measured alone.
    listen();
    m_harness.step();
    s->playOneShot(blip);
    // Two equal blips started together add up sample by sample, so one of them has exactly half
    // the level.
    EXPECT_NEAR(rms(m_audio->render(kRate / 50)).both(), two / 2, two * 0.1)
        << "one voice half as loud as two";
    listen();
    m_harness.step();
    EXPECT_LT(listen().both(), 0.001) << "finished voices are silent";
}

TEST_F(AudioTest, spatialSourcesFallOffWithDistanceAndPanToTheirSide) {
    GameObject* ears = m_harness.engine().createObject("ears");
    ears->addComponent<AudioListener>();
    AudioSource* s = source();
    s->setSpatial(true);
    // Full level up to 1 unit, then a straight fall to silence at 21: at 11 units (21 - 11) / 20 =
    // 0.5.
    s->setRolloff(AudioRolloff::Linear, 1, 21);
    s->play();
    struct Case {
        glm::vec3 at;
        double expected; // relative to 1 unit away
    } cases[] = {{{0, 0, 1}, 1}, {{0, 0, 11}, 0.5}, {{0, 0, 30}, 0}};
    double reference = 0;
    for (const Case& c : cases) {
        s->transform().setPosition(c.at);
        m_harness.step();
        // Rendered and thrown away, so the gain change after the move is over before the level is
        // measured.
        listen();
        double level = listen().both();
        // The first case is at 1 unit, which makes it the reference and its own ratio 1. It must
        // stay first.
        if (reference == 0) reference = level;
        EXPECT_NEAR(level / reference, c.expected, 0.05) << "at z " << c.at.z;
    }
    // The listener was never moved from the origin, so this puts the source 5 units to its side.
    s->transform().setPosition({5, 0, 0});
    m_harness.step();
    listen();
    Level right = listen();
    EXPECT_GT(right.right, right.left * 1.5) << "a source on the listener's right is heard on the right";
}

TEST(AudioClip, readsPcmAndFloatWavesAndRefusesBrokenOnes) {
    // Builds a WAV with the smallest usual header, 44 bytes, followed by the data. The fields are
    // computed from the arguments without any check, so the same helper can also make files the
    // loader must refuse.
    auto wav = [](int format, int channels, int bits, std::vector<std::uint8_t> data, int rate = 8000) {
        std::vector<std::uint8_t> f;
        auto put32 = [&](std::uint32_t v) {
            // WAV numbers are stored lowest byte first.
            for (int i = 0; i < 4; ++i)
                f.push_back(std::uint8_t(v >> (8 * i)));
        };
        auto put16 = [&](std::uint16_t v) {
            f.push_back(std::uint8_t(v));
            f.push_back(std::uint8_t(v >> 8));
        };
        f.insert(f.end(), {'R', 'I', 'F', 'F'});
        // The RIFF size leaves out its own first 8 bytes, so it is the other 36 header bytes plus
        // the data.
        put32(std::uint32_t(36 + data.size()));
        f.insert(f.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
        put32(16);
        put16(std::uint16_t(format));
        put16(std::uint16_t(channels));
        put32(std::uint32_t(rate));
        // Bytes per second: 8000 * 1 * 16 / 8 = 16000 for the default rate in 16-bit mono.
        put32(std::uint32_t(rate * channels * bits / 8));
        put16(std::uint16_t(channels * bits / 8));
        put16(std::uint16_t(bits));
        f.insert(f.end(), {'d', 'a', 't', 'a'});
        put32(std::uint32_t(data.size()));
        f.insert(f.end(), data.begin(), data.end());
        return f;
    };
    float half = 0.5f;
    std::vector<std::uint8_t> floatData(4);
    std::memcpy(floatData.data(), &half, 4);
    // All formats end up as 16-bit samples. Bytes 0x34, 0x12 read as 0x1234; 8-bit data is
    // unsigned around 128, so 255 becomes 127 << 8; 24-bit data keeps its top two bytes, here
    // 0x8000 or -32768; the float 0.5 becomes about 16384.
    struct Good {
        const char* what;
        std::vector<std::uint8_t> file;
        int channels;
        std::int16_t first;
    } good[] = {
        {"16-bit mono", wav(1, 1, 16, {0x34, 0x12, 0, 0}), 1, 0x1234},
        {"8-bit stereo", wav(1, 2, 8, {255, 0}), 2, 127 << 8},
        {"24-bit", wav(1, 1, 24, {0, 0, 0x80}), 1, -32768},
        {"float", wav(3, 1, 32, floatData), 1, 16384},
    };
    for (const Good& g : good) {
        std::string error;
        auto clip = AudioClip::loadWav(g.file, "c", &error);
        ASSERT_TRUE(clip) << g.what << ": " << error;
        EXPECT_EQ(clip->channels(), g.channels) << g.what;
        // A difference of 1 is allowed for rounding in the conversion.
        EXPECT_NEAR(clip->samples()[0], g.first, 1) << g.what;
    }
    auto truncated = wav(1, 1, 16, {1, 2, 3, 4});
    // The header still promises four bytes of data, but only two are left.
    truncated.resize(truncated.size() - 2);
    auto lying = wav(1, 1, 16, {1, 2});
    // Byte 40 is the lowest byte of the data size, after 12 bytes of RIFF header, 24 of format
    // chunk and the 4 letters of "data". The file now claims 255 bytes and holds 2.
    lying[40] = 0xff; // data size far past the end
    struct Bad {
        const char* what;
        std::vector<std::uint8_t> file;
    } bad[] = {
        {"empty", {}},
        {"not RIFF", std::vector<std::uint8_t>(64, 'x')},
        {"truncated data", truncated},
        {"size past the end", lying},
        {"six channels", wav(1, 6, 16, {0, 0})},
        {"12-bit", wav(1, 1, 12, {0, 0})},
        {"compressed", wav(2, 1, 16, {0, 0})},
        {"absurd rate", wav(1, 1, 16, {0, 0}, 10)},
    };
    for (const Bad& b : bad) {
        std::string error;
        EXPECT_FALSE(AudioClip::loadWav(b.file, "c", &error)) << b.what;
        // A refusal has to come with a reason, not just an empty result.
        EXPECT_FALSE(error.empty()) << b.what;
    }
}

TEST(AudioNull, headlessOutputRunsSourcesToTheirEndWithTheFrameClock) {
    engine::testing::Harness h;
    auto a = Audio::open(AudioOutput::Null, kRate);
    ASSERT_TRUE(a);
    h.engine().addSystem(std::move(a));
    auto* s = h.engine().createObject("s")->addComponent<AudioSource>();
    s->setClip(tone(0.25f));
    s->play();
    h.step();
    EXPECT_TRUE(s->isPlaying());
    // Nothing is rendered in this test, so the clip can only end through the time of these frames:
    // 20 * 0.02 = 0.4 s.
    h.frames(20, 0.02);
    EXPECT_FALSE(s->isPlaying()) << "a 0.25 s clip is over after 0.4 s of frames";
}
