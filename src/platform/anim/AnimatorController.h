#pragma once
// An animator's plan, built in code: parameters, layers of named states with their motions,
// and transitions on parameter conditions. Shared (one controller for every pedestrian);
// build it completely before the first animator plays it.
//
//   auto c = std::make_shared<AnimatorController>("Gate");
//   c->AddBool("GateOpen");
//   auto& layer = c->layer(0);
//   layer.AddState("Closed", closedClip).AddTransition("Open", 0.3f).If("GateOpen");
//   layer.AddState("Open", openClip).AddTransition("Closed", 0.3f).IfNot("GateOpen");
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Motion.h"

// The engine's name hash for states and parameters (32-bit FNV-1a).
int AnimatorStringToHash(std::string_view name);

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,        // bool or trigger is set
    IfNot,     // bool is clear
    Greater,   // float or int above threshold
    Less,      // float or int below threshold
    Equals,    // int equals threshold
    NotEqual,  // int differs from threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
    int parameterIndex = -1;  // resolved by the controller
};

struct AnimatorStateTransition {
    std::string destinationState;
    float duration = 0.25f;    // cross-fade, fixed seconds
    bool hasExitTime = false;  // also wait until the source reaches exitTime
    float exitTime = 1;        // normalised time of the source
    std::vector<AnimatorCondition> conditions;
    int destination = -1;  // resolved by the controller; -1 never fires

    AnimatorStateTransition& If(std::string parameter);
    AnimatorStateTransition& IfNot(std::string parameter);
    AnimatorStateTransition& Greater(std::string parameter, float threshold);
    AnimatorStateTransition& Less(std::string parameter, float threshold);
    AnimatorStateTransition& Equals(std::string parameter, int value);
    AnimatorStateTransition& NotEqual(std::string parameter, int value);
    AnimatorStateTransition& ExitTime(float normalizedTime);
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::shared_ptr<const Motion> motion;  // none: the state holds the bind pose
    float speed = 1;
    std::deque<AnimatorStateTransition> transitions;

    // References stay valid as more transitions are added.
    AnimatorStateTransition& AddTransition(std::string destination, float duration = 0.25f);
};

// One layer: its states, the transitions from any state, its default state and weight.
class AnimatorStateMachine {
  public:
    explicit AnimatorStateMachine(std::string name) : name_(std::move(name)) {}

    // The first state added is the default one. References stay valid as states are added.
    AnimatorState& AddState(std::string name, std::shared_ptr<const Motion> motion = nullptr);
    // Checked before the current state's own transitions; never fires into the current state.
    AnimatorStateTransition& AddAnyStateTransition(std::string destination, float duration = 0.25f);
    void SetDefaultState(std::string_view name);

    const std::string& name() const { return name_; }
    float defaultWeight = 1;  // layers above the first override the channels they animate

    int FindState(std::string_view name) const;
    int FindState(int nameHash) const;
    int stateCount() const { return static_cast<int>(states_.size()); }
    const AnimatorState& state(int i) const { return states_[i]; }
    int defaultState() const { return defaultState_; }
    const std::deque<AnimatorStateTransition>& anyStateTransitions() const { return anyState_; }

  private:
    friend class AnimatorController;
    std::string name_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorStateTransition> anyState_;
    int defaultState_ = 0;
};

class AnimatorController {
  public:
    explicit AnimatorController(std::string name = "Controller");

    const std::string& name() const { return name_; }

    void AddFloat(std::string name, float value = 0);
    void AddInt(std::string name, int value = 0);
    void AddBool(std::string name, bool value = false);
    void AddTrigger(std::string name);
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    int FindParameter(std::string_view name) const;

    // An extra channel for the transform at `path` below the animator's object ("" is the object
    // itself, "Door/Hinge" a grandchild). Returns the channel number motions write to.
    int BindPath(std::string path);
    const std::vector<std::string>& boundPaths() const { return paths_; }
    // Humanoid bones first, then the bound paths.
    int channelCount() const { return kHumanBoneCount + static_cast<int>(paths_.size()); }

    // Layer 0 exists from the start.
    AnimatorStateMachine& AddLayer(std::string name, float weight = 1);
    AnimatorStateMachine& layer(int i) { return layers_[i]; }
    const AnimatorStateMachine& layer(int i) const { return layers_[i]; }
    int layerCount() const { return static_cast<int>(layers_.size()); }

    // Links transition names to states and parameters; logs the ones that name nothing.
    // Animators call it when they bind; it is idempotent.
    void Resolve();

  private:
    void AddParameter(AnimatorControllerParameter p);
    void ReportOnce(const std::string& message);

    std::string name_;
    std::set<std::string> reported_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<std::string> paths_;
    std::deque<AnimatorStateMachine> layers_;
};
