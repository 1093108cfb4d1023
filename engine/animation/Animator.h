#pragma once

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a layer is playing, or about to play during a cross-fade.
struct AnimatorStateInfo {
    const AnimatorStateData* state = nullptr; ///< none for an empty next state
    float normalizedTime = 0;                 ///< whole part = completed loops
    float length = 0;                         ///< seconds per cycle at speed 1
    float speed = 0;                          ///< effective speed, parameters and animator included
    bool isName(std::string_view name) const { return state && state->name == name; }
    bool isTag(std::string_view tag) const { return state && state->tag == tag; }
    const std::string& name() const;
    /// Length of the state's first clip; 0 when it has none.
    float firstClipLength() const { return state && !state->clips.empty() ? state->clips.front().length : 0; }
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// Plays a state machine on its object once a frame (in Update): advances states, takes
/// transitions whose conditions hold, cross-fades, sends events at their normalised times to the
/// object's components and computes root motion from the clips' data.
class Animator : public Component {
public:
    void setController(std::shared_ptr<const AnimatorController> controller);
    /// Loads a controller from a text asset (JSON); false, with an error line, when it is missing
    /// or broken (the animator keeps its previous controller).
    bool loadController(std::string_view assetPath);
    const AnimatorController* controller() const { return m_controller.get(); }

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool applyRootMotion = true;

    // Parameters. Setters and getters by name return false / a zero value for unknown names or
    // names of another kind.
    int parameterIndex(std::string_view name) const;
    bool setFloat(std::string_view name, float value);
    /// Moves the value toward target, smoothed over dampTime seconds, by one step of deltaTime.
    bool setFloat(std::string_view name, float target, float dampTime, float deltaTime);
    bool setInteger(std::string_view name, int value);
    bool setBool(std::string_view name, bool value);
    bool setTrigger(std::string_view name);
    bool resetTrigger(std::string_view name);
    float getFloat(std::string_view name) const;
    /// Bools and triggers.
    int getInteger(std::string_view name) const;
    bool getBool(std::string_view name) const;

    int layerCount() const;
    int layerIndex(std::string_view name) const;
    float layerWeight(int layer) const;
    void setLayerWeight(int layer, float weight);

    /// Jumps to a state now (no fade), at a normalised time.
    bool play(std::string_view state, int layer = 0, float normalizedTime = 0);
    /// Fades to a state over a share of the current state's length (or seconds, fixedTime).
    bool crossFade(std::string_view state, float duration, int layer = 0, float normalizedOffset = 0,
                   bool fixedTime = false);

    AnimatorStateInfo currentStateInfo(int layer) const;
    AnimatorStateInfo nextStateInfo(int layer) const;
    bool isInTransition(int layer) const;

    /// Root displacement of the last update (world space, the object's rotation applied).
    const glm::vec3& deltaPosition() const { return m_deltaPosition; }

    /// Advances by dt seconds; Update calls it with the frame time of the update mode.
    void step(float dt);
    void Update() override;

private:
    struct Param {
        float f = 0;
        int i = 0;
        bool b = false;
        float velocity = 0; // damping state
    };
    struct Playing {
        int state = -1;
        float time = 0;
        bool fresh = true; // entered since its last events pass
    };
    struct Layer {
        Playing current, next;
        float fadeElapsed = 0, fadeDuration = 0;
        float weight = 1;
    };
    struct Pending {
        const AnimationEventData* event;
        int layer;
    };
    struct Receiver {
        std::size_t slot; // in the object's component list
        AnimationEventReceiver* receiver;
    };

    Param* param(std::string_view name, AnimatorParameterType type);
    const Param* param(std::string_view name, AnimatorParameterType type) const;
    float stateLength(const AnimatorStateData& s) const;
    glm::vec3 stateRootVelocity(const AnimatorStateData& s) const;
    float stateSpeed(const AnimatorStateData& s) const;
    bool conditionsHold(const AnimatorTransitionData& t) const;
    bool exitTimeReached(const AnimatorTransitionData& t, float before, float after) const;
    void consumeTriggers(const AnimatorTransitionData& t);
    void start(Layer& l, int layerIndex, const AnimatorTransitionData& t);
    float advance(int layerIndex, Playing& p, float dt);
    void reset();
    void findReceivers();

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<Param> m_params;
    std::vector<Layer> m_layers;
    std::vector<Pending> m_pending;
    // The object's receivers as found while its component list was at that version: looking
    // them up by type every step would cost more than the step itself.
    std::vector<Receiver> m_receivers;
    std::uint32_t m_receiversVersion = 0;
    bool m_receiversFound = false;
    glm::vec3 m_deltaPosition{0};
};

} // namespace engine
