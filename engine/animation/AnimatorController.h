#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameterData {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorConditionData {
    int parameter = -1; ///< index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransitionData {
    int to = -1; ///< state index in the same layer
    bool hasExitTime = false;
    float exitTime = 1; ///< normalised time of the source state
    float duration = 0; ///< cross-fade length: seconds with fixedDuration, else of the source state
    bool fixedDuration = false;
    float offset = 0;                 ///< normalised time the destination starts at
    bool canTransitionToSelf = false; ///< any-state transitions only
    std::vector<AnimatorConditionData> conditions;
};

/// A named moment of a state, at normalised time 0..1 of one cycle.
struct AnimationEventData {
    float time = 0;
    std::string function;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

/// A clip as far as the state machine cares: its length and the root motion it carries.
struct AnimationClipData {
    std::string name;
    float length = 1;
    /// Root displacement per second of playback, in the object's local space.
    glm::vec3 rootVelocity{0};
    float threshold = 0; ///< position on the state's blend parameter
};

struct AnimatorStateData {
    std::string name;
    std::string tag;
    float speed = 1;
    int speedParameter = -1; ///< float parameter multiplying the speed, or -1
    bool loop = true;
    /// One clip, or several blended along blendParameter by their thresholds.
    std::vector<AnimationClipData> clips;
    int blendParameter = -1;
    std::vector<AnimationEventData> events; ///< sorted by time
    std::vector<AnimatorTransitionData> transitions;
};

struct AnimatorLayerData {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransitionData> anyState; ///< checked before the current state's own
    int stateIndex(std::string_view name) const;
};

/// An immutable state machine description, shared by every animator that plays it.
struct AnimatorController {
    std::vector<AnimatorParameterData> parameters;
    std::vector<AnimatorLayerData> layers;

    int parameterIndex(std::string_view name) const;

    /// Reads a controller from JSON text. Unknown references, wrong kinds and out-of-range
    /// numbers are refused with a message naming the place; nothing partial is returned.
    static std::shared_ptr<const AnimatorController> parse(std::string_view json, std::string& error);
};

} // namespace engine
