/*
 * Steps each layer's state machine through time, moves the object by the first layer's root motion
 * and tells the object's components which animation events were passed. The controller supplies
 * states, transitions and parameter defaults; reset() builds the matching runtime values in
 * m_params and m_layers, which share the controller's indices. Callers set parameters or use
 * play() and crossFade(), and step() then advances the playing states, tests transitions and
 * queues events in m_pending. Receivers are called last, once the layers and the transform are
 * settled.
 */
#include "engine/animation/Animator.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A frame never runs more cycles of a very short clip than this, events included.
constexpr int kMaxLoopsPerStep = 64;
// name() returns a reference, so its fallback has to outlive the call.
const std::string kNone;
} // namespace

const std::string& AnimationEvent::functionName() const {
    return data->function;
}
float AnimationEvent::floatParameter() const {
    return data->floatParameter;
}
int AnimationEvent::intParameter() const {
    return data->intParameter;
}
const std::string& AnimationEvent::stringParameter() const {
    return data->stringParameter;
}

const std::string& AnimatorStateInfo::name() const {
    return state ? state->name : kNone;
}

// Starts over even when given the same controller: parameters return to their defaults and layers
// to their default states.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    reset();
}

// A missing or refused file is logged and leaves the present controller playing, because
// setController() is reached only after a successful parse.
bool Animator::loadController(std::string_view assetPath) {
    auto bytes = engine().assets().text(assetPath);
    if (!bytes) {
        Log::error("Animator on '{}': no controller '{}'", gameObject().name(), assetPath);
        return false;
    }
    std::string error;
    auto c = AnimatorController::parse(*bytes, error);
    if (!c) {
        Log::error("Animator on '{}': controller '{}' refused: {}", gameObject().name(), assetPath, error);
        return false;
    }
    setController(std::move(c));
    return true;
}

// Parameters and layers are pushed in the controller's order, so an index found in the controller
// is also valid in m_params and m_layers. Without a controller both stay empty, and the layer
// checks elsewhere then turn calls away.
void Animator::reset() {
    m_params.clear();
    m_layers.clear();
    m_deltaPosition = glm::vec3(0);
    if (!m_controller) return;
    for (const AnimatorParameterData& p : m_controller->parameters)
        m_params.push_back({p.defaultFloat, p.defaultInt, p.defaultBool, 0});
    for (const AnimatorLayerData& l : m_controller->layers) {
        Layer layer;
        // The third value marks the state as just entered, which lets advance() fire events placed
        // exactly at its start time.
        layer.current = {l.defaultState, 0, true};
        layer.weight = l.weight;
        m_layers.push_back(layer);
    }
    m_pending.reserve(16);
}

// Parameters ---------------------------------------------------------------------------------

int Animator::parameterIndex(std::string_view name) const {
    return m_controller ? m_controller->parameterIndex(name) : -1;
}

// Yields null for an unknown name, a different type or no controller, so the setters report all
// three as false and the getters read them as zero or false.
Animator::Param* Animator::param(std::string_view name, AnimatorParameterType type) {
    int i = parameterIndex(name);
    if (i < 0 || m_controller->parameters[std::size_t(i)].type != type) return nullptr;
    return &m_params[std::size_t(i)];
}

const Animator::Param* Animator::param(std::string_view name, AnimatorParameterType type) const {
    // Casting const away is harmless here, since the other overload only looks the parameter up.
    return const_cast<Animator*>(this)->param(name, type);
}

bool Animator::setFloat(std::string_view name, float value) {
    Param* p = param(name, AnimatorParameterType::Float);
    // An infinity or NaN is refused because it would spread into blended lengths, speeds and
    // positions.
    if (!p || !std::isfinite(value)) return false;
    p->f = value;
    // Clears the spring's velocity, so a later damped call starts from rest instead of continuing
    // an old movement.
    p->velocity = 0;
    return true;
}

