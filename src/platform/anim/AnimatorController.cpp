/*
 * Fills in an animation plan by name first and links it up later. The builder methods append
 * states, transitions, conditions and parameters, and each returned reference lets the caller keep
 * configuring the new entry. Transitions hold destination and parameter names as strings until
 * Resolve turns them into indices, so states may be declared in any order. Those indices are
 * positions in containers that only grow, which keeps them valid once set.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Log.h"

// XORs each byte in before multiplying, with uint32_t wrapping on overflow. The loop variable is
// unsigned because a signed char above 0x7F would sign-extend and disturb the upper 24 bits.
// Results from 2^31 up come out negative as int: "a" gives 0xE40C292C, which is -468965076.
int AnimatorStringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// ---- transitions ---------------------------------------------------------------

namespace {
AnimatorStateTransition& AddCondition(AnimatorStateTransition& t, AnimatorConditionMode mode,
                                      std::string parameter, float threshold) {
    // The -1 marks the parameter as not linked yet; Resolve overwrites it.
    t.conditions.push_back({mode, std::move(parameter), threshold, -1});
    return t;
}
}  // namespace

AnimatorStateTransition& AnimatorStateTransition::If(std::string parameter) {
    return AddCondition(*this, AnimatorConditionMode::If, std::move(parameter), 0);
}
AnimatorStateTransition& AnimatorStateTransition::IfNot(std::string parameter) {
    return AddCondition(*this, AnimatorConditionMode::IfNot, std::move(parameter), 0);
}
AnimatorStateTransition& AnimatorStateTransition::Greater(std::string parameter, float threshold) {
    return AddCondition(*this, AnimatorConditionMode::Greater, std::move(parameter), threshold);
}
AnimatorStateTransition& AnimatorStateTransition::Less(std::string parameter, float threshold) {
    return AddCondition(*this, AnimatorConditionMode::Less, std::move(parameter), threshold);
}
// The value shares the float threshold field with Greater and Less; ints up to 16,777,216 in
// magnitude convert exactly.
AnimatorStateTransition& AnimatorStateTransition::Equals(std::string parameter, int value) {
    return AddCondition(*this, AnimatorConditionMode::Equals, std::move(parameter),
                        static_cast<float>(value));
}
AnimatorStateTransition& AnimatorStateTransition::NotEqual(std::string parameter, int value) {
    return AddCondition(*this, AnimatorConditionMode::NotEqual, std::move(parameter),
                        static_cast<float>(value));
}
AnimatorStateTransition& AnimatorStateTransition::ExitTime(float normalizedTime) {
    // The flag has to be set along with the time, since exitTime already holds 1 by default and
    // cannot itself show that a wait was asked for.
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

// Stores the destination only as a name, so it may refer to a state that is added later, as
// "Closed" does with "Open" in the header's example.
AnimatorStateTransition& AnimatorState::AddTransition(std::string destination, float duration) {
    AnimatorStateTransition& t = transitions.emplace_back();
    t.destinationState = std::move(destination);
    t.duration = duration;
    return t;
}

// ---- state machine -------------------------------------------------------------

AnimatorState& AnimatorStateMachine::AddState(std::string name, std::shared_ptr<const Motion> motion) {
    // A duplicate is still appended, because the caller needs a state to configure. Lookups by
    // name or hash scan from the front and return the earlier one.
    if (FindState(name) >= 0) Debug::LogWarning("Layer '" + name_ + "' already has a state '" + name + "'");
    AnimatorState& s = states_.emplace_back();
    // Hash before the move on the next line empties name.
    s.nameHash = AnimatorStringToHash(name);
    s.name = std::move(name);
    s.motion = std::move(motion);
    return s;
}

AnimatorStateTransition& AnimatorStateMachine::AddAnyStateTransition(std::string destination,
                                                                     float duration) {
    AnimatorStateTransition& t = anyState_.emplace_back();
    t.destinationState = std::move(destination);
    t.duration = duration;
    return t;
}

// Looks the name up at once, unlike a transition's destination, so the state must already exist.
// An unknown name leaves the previous default in place.
void AnimatorStateMachine::SetDefaultState(std::string_view name) {
    const int i = FindState(name);
    if (i < 0)
        Debug::LogWarning("Layer '" + name_ + "' has no state '" + std::string(name) + "' to start in");
    else
        defaultState_ = i;
}

int AnimatorStateMachine::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns the same index as the name lookup; if two names share a hash, the state added first is
// found.
int AnimatorStateMachine::FindState(int nameHash) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// ---- controller ----------------------------------------------------------------

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
    layers_.emplace_back("Base Layer");
}

// The first definition wins, with its type and default: AddBool("X") after AddFloat("X") leaves X
// a float. Parameters are only appended, so an index from FindParameter stays correct.
void AnimatorController::AddParameter(AnimatorControllerParameter p) {
    if (FindParameter(p.name) >= 0) {
        Debug::LogWarning("Controller '" + name_ + "' already has a parameter '" + p.name + "'");
        return;
    }
    parameters_.push_back(std::move(p));
}

void AnimatorController::AddFloat(std::string name, float value) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = AnimatorControllerParameterType::Float;
    p.defaultFloat = value;
    AddParameter(std::move(p));
}

void AnimatorController::AddInt(std::string name, int value) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = AnimatorControllerParameterType::Int;
    p.defaultInt = value;
    AddParameter(std::move(p));
}

void AnimatorController::AddBool(std::string name, bool value) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = AnimatorControllerParameterType::Bool;
    p.defaultBool = value;
    AddParameter(std::move(p));
}

void AnimatorController::AddTrigger(std::string name) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = AnimatorControllerParameterType::Trigger;
    AddParameter(std::move(p));
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Binding the same path again returns its existing channel, so several motions can share one.
// Numbers start after the bones: with 22 bones the first path gets 22, the second 23, and
// repeating the first gives 22 again.
int AnimatorController::BindPath(std::string path) {
    for (size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i] == path) return kHumanBoneCount + static_cast<int>(i);
    paths_.push_back(std::move(path));
    return kHumanBoneCount + static_cast<int>(paths_.size()) - 1;
}

AnimatorStateMachine& AnimatorController::AddLayer(std::string name, float weight) {
    AnimatorStateMachine& l = layers_.emplace_back(std::move(name));
    l.defaultWeight = weight;
    return l;
}

// The full message text is the key; insert reports true only for a text not seen before. Without
// this, each animator that binds to a shared controller would log the same problems again.
void AnimatorController::ReportOnce(const std::string& message) {
    if (reported_.insert(message).second) Debug::LogWarning(message);
}

// Recomputes every index from its name, so running it again after more states or parameters were
// added also links transitions that failed before.
void AnimatorController::Resolve() {
    for (auto& layer : layers_) {
        auto resolve = [&](AnimatorStateTransition& t, const std::string& from) {
            // Destinations are searched in the transition's own layer only, while parameters
            // belong to the whole controller.
            t.destination = layer.FindState(t.destinationState);
            if (t.destination < 0)
                ReportOnce("Controller '" + name_ + "': transition from '" + from + "' to unknown state '" +
                           t.destinationState + "' never fires");
            for (auto& c : t.conditions) {
                c.parameterIndex = FindParameter(c.parameter);
                if (c.parameterIndex < 0)
                    ReportOnce("Controller '" + name_ + "': transition from '" + from +
                               "' tests unknown parameter '" + c.parameter + "' and never fires");
            }
        };
        for (auto& t : layer.anyState_) resolve(t, "Any State");
        for (auto& s : layer.states_)
            for (auto& t : s.transitions) resolve(t, s.name);
    }
}
