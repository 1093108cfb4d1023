/*
 * Turns JSON text into the state machine description that animators share. The small readers at
 * the top fetch one value each and throw on a wrong kind or range, naming the place; parse catches
 * that and hands back the message with a null pointer. References between parts are stored as
 * indices, so the order of reading matters: parameters come first, then each layer's state names,
 * then the state contents that point at both. Clips and events are sorted on the way in, so a
 * finished controller needs no further preparation of them.
 */
#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

using Json = nlohmann::json;

// Limits that keep a broken or hostile file from building something unreasonable.
constexpr std::size_t kMaxParameters = 256;
constexpr std::size_t kMaxLayers = 16;
constexpr std::size_t kMaxStates = 512;
// Applies to each list on its own: conditions, clips, events and transitions.
constexpr std::size_t kMaxList = 256;

// Carries a finished message about the content. Having its own type lets parse tell it from the
// JSON library's errors, which get a prefix.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing optional key gives the fallback, but a key that is present with the wrong kind is
// refused even when optional. An entry that is not an object contains no keys, so a bare 5 in a
// list of parameters ends as a missing "name".
std::string text(const Json& o, const char* key, const std::string& where, const std::string& fallback = {},
                 bool required = false) {
    if (!o.contains(key)) {
        if (required) throw Bad(where + ": missing \"" + key + "\"");
        return fallback;
    }
    if (!o[key].is_string()) throw Bad(where + ": \"" + key + "\" must be text");
    return o[key].get<std::string>();
}

// The value is checked as a double before it is narrowed, so 1e300 is reported as out of range
// instead of reaching the float conversion. The fallback is returned without a range check;
// callers must pass one that fits.
float number(const Json& o, const char* key, const std::string& where, float fallback, float lo = -1e9f,
             float hi = 1e9f) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_number()) throw Bad(where + ": \"" + key + "\" must be a number");
    double v = o[key].get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) throw Bad(where + ": \"" + key + "\" out of range");
    return float(v);
}

bool flag(const Json& o, const char* key, const std::string& where, bool fallback) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_boolean()) throw Bad(where + ": \"" + key + "\" must be true or false");
    return o[key].get<bool>();
}

// Returns a reference into the document, or to one shared empty array when the key is missing, so
// callers can loop without a special case. The document must outlive the result.
const Json& list(const Json& o, const char* key, const std::string& where, std::size_t max) {
    static const Json empty = Json::array();
    if (!o.contains(key)) return empty;
    const Json& l = o[key];
    if (!l.is_array()) throw Bad(where + ": \"" + key + "\" must be a list");
    if (l.size() > max) throw Bad(where + ": \"" + key + "\" has too many entries");
    return l;
}

AnimatorParameterType parameterType(const std::string& s, const std::string& where) {
    if (s == "float") return AnimatorParameterType::Float;
    if (s == "int") return AnimatorParameterType::Int;
    if (s == "bool") return AnimatorParameterType::Bool;
    if (s == "trigger") return AnimatorParameterType::Trigger;
    throw Bad(where + ": unknown parameter type \"" + s + "\"");
}