// Moves the parameter part of the way to the target and keeps the velocity for the next call, so
// it is meant to be called repeatedly. With no damping time the target is taken at once; with
// damping but no elapsed time nothing changes and the call still succeeds.
bool Animator::setFloat(std::string_view name, float target, float dampTime, float deltaTime) {
    Param* p = param(name, AnimatorParameterType::Float);
    if (!p || !std::isfinite(target)) return false;
    if (dampTime <= 0 || deltaTime <= 0) {
        if (dampTime <= 0) {
            p->f = target;
            p->velocity = 0;
        }
        return true;
    }
    // A critically damped spring: reaches the target smoothly, without overshoot.
    float omega = 2.0f / dampTime;
    // Example: value 0 at rest, target 1, dampTime 0.1 and deltaTime 0.05 give omega 20, x 1 and
    // decay 1 / 2.715, about 0.368. Then change is -1 and temp is -1, so the new value is 1 - 2 *
    // 0.368, about 0.26, with a velocity of about 7.4.
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = p->f - target;
    float temp = (p->velocity + omega * change) * deltaTime;
    p->velocity = (p->velocity - omega * temp) * decay;
    p->f = target + (change + temp) * decay;
    return true;
}

bool Animator::setInteger(std::string_view name, int value) {
    Param* p = param(name, AnimatorParameterType::Int);
    if (!p) return false;
    p->i = value;
    return true;
}

bool Animator::setBool(std::string_view name, bool value) {
    Param* p = param(name, AnimatorParameterType::Bool);
    if (!p) return false;
    p->b = value;
    return true;
}

// The trigger stays set over any number of steps until a chosen transition that names it, or
// resetTrigger(), clears it.
bool Animator::setTrigger(std::string_view name) {
    Param* p = param(name, AnimatorParameterType::Trigger);
    if (!p) return false;
    p->b = true;
    return true;
}

bool Animator::resetTrigger(std::string_view name) {
    Param* p = param(name, AnimatorParameterType::Trigger);
    if (!p) return false;
    p->b = false;
    return true;
}

