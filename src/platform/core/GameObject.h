#pragma once
// A scene object: name, tag, layer, active flag, a transform and its components.
// Objects are owned by the engine; everyone else holds Ref<GameObject>.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Scene;

class GameObject final : public Object {
public:
    // Made in the active scene, active, at the origin. Use Create, not new.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // A dormant tree to copy with Instantiate: never active, never found, never updated.
    static GameObject* CreateTemplate(std::string name);
    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool isTemplate() const { return isTemplate_; }
    bool isDestroyed() const { return destroyed_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Behaviours here that may take trigger or collision callbacks (lets contact delivery
    // skip objects such as a city's static colliders without scanning their components).
    int contactReceiverCount() const { return contactReceivers_; }
    // Changes whenever a component is added or removed, and no two objects share a value:
    // a cache of this object's components is current while the stamp it saw still matches.
    uint64_t componentsStamp() const { return componentsStamp_; }

    // Engine-style lookups over the live objects of every loaded scene.
    static GameObject* Find(std::string_view name);  // active objects only
    static GameObject* FindWithTag(std::string_view tag);
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject*);
    friend struct CopyAccess;
    GameObject() = default;
    Component* AttachComponent(std::unique_ptr<Component> c);
    void RefreshActivation();
    void ApplyActivation(bool active);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    int contactReceivers_ = 0;
    uint64_t componentsStamp_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroyed_ = false;   // queued for destruction: skipped by lookups
    bool dormant_ = false;     // built but not yet activated (scene load or tree copy in progress)
};

// Deep copy of a tree; handles inside the copied tree point to the copies.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* originalComponent, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    GameObject* copy = Instantiate(originalComponent->gameObject(), position, rotation, parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

// Takes effect at the end of the frame (or after `delay` seconds of game time), children included.
void Destroy(Object* target, float delay = 0);
inline void Destroy(GameObject* target, float delay = 0) { Destroy(static_cast<Object*>(target), delay); }
void DestroyImmediate(Object* target);
// Kept across single scene loads (applies to the object's root).
void DontDestroyOnLoad(GameObject* target);

// First active component of the type in the loaded scenes.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);

namespace engine_detail {
void ForEachLiveObject(bool includeInactive, const std::function<bool(GameObject*)>& visit);
void RegisterComponentType(const char* name, std::unique_ptr<Component> (*factory)());
}  // namespace engine_detail

// ---- templates -------------------------------------------------------------

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    InitBehaviourCallbacks(c.get());
    static const bool registered = [] {
        if constexpr (std::is_default_constructible_v<T>)
            engine_detail::RegisterComponentType(T::StaticTypeName,
                                                 [] { return std::unique_ptr<Component>(new T()); });
        return true;
    }();
    (void)registered;
    return static_cast<T*>(AttachComponent(std::move(c)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !dormant_) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (Transform* child : transform_->children())
        if (auto* c = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !dormant_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children())
        child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    engine_detail::ForEachLiveObject(includeInactive, [&](GameObject* go) {
        found = go->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
    engine_detail::ForEachLiveObject(includeInactive, [&](GameObject* go) {
        go->GetComponents<T>(out);
        return true;
    });
}
