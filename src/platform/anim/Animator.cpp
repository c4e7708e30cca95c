/*
 * Turns a controller's state machines into bone transforms. Setting a controller resets values and
 * layers; binding to transforms waits until EnsureBound is first needed. Each Evaluate then checks
 * transitions, advances time, samples the layers into their own poses, stacks those into output_
 * and writes that out. Parameter setters and Play only change stored state, so their effect shows
 * at the next Evaluate. values_ runs parallel to the controller's parameters and layers_ to its
 * layers, which is why one index serves both.
 */
#include "platform/anim/Animator.h"

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

using PType = AnimatorControllerParameterType;

bool AnimatorStateInfo::IsName(std::string_view n) const {
    if (name.empty()) return false;
    if (n == name) return true;
    // "Layer.State"
    return n.size() == layerName.size() + 1 + name.size() && n.substr(0, layerName.size()) == layerName &&
           n[layerName.size()] == '.' && n.substr(layerName.size() + 1) == name;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    ResetRuntime();
}

// Only marks the binding stale; the next EnsureBound looks the bones up again and keeps the
// parameters and the playing states.
void Animator::SetAvatar(const HumanAvatar& avatar) {
    avatar_ = avatar;
    bound_ = false;
}

void Animator::Rebind() {
    bound_ = false;
    // Tells EnsureBound to drop the remembered bind values, so whatever the transforms hold when
    // it next runs becomes the bind pose.
    recapture_ = true;
}

// Leaves targets_ and bind_ alone on purpose: EnsureBound needs them to recognise transforms it
// has bound before. Clearing reported_ lets a new controller log its own missing names.
void Animator::ResetRuntime() {
    bound_ = false;
    seenBy_.clear();
    seenListed_ = false;
    values_.clear();
    layers_.clear();
    reported_.clear();
    if (!controller_) return;
    controller_->Resolve();
    for (const auto& p : controller_->parameters())
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    layers_.resize(controller_->layerCount());
    for (int i = 0; i < controller_->layerCount(); ++i) {
        const AnimatorStateMachine& m = controller_->layer(i);
        // -1 marks a layer without states; Evaluate skips it.
        layers_[i].state = m.stateCount() > 0 ? m.defaultState() : -1;
        // The base layer has full weight whatever its machine says, as there is nothing beneath it
        // to blend with.
        layers_[i].weight = i == 0 ? 1.0f : m.defaultWeight;
    }
}

// Maps channels to transforms and records their bind values, unless that is already done. Returns
// false only without a controller. The first kHumanBoneCount channels are avatar bones; bound path
// k takes channel kHumanBoneCount + k, the same layout the poses use.
bool Animator::EnsureBound() {
    if (!controller_) return false;
    if (bound_) return true;
    // A transform bound before keeps its bind values: it may be showing an animated pose now.
    std::vector<Ref<Transform>> oldTargets;
    std::vector<PoseChannel> oldBind;
    // After Rebind the old lists stay empty, so nothing below overrides the values just read.
    if (!recapture_) {
        oldTargets.swap(targets_);
        oldBind.swap(bind_);
    }
    recapture_ = false;
    const int n = controller_->channelCount();
    targets_.assign(n, Ref<Transform>());
    bind_.assign(n, PoseChannel{});
    for (int i = 0; i < kHumanBoneCount; ++i) targets_[i] = Ref<Transform>(avatar_.Get(BoneAt(i)));
    const auto& paths = controller_->boundPaths();
    for (size_t k = 0; k < paths.size(); ++k) {
        // An empty path means the animator's own object.
        Transform* t = paths[k].empty() ? transform() : transform()->Find(paths[k]);
        if (!t)
            Debug::LogWarning("Animator on '" + gameObject()->name + "': no object at '" + paths[k] +
                              "' to animate");
        targets_[kHumanBoneCount + k] = Ref<Transform>(t);
    }
    for (int i = 0; i < n; ++i) {
        Transform* t = targets_[i].Get();
        if (!t) continue;
        bind_[i] = {t->localPosition(), t->localRotation()};
        // Matches by transform, not by channel number, since a new controller or avatar can put
        // the same bone on another channel.
        for (size_t k = 0; k < oldTargets.size(); ++k)
            if (oldTargets[k].Get() == t) bind_[i] = oldBind[k];
    }
    // The poses point at bind_, whose size may just have changed, so each must be sized again, the
    // scratch poses included. This also resets them to the bind pose.
    for (auto& l : layers_) {
        l.pose.Init(&bind_);
        l.fromPose.Init(&bind_);
    }
    output_.Init(&bind_);
    for (auto& p : spare_) p->Init(&bind_);
    bound_ = true;
    return true;
}