float Animator::getFloat(std::string_view name) const {
    const Param* p = param(name, AnimatorParameterType::Float);
    return p ? p->f : 0;
}
int Animator::getInteger(std::string_view name) const {
    const Param* p = param(name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
bool Animator::getBool(std::string_view name) const {
    // A trigger reads as set until a transition uses it.
    const Param* p = param(name, AnimatorParameterType::Bool);
    if (!p) p = param(name, AnimatorParameterType::Trigger);
    return p && p->b;
}

// Layers and states --------------------------------------------------------------------------

int Animator::layerCount() const {
    return int(m_layers.size());
}

int Animator::layerIndex(std::string_view name) const {
    if (!m_controller) return -1;
    for (std::size_t i = 0; i < m_controller->layers.size(); ++i)
        if (m_controller->layers[i].name == name) return int(i);
    return -1;
}

float Animator::layerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? m_layers[std::size_t(layer)].weight : 0;
}

// Layer 0 keeps the weight its controller gave it. Weights do not influence step(): a layer at
// weight 0 still advances, changes state and sends events.
void Animator::setLayerWeight(int layer, float weight) {
    if (layer > 0 && layer < layerCount())
        m_layers[std::size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Length in seconds of one cycle, the unit that normalized time is measured in. A state without
// clips counts as 1 s. For a blended state the length follows the parameter, so it can differ from
// one step to the next.
float Animator::stateLength(const AnimatorStateData& s) const {
    if (s.clips.empty()) return 1;
    if (s.blendParameter < 0 || s.clips.size() == 1) return s.clips.front().length;
    // Blended states last as long as their clips' weighted lengths.
    float v = m_params[std::size_t(s.blendParameter)].f;
    const auto& c = s.clips;
    if (v <= c.front().threshold) return c.front().length;
    if (v >= c.back().threshold) return c.back().length;
    // Finds the first clip whose threshold is not below the value, which relies on ascending
    // thresholds. With thresholds 0 and 1, lengths 1 s and 2 s and a value of 0.25, the result is
    // 1.25 s. Two equal thresholds give a span of 0, and the later clip is used without dividing.
    for (std::size_t i = 1; i < c.size(); ++i)
        if (v <= c[i].threshold) {
            float span = c[i].threshold - c[i - 1].threshold;
            float t = span > 0 ? (v - c[i - 1].threshold) / span : 1;
            return c[i - 1].length + (c[i].length - c[i - 1].length) * t;
        }
    return c.back().length;
}

// Blends by the same rule as stateLength(), so the movement and the cycle length come from the
// same pair of clips. The result is for speed 1; step() multiplies it by stateSpeed().
glm::vec3 Animator::stateRootVelocity(const AnimatorStateData& s) const {
    if (s.clips.empty()) return glm::vec3(0);
    if (s.blendParameter < 0 || s.clips.size() == 1) return s.clips.front().rootVelocity;
    float v = m_params[std::size_t(s.blendParameter)].f;
    const auto& c = s.clips;
    if (v <= c.front().threshold) return c.front().rootVelocity;
    if (v >= c.back().threshold) return c.back().rootVelocity;
    for (std::size_t i = 1; i < c.size(); ++i)
        if (v <= c[i].threshold) {
            float span = c[i].threshold - c[i - 1].threshold;
            float t = span > 0 ? (v - c[i - 1].threshold) / span : 1;
            return c[i - 1].rootVelocity + (c[i].rootVelocity - c[i - 1].rootVelocity) * t;
        }
    return c.back().rootVelocity;
}

float Animator::stateSpeed(const AnimatorStateData& s) const {
    float v = s.speed * speed;
    if (s.speedParameter >= 0) v *= m_params[std::size_t(s.speedParameter)].f;
    // Playing backwards is not supported; a negative speed holds the state still.
    return std::max(0.0f, v);
}

bool Animator::play(std::string_view state, int layer, float normalizedTime) {
    if (layer < 0 || layer >= layerCount()) return false;
    int s = m_controller->layers[std::size_t(layer)].stateIndex(state);
    if (s < 0) return false;
    Layer& l = m_layers[std::size_t(layer)];
    l.current = {s, std::max(0.0f, normalizedTime), true};
    l.next = {};
    l.fadeElapsed = l.fadeDuration = 0;
    return true;
}

// Builds a temporary transition and hands it to start(), skipping conditions and triggers. During
// a fade it replaces the incoming state and restarts the fade, while the outgoing state stays as
// it was.
bool Animator::crossFade(std::string_view state, float duration, int layer, float normalizedOffset,
                         bool fixedTime) {
    if (layer < 0 || layer >= layerCount()) return false;
    int s = m_controller->layers[std::size_t(layer)].stateIndex(state);
    if (s < 0) return false;
    AnimatorTransitionData t;
    t.to = s;
    t.duration = std::max(0.0f, duration);
    t.fixedDuration = fixedTime;
    t.offset = std::clamp(normalizedOffset, 0.0f, 1.0f);
    start(m_layers[std::size_t(layer)], layer, t);
    return true;
}

void Animator::start(Layer& l, int layerIndex, const AnimatorTransitionData& t) {
    const AnimatorLayerData& data = m_controller->layers[std::size_t(layerIndex)];
    // A duration that is not fixed is a fraction of the current state's cycle: 0.25 of a 2 s state
    // fades for 0.5 s. It is turned into seconds once, so later changes of the blend do not alter
    // a running fade.
    float seconds =
        t.fixedDuration ? t.duration : t.duration * stateLength(data.states[std::size_t(l.current.state)]);
    // Nothing to fade, so the target becomes current immediately. This also means that whenever a
    // next state is set, fadeDuration is above 0, and step() can divide by it.
    if (seconds <= 0) {
        l.current = {t.to, t.offset, true};
        l.next = {};
        l.fadeElapsed = l.fadeDuration = 0;
        return;
    }
    l.next = {t.to, t.offset, true};
    l.fadeElapsed = 0;
    l.fadeDuration = seconds;
}

// During a fade this still describes the outgoing state; nextStateInfo() has the incoming one. The
// result points into the controller's data, so it must not be kept after the controller is gone.
AnimatorStateInfo Animator::currentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= layerCount()) return info;
    const Layer& l = m_layers[std::size_t(layer)];
    const AnimatorStateData& s =
        m_controller->layers[std::size_t(layer)].states[std::size_t(l.current.state)];
    return {&s, l.current.time, stateLength(s), stateSpeed(s)};
}

AnimatorStateInfo Animator::nextStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!isInTransition(layer)) return info;
    const Layer& l = m_layers[std::size_t(layer)];
    const AnimatorStateData& s = m_controller->layers[std::size_t(layer)].states[std::size_t(l.next.state)];
    return {&s, l.next.time, stateLength(s), stateSpeed(s)};
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && m_layers[std::size_t(layer)].next.state >= 0;
}

// Update ---------------------------------------------------------------------------------------

