#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// The player's settings, one stored key per value, spelled like the property. Each property is
/// a pair of static functions: name() reads, name(value) writes and flushes. Some booleans are
/// stored inverted (0 is true). It also owns the graphics quality level, the level forced for
/// the menu and the draw distance derived from the level. Main thread only.
class MyGameManager {
public:
    static constexpr int DefaultCameraSesitivity = 50;
    static constexpr int MinCameraSesitivity = 10;
    static constexpr int MaxCameraSesitivity = 200;
    static constexpr int DefaultCameraDistance = 900;
    static constexpr int MinCameraDistance = 500;
    static constexpr int MaxCameraDistance = 1500;
    static constexpr int teleportPrice = 50;
    static constexpr float soundVolumeDefult = 1.0f;
    static constexpr float musicVolumeDefault = 0.5f;

    /// The forced level when one is set, else the stored level, else 2.
    static int qualityLevel();
    /// Stores the level, then re-derives the draw distance from it.
    static void qualityLevel(int value);
    static bool isQualitySet();
    /// Makes every reader see this level, for the menu, and stores the draw distance the level
    /// implies (the island derives its own again when its camera culling starts).
    static void SetForcedQualityLevel(int level);
    /// Readers see the stored level again; the stored draw distance stays as it is.
    static void ResetForcedQualityLevel();
    static int forcedQualityLevel();

    static std::string language();
    static void language(const std::string& value);

    static bool fog();
    static void fog(bool value);
    static bool autoDistance();
    static void autoDistance(bool value);
    /// Always on; the setter stores the choice all the same.
    static bool autoTarget() { return true; }
    static void autoTarget(bool value);

    /// The stored draw distance (read once, then cached).
    static int cameraDistance();
    /// Clamped to 500..1500, then stored.
    static void cameraDistance(int value);
    static int cameraSesitivity();
    static void cameraSesitivity(int value);

    static float soundVolume();
    /// Keeps the current volume in soundVolumeLast first.
    static void soundVolume(float value);
    static float soundVolumeLast();
    static void soundVolumeLast(float value);
    static float musicVolume();
    static void musicVolume(float value);
    static float musicVolumeLast();
    static void musicVolumeLast(float value);

    static int rateUs();
    static void rateUs(int value);

    static bool firstLaunchBegin();
    static void firstLaunchBegin(bool value);
    static bool firstLaunchComplete();
    static void firstLaunchComplete(bool value);
    static bool firstLaunch2Days();
    static void firstLaunch2Days(bool value);
    static bool firstLaunch7Days();
    static void firstLaunch7Days(bool value);
    static bool firstLaunch14Days();
    static void firstLaunch14Days(bool value);
    static bool firstLaunch30Days();
    static void firstLaunch30Days(bool value);
    /// Milliseconds since 1970-01-01 UTC; the current time when never stored (the read stores
    /// nothing).
    static std::int64_t firstLaunchTime();
    static void firstLaunchTime(std::int64_t value);

    /// Fog end 1000, then by quality level: "_Storm" and the draw distance (2: 1.0 and 1300,
    /// 1: 0.9 and 800, 0: 0.75 and 500); any other level changes neither.
    static void UpdateCameraDistance();
    /// The draw distance at this fraction of the way from 500 to 1500, truncated.
    static void SetCameraDistancePercent(float fraction);
    static void save();
    /// When the settings store was found damaged at start (and replaced by a fresh one), tells the
    /// player so, once per run; the message box calls it once it is listening.
    static void TellIfSettingsWereReset();
    /// When no settings store could be started (no room on the device, no access), tells the
    /// player once per run that nothing is being kept; called where TellIfSettingsWereReset is.
    static void TellIfSettingsAreNotKept();
    /// Forgets the read-once caches and the forced level, as at process start; for a run on a
    /// new engine (its own settings store) in the same process.
    static void ResetForNewRun();

private:
    struct State;
    /// Made, and initialised, on first use.
    static State& instance();
    static State& rawState();
    static int storedQualityLevel();
    static bool invertedBool(const char* key);
    static void invertedBool(const char* key, bool value);
};