// ---- parameters ------------------------------------------------------------------

void Animator::ReportOnce(const std::string& key, const std::string& message) const {
    // The insert succeeds only for a new key, so a call repeated every frame logs once until
    // ResetRuntime.
    if (reported_.insert(key).second) Debug::LogWarning(message);
}

// Takes two accepted types so that the bool calls can also work on triggers; the other callers
// pass the same type twice. The missing-name and wrong-type warnings have separate keys.
int Animator::Lookup(std::string_view name, PType a, PType b, const char* kind) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) {
        ReportOnce(std::string(name), "Parameter '" + std::string(name) + "' does not exist.");
        return -1;
    }
    const PType t = controller_->parameters()[i].type;
    if (t != a && t != b) {
        ReportOnce(std::string(name) + "#type", "Parameter '" + std::string(name) + "' is not " + kind + ".");
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Lookup(name, PType::Bool, PType::Trigger, "a bool"); i >= 0) values_[i].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Lookup(name, PType::Bool, PType::Trigger, "a bool");
    return i >= 0 && values_[i].b;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Lookup(name, PType::Float, PType::Float, "a float"); i >= 0) values_[i].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = Lookup(name, PType::Float, PType::Float, "a float");
    return i >= 0 ? values_[i].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Lookup(name, PType::Int, PType::Int, "an int"); i >= 0) values_[i].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Lookup(name, PType::Int, PType::Int, "an int");
    return i >= 0 ? values_[i].i : 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = Lookup(name, PType::Trigger, PType::Trigger, "a trigger"); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Lookup(name, PType::Trigger, PType::Trigger, "a trigger"); i >= 0) values_[i].b = false;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

float Animator::ReadFloat(std::string_view name) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) return 0.0f;
    return controller_->parameters()[i].type == PType::Int ? static_cast<float>(values_[i].i) : values_[i].f;
}

// ---- states ----------------------------------------------------------------------

const AnimatorStateMachine* Animator::Machine(int layer, const char* what) const {
    if (!controller_ || layer < 0 || layer >= controller_->layerCount()) {
        ReportOnce(std::string(what) + "#layer" + std::to_string(layer),
                   std::string(what) + ": animator on '" + gameObject()->name + "' has no layer " +
                       std::to_string(layer));
        return nullptr;
    }
    return &controller_->layer(layer);
}

// Callers divide by this, so it stays at or above 0.0001 s. A state without a motion counts as one
// second long, which gives exit times something to run against.
float Animator::StateDuration(const AnimatorState& s) const {
    const float d = s.motion ? s.motion->Duration(*this) : 1.0f;
    return d > 1e-4f ? d : 1e-4f;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const AnimatorStateMachine* m = Machine(layer, "Play");
    if (!m) return;
    const int s = m->FindState(stateName);
    if (s < 0) {
        // CrossFadeInFixedTime uses the same key, so a missing state is logged once across both
        // calls.
        ReportOnce("state#" + std::string(stateName),
                   "Animator.Play: state '" + std::string(stateName) + "' could not be found");
        return;
    }
    Layer& l = layers_[layer];
    l.state = s;
    l.normalizedTime = normalizedTime;
    // Drops any fade in progress, so the next sample shows the new state alone.
    l.from = -1;
    l.fadeDuration = l.fadeElapsed = 0;
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float fixedTimeOffset) {
    const AnimatorStateMachine* m = Machine(layer, "CrossFadeInFixedTime");
    if (!m) return;
    const int s = m->FindState(stateName);
    if (s < 0) {
        ReportOnce("state#" + std::string(stateName), "Animator.CrossFadeInFixedTime: state '" +
                                                          std::string(stateName) + "' could not be found");
        return;
    }
    StartFade(layer, s, seconds, fixedTimeOffset);
}

