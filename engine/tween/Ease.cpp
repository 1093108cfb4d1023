/*
 * Turns linear progress into eased progress. Each curve family is written once in its In form, and
 * out() and inOut() derive the other variants by mirroring it; bounce is the exception, written in
 * its Out form and mirrored back. evaluateEase() clamps the input and settles both ends before it
 * picks a function.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas that meet at 1. Since d * d equals n, the first reaches 1 at t = 1/d; the later
// ones dip to 0.75, 0.9375 and 0.984375. For t = 0.5 the second applies and gives 0.765625.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float inOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
float quad(float t) {
    return t * t;
}
float cubic(float t) {
    return t * t * t;
}
float quart(float t) {
    return t * t * t * t;
}
float quint(float t) {
    return t * t * t * t * t;
}
float sine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float expo(float t) {
    // The power alone would give about 0.001 at 0, so the start is pinned to 0.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
}
float circ(float t) {
    // The max keeps rounding from passing a negative number to the square root.
    return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
}
// Dips to about -0.1 near t = 0.42 before rising, so eased progress can leave 0..1.
float back(float t) {
    return (kBack + 1) * t * t * t - kBack * t * t;
}
float elastic(float t) {
    if (t <= 0 || t >= 1) return t;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float bounce(float t) {
    return 1 - outBounce(1 - t);
}
float out(float t, float (*in)(float)) {
    return 1 - in(1 - t);
}
} // namespace

float evaluateEase(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends return exactly, whatever rounding the formulas have, so a finished tween lands on
    // its end value.
    if (t == 0 || t == 1) return t;
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return sine(t);
    case Ease::OutSine:
        return out(t, sine);
    case Ease::InOutSine:
        return inOut(t, sine);
    case Ease::InQuad:
        return quad(t);
    case Ease::OutQuad:
        return out(t, quad);
    case Ease::InOutQuad:
        return inOut(t, quad);
    case Ease::InCubic:
        return cubic(t);
    case Ease::OutCubic:
        return out(t, cubic);
    case Ease::InOutCubic:
        return inOut(t, cubic);
    case Ease::InQuart:
        return quart(t);
    case Ease::OutQuart:
        return out(t, quart);
    case Ease::InOutQuart:
        return inOut(t, quart);
    case Ease::InQuint:
        return quint(t);
    case Ease::OutQuint:
        return out(t, quint);
    case Ease::InOutQuint:
        return inOut(t, quint);
    case Ease::InExpo:
        return expo(t);
    case Ease::OutExpo:
        return out(t, expo);
    case Ease::InOutExpo:
        return inOut(t, expo);
    case Ease::InCirc:
        return circ(t);
    case Ease::OutCirc:
        return out(t, circ);
    case Ease::InOutCirc:
        return inOut(t, circ);
    case Ease::InBack:
        return back(t);
    case Ease::OutBack:
        return out(t, back);
    case Ease::InOutBack:
        return inOut(t, back);
    case Ease::InElastic:
        return elastic(t);
    case Ease::OutElastic:
        return out(t, elastic);
    case Ease::InOutElastic:
        return inOut(t, elastic);
    case Ease::InBounce:
        return bounce(t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return inOut(t, bounce);
    }
    // Reached only by a value that is not one of the enumerators; it behaves as Linear.
    return t;
}

} // namespace engine