bool Animator::conditionsHold(const AnimatorTransitionData& t) const {
    for (const AnimatorConditionData& c : t.conditions) {
        const Param& p = m_params[std::size_t(c.parameter)];
        AnimatorParameterType type = m_controller->parameters[std::size_t(c.parameter)].type;
        float value = type == AnimatorParameterType::Int ? float(p.i) : p.f;
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If:
            ok = p.b;
            break;
        case ConditionMode::IfNot:
            ok = !p.b;
            break;
        case ConditionMode::Greater:
            ok = value > c.threshold;
            break;
        case ConditionMode::Less:
            ok = value < c.threshold;
            break;
        case ConditionMode::Equals:
            ok = p.i == int(c.threshold);
            break;
        case ConditionMode::NotEqual:
            ok = p.i != int(c.threshold);
            break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::exitTimeReached(const AnimatorTransitionData& t, float before, float after) const {
    if (!t.hasExitTime) return true;
    // Below 1 the exit time recurs at that point of every cycle; from 1 on it is reached once
    // and stays reached.
    if (t.exitTime >= 1) return after >= t.exitTime;
    // Tests the exit point of the current cycle and of the next one. With exitTime 0.9, before
    // 0.95 and after 1.92, the point 0.9 is already past but 1.9 is crossed. The second point lies
    // beyond before in any case, so longer steps need no further candidates.
    float k = std::floor(before);
    for (float at : {k + t.exitTime, k + 1 + t.exitTime})
        if (at > before && at <= after) return true;
    // The loop wants a point strictly after before, so an exit time of 0 would be missed in the
    // first step of a state that starts at 0.
    return before == 0 && t.exitTime == 0;
}

// Runs for the chosen transition only, so triggers that other transitions wait for stay set.
// Parameters are shared by the layers, which step() visits in order: a trigger used up by one
// layer is no longer set when a later one tests it in the same step.
void Animator::consumeTriggers(const AnimatorTransitionData& t) {
    for (const AnimatorConditionData& c : t.conditions)
        if (m_controller->parameters[std::size_t(c.parameter)].type == AnimatorParameterType::Trigger)
            m_params[std::size_t(c.parameter)].b = false;
}

// Moves one state forward, queues the events it passed and returns the time before the move, which
// step() needs for exit times. Time counts cycles and keeps growing, so 2.25 is a quarter into the
// third cycle.
float Animator::advance(int layerIndex, Playing& p, float dt) {
    const AnimatorStateData& s = m_controller->layers[std::size_t(layerIndex)].states[std::size_t(p.state)];
    float before = p.time;
    float length = stateLength(s);
    float after = before + dt * stateSpeed(s) / length;
    // The time itself is held back, not just the events, so state and events stay in agreement
    // after a very long step.
    after = std::min(after, before + float(kMaxLoopsPerStep));
    // Events of each cycle crossed, at their times; a state just entered also fires those at its start.
    for (const AnimationEventData& e : s.events) {
        int first = int(std::floor(before)), last = int(std::floor(after));
        // A state that does not loop passes its events in the first cycle only, though its time
        // runs on past 1.
        if (!s.loop) first = last = 0;
        for (int k = first; k <= last; ++k) {
            float at = float(k) + e.time;
            // The start is excluded and the end included, so an event on the border of two steps
            // fires once. Going from 0.9 to 2.1 in a looping state, an event at 0 fires for cycles
            // 1 and 2.
            bool crossed = at > before && at <= after;
            if (crossed || (p.fresh && at == before)) m_pending.push_back({&e, layerIndex});
        }
    }
    p.fresh = false;
    p.time = after;
    return before;
}

// Works in two parts: first all layers advance and the object moves, then receivers are told. A
// negative dt or a missing controller does nothing beyond clearing the root motion; a dt of 0
// still tests transitions and notifies receivers.
void Animator::step(float dt) {
    m_deltaPosition = glm::vec3(0);
    if (!m_controller || dt < 0) return;
    m_pending.clear();
    glm::vec3 rootLocal(0);
    for (std::size_t li = 0; li < m_layers.size(); ++li) {
        Layer& l = m_layers[li];
        int layer = int(li);
        const AnimatorLayerData& data = m_controller->layers[li];
        const AnimatorStateData& cur = data.states[std::size_t(l.current.state)];
        if (l.next.state >= 0) {
            const AnimatorStateData& nxt = data.states[std::size_t(l.next.state)];
            // Uses the weight at the end of this step: 0.2 s into a 0.5 s fade with dt 0.1, the
            // incoming state counts for 0.6. Only layer 0 contributes root motion.
            float w = std::min(1.0f, (l.fadeElapsed + dt) / l.fadeDuration);
            if (li == 0)
                rootLocal += (stateRootVelocity(cur) * stateSpeed(cur) * (1 - w) +
                              stateRootVelocity(nxt) * stateSpeed(nxt) * w) *
                             dt;
            // Both states go on playing during the fade, so both can queue events.
            advance(layer, l.current, dt);
            advance(layer, l.next, dt);
            l.fadeElapsed += dt;
            if (l.fadeElapsed >= l.fadeDuration) {
                // The incoming state keeps the time it reached while fading in, so its cycle
                // continues without a jump.
                l.current = l.next;
                l.next = {};
                l.fadeElapsed = l.fadeDuration = 0;
            }
            // No transitions are tested during a fade, so their triggers stay set until it has
            // ended.
            continue;
        }
        if (li == 0) rootLocal += stateRootVelocity(cur) * stateSpeed(cur) * dt;
        float before = advance(layer, l.current, dt);
        float after = l.current.time;
        const AnimatorTransitionData* chosen = nullptr;
        // Transitions from any state come before the state's own, and in each list the first match
        // wins, so order is priority. The self check prevents a condition that stays true from
        // restarting its target at each step.
        for (const AnimatorTransitionData& t : data.anyState)
            if ((t.to != l.current.state || t.canTransitionToSelf) && conditionsHold(t) &&
                exitTimeReached(t, before, after)) {
                chosen = &t;
                break;
            }
        if (!chosen)
            for (const AnimatorTransitionData& t : cur.transitions)
                if (conditionsHold(t) && exitTimeReached(t, before, after)) {
                    chosen = &t;
                    break;
                }
        if (chosen) {
            consumeTriggers(*chosen);
            start(l, layer, *chosen);
        }
    }
    // The clips' movement is in the object's own space and is turned by its current rotation. The
    // result is stored even when it is not applied, so a receiver can read it in OnAnimatorMove()
    // and move the object itself.
    m_deltaPosition = transform().rotation() * rootLocal;
    if (applyRootMotion && rootLocal != glm::vec3(0)) transform().translate(m_deltaPosition);

    // Receivers may change parameters, play states, swap the controller or destroy the object;
    // the events of this step are already fixed and the controller they point into is held.
    auto keep = m_controller;
    // The reference tells whether this animator still exists after a call. The loops below test it
    // before they touch members or the object again.
    Ref<Animator> self(this);
    GameObject& object = gameObject();
    auto scan = [&](std::size_t from, auto&& call) {
        for (std::size_t i = from; self && i < object.components().size(); ++i)
            if (Component* c = object.components()[i].get(); c->alive() && c->isActiveAndEnabled())
                if (auto* r = dynamic_cast<AnimationEventReceiver*>(c)) call(*r);
    };
    auto tell = [&](auto&& call) {
        // The list of receivers is searched for again only when the object's components have
        // changed, which saves a cast per component for each event.
        if (!m_receiversFound || m_receiversVersion != object.componentsVersion()) findReceivers();
        const std::uint32_t version = m_receiversVersion;
        const std::size_t count = m_receivers.size();
        for (std::size_t k = 0; self && k < count; ++k) {
            // Taken by value, so the slot can still be read after the call whatever has happened
            // to m_receivers meanwhile.
            const Receiver r = m_receivers[k];
            Component* c = object.components()[r.slot].get();
            if (!c->alive() || !c->isActiveAndEnabled()) continue;
            call(*r.receiver);
            // A receiver that adds or removes components leaves the rest to a plain scan of the
            // list as it is now, past the one just told.
            if (self && object.componentsVersion() != version) return scan(r.slot + 1, call);
        }
    };
    for (std::size_t k = 0; self && k < m_pending.size(); ++k) {
        AnimationEvent e{m_pending[k].event, m_pending[k].layer};
        tell([&](AnimationEventReceiver& r) { r.OnAnimationEvent(e); });
    }
    if (self) tell([](AnimationEventReceiver& r) { r.OnAnimatorMove(); });
}

// Inactive receivers are listed too, since tell() checks that at each call. The slots are valid
// only for the component version recorded here.
void Animator::findReceivers() {
    m_receivers.clear();
    const auto& comps = gameObject().components();
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(comps[i].get())) m_receivers.push_back({i, r});
    m_receiversVersion = gameObject().componentsVersion();
    m_receiversFound = true;
}

void Animator::Update() {
    const Time& t = engine().time();
    step(updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

} // namespace engine