// A fade needs a positive time and a state to leave; otherwise the layer switches at once. The
// layer has one "from" slot, so the old state either keeps running in it or is replaced by a
// frozen pose.
void Animator::StartFade(int layer, int state, float seconds, float offsetSeconds) {
    Layer& l = layers_[layer];
    const AnimatorStateMachine& m = controller_->layer(layer);
    if (seconds > 0 && l.state >= 0) {
        if (l.fading() || l.state == state) {
            // Mid-fade or restarting: blend out of exactly what was on screen.
            EnsureBound();
            l.fromPose.CopyFrom(l.pose);
            l.fromFrozen = true;
        } else {
            l.fromNormalizedTime = l.normalizedTime;
            l.fromFrozen = false;
        }
        // Must follow the test above, which still needs the previous fade's fadeDuration and the
        // old state.
        l.from = l.state;
        l.fadeElapsed = 0;
        l.fadeDuration = seconds;
    } else {
        l.from = -1;
        l.fadeElapsed = l.fadeDuration = 0;
    }
    l.state = state;
    // Seconds become a share of a cycle: an offset of 0.5 s into a 2 s state starts it at 0.25.
    l.normalizedTime = offsetSeconds / StateDuration(m.state(state));
}

// All conditions must hold, and an empty list holds. A condition whose parameter was not found
// blocks its transition.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const auto& c : t.conditions) {
        if (c.parameterIndex < 0) return false;
        const Value& v = values_[c.parameterIndex];
        const bool isInt = controller_->parameters()[c.parameterIndex].type == PType::Int;
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is a float cut down to an int, so 2.0 matches the value 2. Equals
                // and NotEqual both fail for parameters that aren't ints.
                ok = isInt && v.i == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                ok = isInt && v.i != static_cast<int>(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Starts at most one transition: the first ready one in list order, with any-state transitions
// ahead of the state's own. Needs a layer with a valid state.
void Animator::CheckTransitions(int layer) {
    Layer& l = layers_[layer];
    const AnimatorStateMachine& m = controller_->layer(layer);
    auto ready = [&](const AnimatorStateTransition& t) {
        if (t.destination < 0) return false;
        // A transition without conditions leaves when the state has played through.
        const bool waits = t.hasExitTime || t.conditions.empty();
        // normalizedTime keeps counting through loops, so an exit time of 0.75 holds from three
        // quarters of the first cycle onwards, not just once per loop.
        return (!waits || l.normalizedTime >= t.exitTime) && ConditionsHold(t);
    };
    const AnimatorStateTransition* fire = nullptr;
    for (const auto& t : m.anyStateTransitions())
        if (t.destination != l.state && ready(t)) {
            fire = &t;
            break;
        }
    if (!fire)
        for (const auto& t : m.state(l.state).transitions)
            if (ready(t)) {
                fire = &t;
                break;
            }
    if (!fire) return;
    // Clears only the triggers this transition tested; others stay set. The indices are valid here
    // because ConditionsHold rejects negative ones.
    for (const auto& c : fire->conditions)
        if (controller_->parameters()[c.parameterIndex].type == PType::Trigger)
            values_[c.parameterIndex].b = false;
    StartFade(layer, fire->destination, fire->duration, 0);
}

void Animator::Advance(Layer& l, const AnimatorStateMachine& m, float step) {
    const AnimatorState& s = m.state(l.state);
    // A step of 0.5 s at state speed 2 over a 4 s cycle adds 0.25.
    l.normalizedTime += step * s.speed / StateDuration(s);
    if (!l.fading()) return;
    if (!l.fromFrozen) {
        const AnimatorState& f = m.state(l.from);
        l.fromNormalizedTime += step * f.speed / StateDuration(f);
    }
    // Fade time follows the animator's speed but not the state's: with animator speed 0 a fade
    // stands still.
    l.fadeElapsed += step;
    // With a 0.25 s fade and steps of 0.1 s, elapsed runs 0.1, 0.2, 0.3, and the third step ends
    // it. The caller then samples the destination alone, so the ratio used for mixing stays below
    // 1.
    if (l.fadeElapsed >= l.fadeDuration) {
        l.from = -1;
        l.fadeElapsed = l.fadeDuration = 0;
    }
}

void Animator::SampleState(const AnimatorStateMachine& m, int state, float normalizedTime,
                           AnimationPose& pose) {
    // Motions write just the channels they animate, so last frame's values and flags must go
    // first. A state without a motion then has no flags set and changes nothing when overlaid.
    pose.ResetToBind();
    const AnimatorState& s = m.state(state);
    if (!s.motion) return;
    MotionContext ctx(*this, spare_, &bind_);
    s.motion->Sample(pose, normalizedTime, ctx);
}

void Animator::Evaluate(float deltaTime) {
    if (!EnsureBound()) return;
    const float step = deltaTime * speed;
    const bool culled = cullingMode == AnimatorCullingMode::CullUpdateTransforms && !Seen();
    for (int i = 0; i < layerCount(); ++i) {
        Layer& l = layers_[i];
        if (l.state < 0) continue;
        const AnimatorStateMachine& m = controller_->layer(i);
        // A fading layer takes no transitions, so it does not consume a trigger set mid-fade until
        // the fade has ended. The check sees the time before this frame's step; a fade started
        // here advances at once.
        if (!l.fading()) CheckTransitions(i);
        Advance(l, m, step);
        if (culled) continue;
        SampleState(m, l.state, l.normalizedTime, l.pose);
        if (l.fading()) {
            if (!l.fromFrozen) SampleState(m, l.from, l.fromNormalizedTime, l.fromPose);
            // Mixes in place, so l.pose ends up as what the layer shows, which is what StartFade
            // freezes if this fade is interrupted. At 0.1 s of 0.25 s, the destination counts for
            // 0.4.
            l.pose.Mix(l.fromPose, l.pose, l.fadeElapsed / l.fadeDuration);
        }
    }
    if (culled) return;
    if (layers_.empty() || layers_[0].state < 0)
        output_.ResetToBind();
    else
        output_.CopyFrom(layers_[0].pose);
    // Later layers go over earlier ones and touch only the channels they wrote. At weight 0.5 a
    // written bone ends halfway between the result so far and this layer.
    for (int i = 1; i < layerCount(); ++i)
        if (layers_[i].state >= 0 && layers_[i].weight > 0)
            output_.Overlay(layers_[i].pose, layers_[i].weight);
    WritePose();
}

// Builds the renderer list at the first culled check and keeps it until ResetRuntime; one visible
// renderer is enough.
bool Animator::Seen() {
    if (!seenListed_) {
        seenListed_ = true;
        std::vector<Renderer*> found;
        gameObject()->GetComponentsInChildren<Renderer>(found, true);
        for (Renderer* r : found) seenBy_.push_back(Ref<Renderer>(r));
    }
    if (seenBy_.empty()) return true;  // nothing to be seen by: keep animating
    for (const Ref<Renderer>& r : seenBy_)
        if (r && r->isVisible()) return true;
    return false;
}

void Animator::WritePose() {
    for (int i = 0; i < output_.channelCount(); ++i) {
        Transform* t = targets_[i].Get();
        if (!t) continue;
        const PoseChannel& c = output_.channel(i);
        // Untouched bones keep their change count, so renderers and bodies see no move.
        if (!(t->localPosition() == c.position)) t->SetLocalPosition(c.position);
        // Positions must match exactly to be skipped, but rotations get a small tolerance, as
        // blending leaves tiny differences.
        if (!Quaternion::Approximately(t->localRotation(), c.rotation, 1e-4f))
            t->SetLocalRotation(c.rotation);
    }
}

AnimatorStateInfo Animator::Info(int layer, int state, float normalizedTime) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= controller_->layerCount() || state < 0) return info;
    const AnimatorStateMachine& m = controller_->layer(layer);
    const AnimatorState& s = m.state(state);
    info.name = s.name;
    info.layerName = m.name();
    info.shortNameHash = s.nameHash;
    info.normalizedTime = normalizedTime;
    // Seconds at state speed 1; the speed is reported apart, so at speed 2 the cycle takes half
    // this time.
    info.length = StateDuration(s);
    info.speed = s.speed;
    info.loop = s.motion && s.motion->IsLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Layer& l = layers_[layer];
    // While fading, l.state is already the destination, so the state being left comes from l.from.
    return l.fading() ? Info(layer, l.from, l.fromNormalizedTime) : Info(layer, l.state, l.normalizedTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || !layers_[layer].fading()) return {};
    return Info(layer, layers_[layer].state, layers_[layer].normalizedTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].fading();
}

