/*
 * Keeps two process-wide lists, animators and rigs, and runs them once per pass. Components add
 * and remove themselves whether or not a system exists; the system object merely hooks the pass
 * into the engine's frame loop. The lists hold plain pointers, so a member must unregister before
 * it is destroyed.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/RigBuilder.h"
#include "platform/core/Log.h"

namespace {
AnimationSystem* g_current = nullptr;
bool g_warnedMissing = false;

// Members may leave while the pass runs (a motion or a constraint can disable things):
// leaving blanks the slot, and the list closes up after the pass.
template <class T>
class Roster {
  public:
    void Add(T* item) {
        // A second Add of the same item does nothing, so it is visited once per pass.
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        // Erasing here would shift the later items down one slot, and the running loop would skip
        // the next one.
        if (walking_)
            *it = nullptr;
        else
            items_.erase(it);
    }
    template <class F>
    void ForEach(F&& visit) {
        walking_ = true;
        // Walks by index and rereads the size, because a visit may Add: that can move the vector's
        // storage, and the newcomer is visited in this same pass.
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i]) visit(items_[i]);
        walking_ = false;
        items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
    }

  private:
    std::vector<T*> items_;
    bool walking_ = false;
};

Roster<Animator>& Animators() {
    static Roster<Animator> r;
    return r;
}
Roster<RigBuilder>& Rigs() {
    static Roster<RigBuilder> r;
    return r;
}

void WarnIfMissing() {
    if (g_current || g_warnedMissing) return;
    // Warns once, not per component; making a system rearms it. The caller is still added to its
    // list, so a system made later picks it up.
    g_warnedMissing = true;
    Debug::LogWarning("No AnimationSystem is running: animators and rigs stay still");
}
}  // namespace

AnimationSystem::AnimationSystem() {
    if (g_current) {
        Debug::LogError("A second animation system was made; the first one stays in charge");
        return;
    }
    g_current = this;
    g_warnedMissing = false;
    if (Engine::Exists()) Engine::Get().AddSystem(this);
}

AnimationSystem::~AnimationSystem() {
    // A system that lost out to an earlier one was not added to the engine, so it must not remove
    // or clear the one in charge.
    if (g_current != this) return;
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    g_current = nullptr;
}

AnimationSystem* AnimationSystem::Current() {
    return g_current;
}

void AnimationSystem::Animate(float deltaTime, float unscaledDeltaTime) {
    Animators().ForEach([&](Animator* a) {
        a->Evaluate(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
    });
    Rigs().ForEach([](RigBuilder* r) { r->Evaluate(); });
}

void AnimationSystem::Register(Animator* animator) {
    WarnIfMissing();
    Animators().Add(animator);
}
void AnimationSystem::Unregister(Animator* animator) {
    Animators().Remove(animator);
}
void AnimationSystem::Register(RigBuilder* rig) {
    WarnIfMissing();
    Rigs().Add(rig);
}
void AnimationSystem::Unregister(RigBuilder* rig) {
    Rigs().Remove(rig);
}
