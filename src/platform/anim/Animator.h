#pragma once
// Plays an AnimatorController on an object: parameters, one state machine per layer, cross-fades,
// and a pose written to the bound transforms (the avatar's humanoid bones plus the controller's
// bound paths) once per frame by the AnimationSystem, after every Update and before LateUpdate.
//
// Every bound channel is written each frame: what the playing motions leave alone goes back to
// the bind pose, so scripts that want to move a bone themselves disable the animator (ragdolls
// do). A disabled animator, or one without a controller, writes nothing.
//
// Parameters and states are looked up by name; a name the controller lacks is logged once per
// animator ("Parameter 'X' does not exist.") and the call is ignored.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationPose.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/HumanAvatar.h"
#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

enum class AnimatorUpdateMode { Normal, UnscaledTime };
// CullUpdateTransforms: while no renderer under the animator was seen by a camera last frame,
// time and transitions run on but no pose is sampled or written (a crowd behind the player).
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };

struct AnimatorStateInfo {
    std::string_view name;  // empty when there is no such state
    std::string_view layerName;
    int shortNameHash = 0;
    float normalizedTime = 0;  // whole part counts the loops played
    float length = 0;          // seconds of one cycle
    float speed = 1;
    bool loop = false;
    // The state's name, or "Layer.State".
    bool IsName(std::string_view n) const;
};

class Animator final : public Component {
    TT_COMPONENT(Animator)
  public:
    Animator() = default;

    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    // Starts every layer in its default state with the controller's default parameter values.
    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    void SetAvatar(const HumanAvatar& avatar);
    const HumanAvatar& avatar() const { return avatar_; }
    bool isHuman() const { return !avatar_.IsEmpty(); }
    Transform* GetBoneTransform(HumanBodyBones bone) const { return avatar_.Get(bone); }

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // Stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;
    // A float (or int) parameter's value without logging; 0 when missing. Blend trees read this.
    float ReadFloat(std::string_view name) const;

    // Jumps to the state at once.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    // Fades from what the layer shows now into the state over `seconds`, starting it
    // `fixedTimeOffset` seconds in. Fading into the state already playing restarts it.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = 0,
                              float fixedTimeOffset = 0);
    // During a fade the current state is the one being left and the next one the destination.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateNameHash) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Moves the states on by deltaTime × speed and writes the pose. The AnimationSystem calls it.
    void Evaluate(float deltaTime);
    // Takes the transforms' current local values as the new bind pose. (A new controller or
    // avatar keeps the bind values of transforms already bound.)
    void Rebind();

    void OnEnable() override;
    void OnDisable() override;
    void ListFields(FieldTable& t) override;

  private:
    void ShowStates(Fields& out) const;
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Layer {
        int state = -1;
        float normalizedTime = 0;
        int from = -1;  // the state being left while fading
        float fromNormalizedTime = 0;
        bool fromFrozen = false;  // interrupted fades blend out of a snapshot
        float fadeElapsed = 0;
        float fadeDuration = 0;  // > 0 while fading
        float weight = 1;
        AnimationPose pose;
        AnimationPose fromPose;
        bool fading() const { return fadeDuration > 0; }
    };

    void ResetRuntime();
    bool EnsureBound();
    // The parameter index when it exists with one of the given types; logs once otherwise.
    int Lookup(std::string_view name, AnimatorControllerParameterType a, AnimatorControllerParameterType b,
               const char* kind) const;
    void ReportOnce(const std::string& key, const std::string& message) const;
    const AnimatorStateMachine* Machine(int layer, const char* what) const;
    float StateDuration(const AnimatorState& s) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void CheckTransitions(int layer);
    void StartFade(int layer, int state, float seconds, float offsetSeconds);
    void Advance(Layer& l, const AnimatorStateMachine& m, float step);
    void SampleState(const AnimatorStateMachine& m, int state, float normalizedTime, AnimationPose& pose);
    AnimatorStateInfo Info(int layer, int state, float normalizedTime) const;
    void WritePose();
    bool Seen();

    std::shared_ptr<AnimatorController> controller_;
    HumanAvatar avatar_;

    std::vector<Value> values_;
    std::vector<Layer> layers_;
    bool bound_ = false;
    bool recapture_ = false;
    std::vector<Ref<Transform>> targets_;  // one per channel, empty where nothing is bound
    std::vector<PoseChannel> bind_;
    AnimationPose output_;
    std::vector<std::unique_ptr<AnimationPose>> spare_;  // blend-tree scratch, kept between frames
    std::vector<Ref<Renderer>> seenBy_;  // the renderers culling looks at, listed once
    bool seenListed_ = false;
    mutable std::set<std::string> reported_;
};