bool Animator::HasState(int layer, int stateNameHash) const {
    return controller_ && layer >= 0 && layer < controller_->layerCount() &&
           controller_->layer(layer).FindState(stateNameHash) >= 0;
}

float Animator::GetLayerWeight(int layer) const {
    return (layer >= 0 && layer < layerCount()) ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is ignored and keeps weight 1; other weights are held between 0 and 1.
    if (layer > 0 && layer < layerCount()) layers_[layer].weight = Mathf::Clamp01(weight);
}

void Animator::OnEnable() {
    AnimationSystem::Register(this);
}
void Animator::OnDisable() {
    AnimationSystem::Unregister(this);
}

// A copy keeps the controller, avatar, settings and bind pose (its targets are re-pointed at
// the copy's bones, so it keeps the original's rest pose) and starts afresh in the default states.
void Animator::ListFields(FieldTable& t) {
    Component::ListFields(t);
    t("speed", speed);
    t.Copied(updateMode);
    t.Copied(cullingMode);
    // ResetRuntime leaves the copy unbound but keeps its targets and bind values, so its first
    // EnsureBound finds each transform among the old targets and takes the copied rest pose over
    // the current one.
    t.Copied(controller_, [this] { ResetRuntime(); });
    t.Copied(avatar_);
    t.Copied(targets_);
    t.Copied(bind_);
    t.Show("controller", [this] { return controller_ ? controller_->name() : std::string(); });
    t.Show("isHuman", [this] { return isHuman(); });
    t.Show([this](Fields& out) { ShowStates(out); });
}

void Animator::ShowStates(Fields& out) const {
    auto& states = out["states"] = Fields::array();
    for (int i = 0; i < layerCount(); ++i) {
        const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(i);
        states.push_back({{"state", std::string(info.name)},
                          {"normalizedTime", info.normalizedTime},
                          {"inTransition", IsInTransition(i)}});
    }
    // Created before the controller test, so an animator without a controller still shows an empty
    // object here.
    auto& params = out["parameters"] = Fields::object();
    if (!controller_) return;
    for (size_t i = 0; i < values_.size(); ++i) {
        const auto& p = controller_->parameters()[i];
        switch (p.type) {
            case PType::Float:
                params[p.name] = values_[i].f;
                break;
            case PType::Int:
                params[p.name] = values_[i].i;
                break;
            case PType::Bool:
            case PType::Trigger:
                params[p.name] = values_[i].b;
                break;
        }
    }
}
