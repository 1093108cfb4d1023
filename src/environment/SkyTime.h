#pragma once

#include "environment/SkyDome.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

/// Runs the sky's date and time with a day of dayLengthInMinutes of play, standing still while
/// the player is in the menu. Each new day counts in the player's statistics, and day 1 and
/// every fifth day bring the share prompt.
class SkyTime : public engine::Component {
public:
    using Notification = std::vector<std::function<void()>>;

    /// What the calendar asks of the player hub, the analytics and the share prompt.
    class Services {
    public:
        virtual ~Services() = default;
        virtual bool InMenu() = 0;
        /// Counts a day survived; the new count.
        virtual int AddDay() = 0;
        virtual void FirstLaunchComplete() = 0;
        virtual void ShowShare() = 0;
    };
    /// The island's; without them time runs and no day is counted.
    std::shared_ptr<Services> services;

    float dayLengthInMinutes = 30;
    /// Start from the device's local date and time instead of the scene's.
    bool useDeviceTime = false;
    /// Reshape the passing of time by timeCurve, an hour 0..24 to an hour 0..24 (straight
    /// keys joined linearly, held at its ends): where it is steep, time passes faster.
    bool useTimeCurve = false;
    std::vector<glm::vec2> timeCurve{{0, 0}, {24, 24}};

    /// Raised, in this order, for each unit that changed in an advance: year, month, day, hour,
    /// minute (a larger unit's change raises every smaller one too). The sky takes the new date
    /// and time after them. While enabled, the day counter runs with the day notification.
    Notification OnYear, OnMonth, OnDay, OnHour, OnMinute;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    /// Moves the sky's date and time on by that many hours and raises the notifications.
    void Advance(double hours);
    /// The hours a step of d hours really moves the sky from hour h under the time curve.
    double Reshape(double h, double d) const;
    SkyDome* sky() const { return m_sky.get(); }

private:
    void OnDayChanged();

    void prepareCurve();

    engine::Ref<SkyDome> m_sky;
    /// The curve sampled at the 25 whole hours, each sample above the one before.
    std::vector<double> m_samples;
    bool m_dayHandler = false;
};