// Names match exactly, including case; an unlisted one throws, so a misspelt mode cannot pass as
// another.
ConditionMode conditionMode(const std::string& s, const std::string& where) {
    static const std::pair<const char*, ConditionMode> kModes[] = {
        {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
        {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
        {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual}};
    for (auto& [name, mode] : kModes)
        if (s == name) return mode;
    throw Bad(where + ": unknown condition \"" + s + "\"");
}

// Resolves references against the controller while it is still being built, so it finds only
// parameters already stored there.
struct Reader {
    AnimatorController& c;

    int parameter(const std::string& name, const std::string& where) const {
        int i = c.parameterIndex(name);
        if (i < 0) throw Bad(where + ": unknown parameter \"" + name + "\"");
        return i;
    }

    // The layer must already hold the names of all its states, because the target is stored as an
    // index into them. The index stays valid only while the order of the states is kept.
    AnimatorTransitionData transition(const Json& j, const AnimatorLayerData& layer,
                                      const std::string& where) const {
        AnimatorTransitionData t;
        std::string to = text(j, "to", where, {}, true);
        t.to = layer.stateIndex(to);
        if (t.to < 0) throw Bad(where + ": unknown state \"" + to + "\"");
        t.hasExitTime = flag(j, "hasExitTime", where, false);
        // May exceed 1, because the whole part of normalised time counts completed loops: 2.5
        // means halfway through the third cycle.
        t.exitTime = number(j, "exitTime", where, 1, 0, 1e6f);
        t.duration = number(j, "duration", where, 0, 0, 1e6f);
        t.fixedDuration = flag(j, "fixedDuration", where, false);
        t.offset = number(j, "offset", where, 0, 0, 1);
        t.canTransitionToSelf = flag(j, "canTransitionToSelf", where, false);
        const Json& conds = list(j, "conditions", where, kMaxList);
        for (std::size_t i = 0; i < conds.size(); ++i) {
            std::string w = where + " condition " + std::to_string(i);
            AnimatorConditionData cd;
            cd.parameter = parameter(text(conds[i], "parameter", w, {}, true), w);
            cd.mode = conditionMode(text(conds[i], "mode", w, "if"), w);
            cd.threshold = number(conds[i], "threshold", w, 0);
            // The index is in range here, since parameter() throws for an unknown name.
            AnimatorParameterType type = c.parameters[std::size_t(cd.parameter)].type;
            bool boolish = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            bool boolMode = cd.mode == ConditionMode::If || cd.mode == ConditionMode::IfNot;
            bool intMode = cd.mode == ConditionMode::Equals || cd.mode == ConditionMode::NotEqual;
            // Bools and triggers take only if and ifNot, numbers take only the comparisons, and
            // equality is kept for ints. A float with "greater" passes (false equals false, not an
            // int mode), while a float with "equals" is refused by the second half. As the mode
            // defaults to "if", a condition on a number must spell out its mode.
            if (boolish != boolMode || (intMode && type != AnimatorParameterType::Int))
                throw Bad(w + ": condition does not fit the parameter's type");
            t.conditions.push_back(cd);
        }
        // Such a transition would have nothing to wait for. An "exitTime" without "hasExitTime"
        // does not count, as the flag defaults to false.
        if (!t.hasExitTime && t.conditions.empty())
            throw Bad(where + ": a transition needs an exit time or a condition");
        return t;
    }

    AnimationClipData clip(const Json& j, const std::string& where) const {
        AnimationClipData k;
        k.name = text(j, "name", where);
        // The lower bound keeps the length above zero, so a cycle always takes some time.
        k.length = number(j, "length", where, 1, 1e-3f, 1e5f);
        k.threshold = number(j, "threshold", where, 0);
        if (j.contains("rootVelocity")) {
            const Json& v = j["rootVelocity"];
            if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
                throw Bad(where + ": \"rootVelocity\" must be three numbers");
            k.rootVelocity = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
            // A number such as 1e300 is valid as a double but does not fit a float, so finiteness
            // is tested after the conversion.
            if (!std::isfinite(k.rootVelocity.x) || !std::isfinite(k.rootVelocity.y) ||
                !std::isfinite(k.rootVelocity.z))
                throw Bad(where + ": \"rootVelocity\" out of range");
        }
        return k;
    }
};

} // namespace

// Gives the first match or -1. It also works on a layer still being filled, which is how parse
// detects repeated names.
int AnimatorLayerData::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

// On failure the half-built controller is dropped and error is filled; on success error is left as
// it was. Exceptions other than the two kinds caught below pass through to the caller.
std::shared_ptr<const AnimatorController> AnimatorController::parse(std::string_view json,
                                                                    std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    try {
        Json root = Json::parse(json);
        Reader r{*c};
        // Layers are checked by hand because list() would accept a missing key as an empty list,
        // and a controller without layers is refused.
        if (!root.contains("layers") || !root["layers"].is_array() || root["layers"].empty())
            throw Bad("controller: \"layers\" must be a non-empty list");
        if (root["layers"].size() > kMaxLayers) throw Bad("controller: too many layers");
        const Json& params = list(root, "parameters", "controller", kMaxParameters);
        for (std::size_t i = 0; i < params.size(); ++i) {
            std::string w = "parameter " + std::to_string(i);
            AnimatorParameterData p;
            p.name = text(params[i], "name", w, {}, true);
            // Only earlier parameters are stored at this point, so any match is a repeat. Unique
            // names keep lookups by name unambiguous.
            if (p.name.empty() || c->parameterIndex(p.name) >= 0)
                throw Bad(w + ": empty or repeated name \"" + p.name + "\"");
            p.type = parameterType(text(params[i], "type", w, "float"), w);
            // Each kind fills its own default field and leaves the others at zero or false;
            // triggers share the bool one.
            if (params[i].contains("default")) {
                const Json& d = params[i]["default"];
                if (p.type == AnimatorParameterType::Float)
                    p.defaultFloat = number(params[i], "default", w, 0);
                else if (p.type == AnimatorParameterType::Int)
                    p.defaultInt = int(number(params[i], "default", w, 0, -2.0e9f, 2.0e9f));
                else if (d.is_boolean())
                    p.defaultBool = d.get<bool>();
                else
                    throw Bad(w + ": \"default\" must be true or false");
            }
            c->parameters.push_back(std::move(p));
        }
        std::size_t totalStates = 0;
        for (std::size_t li = 0; li < root["layers"].size(); ++li) {
            const Json& lj = root["layers"][li];
            std::string lw = "layer " + std::to_string(li);
            AnimatorLayerData layer;
            layer.name = text(lj, "name", lw, lw);
            // The first layer always has full weight; a weight given for it in the file is not
            // read.
            layer.weight = li == 0 ? 1 : number(lj, "weight", lw, 1, 0, 1);
            const Json& states = list(lj, "states", lw, kMaxStates);
            // The limit holds for all layers together: with 300 states in each of two layers, the
            // second one is refused at 600. An empty layer is refused too, since it could have no
            // default state.
            totalStates += states.size();
            if (states.empty() || totalStates > kMaxStates)
                throw Bad(lw + ": needs between one and " + std::to_string(kMaxStates) + " states");
            // Names first, so transitions may point at states defined later.
            for (std::size_t si = 0; si < states.size(); ++si) {
                std::string sw = lw + " state " + std::to_string(si);
                AnimatorStateData s;
                s.name = text(states[si], "name", sw, {}, true);
                if (s.name.empty() || layer.stateIndex(s.name) >= 0)
                    throw Bad(sw + ": empty or repeated name \"" + s.name + "\"");
                layer.states.push_back(std::move(s));
            }
            // No state is added from here on, so the reference taken below stays valid while the
            // contents are filled in.
            for (std::size_t si = 0; si < states.size(); ++si) {
                const Json& sj = states[si];
                AnimatorStateData& s = layer.states[si];
                std::string sw = lw + " state \"" + s.name + "\"";
                s.tag = text(sj, "tag", sw);
                s.speed = number(sj, "speed", sw, 1, 0, 1000);
                s.loop = flag(sj, "loop", sw, true);
                // Without the key the index stays -1, meaning no parameter. The same goes for the
                // blend parameter.
                if (sj.contains("speedParameter")) {
                    s.speedParameter = r.parameter(text(sj, "speedParameter", sw), sw);
                    if (c->parameters[std::size_t(s.speedParameter)].type != AnimatorParameterType::Float)
                        throw Bad(sw + ": the speed parameter must be a float");
                }
                // Both "clip" and "clips" may be given; the single one goes first. A state with no
                // clip at all is accepted.
                if (sj.contains("clip")) s.clips.push_back(r.clip(sj["clip"], sw + " clip"));
                const Json& clips = list(sj, "clips", sw, kMaxList);
                for (std::size_t k = 0; k < clips.size(); ++k)
                    s.clips.push_back(r.clip(clips[k], sw + " clip " + std::to_string(k)));
                if (sj.contains("blendParameter")) {
                    s.blendParameter = r.parameter(text(sj, "blendParameter", sw), sw);
                    if (c->parameters[std::size_t(s.blendParameter)].type != AnimatorParameterType::Float)
                        throw Bad(sw + ": the blend parameter must be a float");
                    // Orders the clips along the blend axis, so thresholds 5, 0, 2 become 0, 2, 5
                    // and neighbours in the list are neighbours in value. Equal thresholds keep
                    // their file order. Without a blend parameter the clips are not sorted.
                    std::stable_sort(s.clips.begin(), s.clips.end(),
                                     [](const AnimationClipData& a, const AnimationClipData& b) {
                                         return a.threshold < b.threshold;
                                     });
                }
                const Json& events = list(sj, "events", sw, kMaxList);
                for (std::size_t e = 0; e < events.size(); ++e) {
                    std::string ew = sw + " event " + std::to_string(e);
                    AnimationEventData ev;
                    ev.time = number(events[e], "time", ew, 0, 0, 1);
                    ev.function = text(events[e], "function", ew, {}, true);
                    ev.floatParameter = number(events[e], "float", ew, 0);
                    ev.intParameter = int(number(events[e], "int", ew, 0, -2.0e9f, 2.0e9f));
                    ev.stringParameter = text(events[e], "string", ew);
                    s.events.push_back(std::move(ev));
                }
                // Stable, so two events both at 0.5 keep the order they have in the file.
                std::stable_sort(
                    s.events.begin(), s.events.end(),
                    [](const AnimationEventData& a, const AnimationEventData& b) { return a.time < b.time; });
                // Transitions are not sorted; they stay in file order.
                const Json& trans = list(sj, "transitions", sw, kMaxList);
                for (std::size_t t = 0; t < trans.size(); ++t)
                    s.transitions.push_back(
                        r.transition(trans[t], layer, sw + " transition " + std::to_string(t)));
            }
            // The first state is the default when none is named; front() is valid because empty
            // layers were refused above.
            std::string def = text(lj, "default", lw, layer.states.front().name);
            layer.defaultState = layer.stateIndex(def);
            if (layer.defaultState < 0) throw Bad(lw + ": unknown default state \"" + def + "\"");
            const Json& any = list(lj, "anyState", lw, kMaxList);
            for (std::size_t t = 0; t < any.size(); ++t)
                layer.anyState.push_back(
                    r.transition(any[t], layer, lw + " any-state transition " + std::to_string(t)));
            // Moving the layer does not disturb its transitions, as they refer to states by index
            // and not by address.
            c->layers.push_back(std::move(layer));
        }
    } catch (const Bad& e) {
        error = e.what();
        return nullptr;
    } catch (const Json::exception& e) {
        // Covers malformed text as well as errors the library raises while values are being read.
        error = std::string("not valid JSON: ") + e.what();
        return nullptr;
    }
    return c;
}

} // namespace engine
