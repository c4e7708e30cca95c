#pragma once
// Components and behaviours.
//
// Callback rules (what fires when, what may already be gone):
// - Awake: once, the first time the object is active in the hierarchy, even if the
//   component is disabled. During a scene load or a tree copy every Awake/OnEnable
//   pair of the new objects runs before any Start.
// - OnEnable: after Awake when enabled, then each time it becomes active and enabled.
// - Start (behaviours): once, before the first FixedUpdate or Update that would run it.
// - FixedUpdate / Update / LateUpdate (behaviours): each physics step / frame / after
//   all frame updates, only while active and enabled.
// - OnDisable: when disabled, deactivated (self or an ancestor) or destroyed while enabled.
// - OnDestroy: when destroyed, only if Awake ran. Other objects destroyed in the same
//   frame may already read as empty handles.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

class GameObject;
class FieldTable;
class Transform;
class Collider;
struct Collision;

// Registered fields of a component, as JSON (the tree dump and the script runner read them).
using Fields = nlohmann::json;

class Behaviour;

class Component : public Object {
public:
    Component() = default;
    // Components are copied through their field tables (Clone), never whole.
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    // The component's fields, listed once (see FieldTable.h); overrides list the base's first.
    virtual void ListFields(FieldTable& t);
    // The listed fields as a JSON object (the tree dump, `expect field`, `print field`).
    void DescribeFields(Fields& out) const;
    // Runs a designer operation by name (what an editor would offer on the component's
    // menu), for developer keys and the script command `call`. False: no such operation.
    virtual bool CallOperation(std::string_view /*name*/) { return false; }
    // This component as a behaviour, or null; cheaper than a cast where contacts are delivered.
    virtual Behaviour* AsBehaviour() { return nullptr; }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy (and created).
    bool isActiveAndEnabled() const { return running_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    // Transform cannot be disabled; colliders and renderers can.
    virtual bool CanBeDisabled() const { return true; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here: renderers and bodies read it per frame
    bool enabled_ = true;
    bool awoken_ = false;
    bool running_ = false;   // Awake ran, enabled, object active: OnEnable has been sent
    bool destroying_ = false;
};

// Which per-step callbacks a behaviour type overrides; the frame loop only visits those.
enum BehaviourCallbacks : unsigned {
    kCallsFixedUpdate = 1,
    kCallsUpdate = 2,
    kCallsLateUpdate = 4,
    kCallsContacts = 8,  // any OnTrigger*/OnCollision*
};

class Coroutine;
class Routine;
struct CoroutineHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
};

class Behaviour : public Component {
public:
    Behaviour* AsBehaviour() override { return this; }

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Routines run synchronously up to their first wait. They stop when the
    // object is deactivated or destroyed, not when this behaviour is disabled.
    CoroutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls by name, in scaled time; they survive disabling, not destruction.
    void Invoke(std::string name, float seconds, std::function<void()> call);
    void InvokeRepeating(std::string name, float seconds, float repeatRate, std::function<void()> call);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    unsigned callbacks() const { return callbacks_; }
    bool started() const { return started_; }

private:
    friend class Engine;
    friend class GameObject;
    template <class T>
    friend void InitBehaviourCallbacks(T* b);
    unsigned callbacks_ = kCallsFixedUpdate | kCallsUpdate | kCallsLateUpdate | kCallsContacts;
    bool started_ = false;
    bool queuedForStart_ = false;
};

template <class T>
void InitBehaviourCallbacks(T* b) {
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        unsigned mask = 0;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= kCallsFixedUpdate;
        if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kCallsUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kCallsLateUpdate;
        using OnCollider = void (Behaviour::*)(Collider&);
        using OnCollision = void (Behaviour::*)(const Collision&);
        if (!std::is_same_v<decltype(&T::OnTriggerEnter), OnCollider> ||
            !std::is_same_v<decltype(&T::OnTriggerStay), OnCollider> ||
            !std::is_same_v<decltype(&T::OnTriggerExit), OnCollider> ||
            !std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision> ||
            !std::is_same_v<decltype(&T::OnCollisionStay), OnCollision> ||
            !std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>)
            mask |= kCallsContacts;
        b->callbacks_ = mask;
    } else {
        (void)b;
    }
}

void CopyFields(const Component& from, Component& to);

// A copy is a fresh component with the listed fields copied over: whatever a type does not
// list starts as on a new component.
template <class T>
std::unique_ptr<Component> CloneComponent(const T& original) {
    auto copy = std::make_unique<T>();
    InitBehaviourCallbacks(copy.get());
    CopyFields(original, *copy);
    return copy;
}

// Put first in the body of every concrete component class.
#define TT_COMPONENT(Type)                                                                  \
public:                                                                                     \
    static constexpr const char* StaticTypeName = #Type;                                    \
    const char* TypeName() const override { return #Type; }                                 \
    std::unique_ptr<Component> Clone() const override { return CloneComponent<Type>(*this); }
