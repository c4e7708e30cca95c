/*
 * Creates, wakes, copies and destroys objects and their components. RefreshActivation works out
 * whether an object should be live and hands a change to ApplyActivation, which visits the
 * components and then the children. Waking a component runs Awake once, then OnEnable, and queues
 * a behaviour for the Start that RunPendingStarts calls later. Instantiate builds the whole copy
 * asleep and re-points its inner handles before anything wakes. Destruction disables the tree,
 * sends OnDestroy, unlinks it and ends its handles, leaving the objects in the owning list until
 * compaction.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/core/ComponentTypes.h"
#include "platform/core/EngineImpl.h"
#include "platform/core/Log.h"

namespace {
// One counter serves all objects, so no stamp is handed out twice and a remembered stamp stops
// matching once the component list changes.
uint64_t NextComponentsStamp() {
    static uint64_t last = 0;
    return ++last;
}
}  // namespace

// ---- objects ------------------------------------------------------------------

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto& s = EngineState();
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->name = std::move(name);
    raw->scene_ = s.activeScene.get();
    raw->dormant_ = s.deferDepth > 0;
    // This must come first: SetParent below needs the transform, and AttachComponent passes it on
    // to later components.
    raw->transform_ = raw->AddComponent<Transform>();
    if (parent) {
        // A child of a template is part of the template. This and the parent link are set before
        // Register, because the first RefreshActivation reads both.
        raw->isTemplate_ = parent->gameObject()->isTemplate_;
        raw->scene_ = parent->gameObject()->scene_;
        raw->transform_->SetParent(parent, false);
    }
    s.Register(std::move(go));
    return raw;
}

// The template flag holds RefreshActivation's answer at false, so nothing on the object wakes
// whatever its active flag says. Instantiate's copies take the flag only from their new parent,
// which lets them wake.
GameObject* GameObject::CreateTemplate(std::string name) {
    auto& s = EngineState();
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->name = std::move(name);
    raw->scene_ = s.activeScene.get();
    raw->isTemplate_ = true;
    raw->transform_ = raw->AddComponent<Transform>();
    s.Register(std::move(go));
    return raw;
}

GameObject::~GameObject() { EndLife(); }

void Engine::Impl::Register(std::unique_ptr<GameObject> go) {
    GameObject* raw = go.get();
    objects.push_back(std::move(go));
    if (raw->dormant_) {
        deferred.push_back(raw);
    } else {
        raw->RefreshActivation();
    }
}

void Engine::Impl::EndDeferred() {
    if (--deferDepth > 0) return;
    // Moved out first, because callbacks below may create or instantiate more objects, and a
    // nested deferral then fills and drains `deferred` without disturbing this batch.
    auto batch = std::move(deferred);
    deferred.clear();
    // All flags are cleared before the first refresh: waking a parent descends into its children,
    // which would otherwise still count as dormant and be passed over.
    for (auto* go : batch) go->dormant_ = false;
    // Creation order puts parents first, so each refresh wakes a whole subtree.
    for (auto* go : batch)
        if (!go->destroyed_) go->RefreshActivation();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActivation();
}

// An object without a parent counts as having an active one. When the answer has not changed
// nothing is called, which also stops the walk from going further down that branch.
void GameObject::RefreshActivation() {
    Transform* p = transform_ ? transform_->parent() : nullptr;
    bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
    bool want = activeSelf_ && parentActive && !isTemplate_ && !dormant_ && !destroyed_;
    if (want != activeInHierarchy_) ApplyActivation(want);
}

void GameObject::ApplyActivation(bool active) {
    auto& s = EngineState();
    activeInHierarchy_ = active;
    // Routines end before any OnDisable runs, and switching the object on again does not bring
    // them back.
    if (!active) s.StopRoutinesOf(this);
    // Parents first, then children; components added by a callback are visited too.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The nested call has already put the components and children into the newer state; going
        // on would apply the old one over it.
        if (activeInHierarchy_ != active) return;  // a callback flipped us back
        Component* c = components_[i].get();
        if (active) s.ActivateComponent(c);
        else s.DeactivateComponent(c);
    }
    // The children as they were, on one list shared by every level of the walk (no copy per
    // object, so pooled crowds switch on and off without allocating).
    static std::vector<Transform*> pending;
    // Each level reads only its range from first to last and trims back to first. Access is by
    // index because a nested level may grow the vector and move its storage. With 3 children here
    // the range is 0 to 3; two grandchildren below the first child take 3 and 4 until that call
    // shrinks the list to 3 again.
    const size_t first = pending.size();
    const auto& children = transform_->children();
    pending.insert(pending.end(), children.begin(), children.end());
    const size_t last = pending.size();
    for (size_t i = first; i < last; ++i) pending[i]->gameObject()->RefreshActivation();
    pending.resize(first);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    auto& s = EngineState();
    Component* raw = c.get();
    raw->gameObject_ = this;
    // The first component of every object is its transform.
    raw->transform_ = transform_ ? transform_ : dynamic_cast<Transform*>(raw);
    components_.push_back(std::move(c));
    componentsStamp_ = NextComponentsStamp();
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        // Listing happens once, at attach, whatever enabled_ says, so switching a behaviour off
        // and on does not change its place in the call order.
        if (b->callbacks_ & kCallsFixedUpdate) s.fixedList.push_back(b);
        if (b->callbacks_ & kCallsUpdate) s.updateList.push_back(b);
        if (b->callbacks_ & kCallsLateUpdate) s.lateList.push_back(b);
        if (b->callbacks_ & kCallsContacts) ++contactReceivers_;
    }
    // On a live object Awake, and OnEnable if enabled, run before this returns; otherwise they
    // wait until the object is activated.
    if (activeInHierarchy_) s.ActivateComponent(raw);
    return raw;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroying_ && typeName == c->TypeName()) return c.get();
    return nullptr;
}

// The first match ends the walk, as the callback returns false once `found` is set; null when
// nothing matches.
GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    engine_detail::ForEachLiveObject(false, [&](GameObject* go) {
        if (go->name == name) found = go;
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    engine_detail::ForEachLiveObject(false, [&](GameObject* go) {
        if (go->tag == tag) found = go;
        return found == nullptr;
    });
    return found;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    engine_detail::ForEachLiveObject(false, [&](GameObject* go) {
        if (go->tag == tag) out.push_back(go);
        return true;
    });
}

// ---- components ----------------------------------------------------------------

Component::~Component() { EndLife(); }

const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }


void Component::SetEnabled(bool value) {
    if (!CanBeDisabled() || enabled_ == value) return;
    enabled_ = value;
    // On an inactive object only the flag changes; ActivateComponent reads it when the object
    // wakes.
    if (!gameObject_ || !gameObject_->activeInHierarchy_) return;
    auto& s = EngineState();
    if (value) s.ActivateComponent(this);
    else s.DeactivateComponent(this);
}

void Engine::Impl::ActivateComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (c->destroying_) return;
    if (!c->awoken_) {
        // Awake runs even on a disabled component. The flag goes up before the call so that
        // re-entry from inside Awake cannot run it twice.
        c->awoken_ = true;
        c->Awake();
    }
    // Tested after Awake, which may have disabled the component, switched the object off or begun
    // its destruction. running_ keeps OnEnable and OnDisable in pairs.
    if (c->enabled_ && go->activeInHierarchy_ && !c->running_ && !c->destroying_) {
        c->running_ = true;
        c->OnEnable();
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->started_ && !b->queuedForStart_) {
            // Without this flag, a disable and re-enable before the queue runs would add a second
            // entry.
            b->queuedForStart_ = true;
            startQueue.push_back(b);
        }
    }
}

void Engine::Impl::DeactivateComponent(Component* c) {
    if (!c->running_) return;
    c->running_ = false;
    c->OnDisable();
}

void Engine::Impl::RunPendingStarts() {
    // The size is read on every pass, so behaviours queued by a Start are started in this same
    // call. Indexing survives the growth of the vector. Null entries are behaviours destroyed
    // while they waited.
    for (size_t i = 0; i < startQueue.size(); ++i) {
        Behaviour* b = startQueue[i];
        if (!b) continue;
        startQueue[i] = nullptr;
        b->queuedForStart_ = false;
        // Disabled again before its turn: it is queued anew when next enabled.
        if (b->running_ && !b->started_) {
            // Set before Start, so a behaviour that turns itself off and on inside it is not
            // queued again.
            b->started_ = true;
            b->Start();
        }
    }
    startQueue.clear();
}

// Blanking keeps the positions of a loop such as RunPendingStarts valid when one of its callbacks
// leads here.
void Engine::Impl::Unlist(Behaviour* b) {
    for (auto* list : {&fixedList, &updateList, &lateList, &startQueue})
        for (auto& entry : *list)
            if (entry == b) entry = nullptr;
    listsNeedCompaction = true;
    StopRoutinesOf(b);
    for (auto& inv : invocations)
        if (inv.owner == b) inv.cancelled = true;
}

void Engine::Impl::DestroyComponentNow(Component* c) {
    if (c->destroying_) return;
    if (dynamic_cast<Transform*>(c)) {
        Debug::LogError("Destroying the transform component is not allowed; destroy the object instead");
        return;
    }
    GameObject* go = c->gameObject_;
    // OnDisable comes first, then destroying_ blocks any reactivation. A component that never
    // awoke gets no OnDestroy.
    DeactivateComponent(c);
    c->destroying_ = true;
    if (c->awoken_) c->OnDestroy();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        Unlist(b);
        if (b->callbacks_ & kCallsContacts) --go->contactReceivers_;
    }
    auto& comps = go->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    // This frees the component, so `c` must not be used afterwards; the unlisting and the contact
    // count had to come before it.
    if (it != comps.end()) comps.erase(it);
    go->componentsStamp_ = NextComponentsStamp();
}

void Engine::Impl::DestroyNow(GameObject* root) {
    if (root->destroyed_) return;
    std::vector<GameObject*> tree;
    std::vector<Transform*> stack{root->transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject()->destroyed_) continue;
        tree.push_back(t->gameObject());
        // Pushed in reverse so they pop in sibling order: children A and B come out as A, A's
        // subtree, then B.
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    // Disable first, parents before children, then OnDestroy; handles read empty afterwards.
    for (auto* go : tree) {
        // Set before the callbacks, so an OnDisable can neither wake this object again nor start a
        // second destruction of it. Switching a parent off also takes its children down, and the
        // test below then skips them.
        go->destroyed_ = true;
        if (go->activeInHierarchy_) go->ApplyActivation(false);
    }
    for (auto* go : tree) {
        // Stopped here as well because inactive objects skipped ApplyActivation above, and an
        // OnDisable may have started new routines.
        StopRoutinesOf(go);
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            c->destroying_ = true;
            if (c->awoken_) c->OnDestroy();
            if (auto* b = dynamic_cast<Behaviour*>(c)) Unlist(b);
        }
    }
    // Only the link to the surviving parent is cut; the links inside the tree join objects that
    // are all going.
    if (Transform* p = root->transform_->parent()) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), root->transform_), siblings.end());
        root->transform_->parent_ = nullptr;
    }
    // A separate pass, so no OnDestroy in the tree runs after this loop has begun to empty
    // handles.
    for (auto* go : tree) {
        for (auto& c : go->components_) c->EndLife();
        go->EndLife();
    }
    objectsNeedCompaction = true;
}

// ---- copies ---------------------------------------------------------------------

namespace {
// Copying collects a map from originals to copies and the places of the handles written by Clone.
// Repoint has to wait for the whole tree, since a handle may name an object copied later than its
// holder.
struct TreeCopy : ref_detail::CopyRecorder {
    struct Slot {
        void** ptr;
        std::shared_ptr<ObjectLife>* life;
    };
    std::vector<Slot> slots;
    std::unordered_map<const Object*, Object*> remap;

    void Record(void** ptrSlot, std::shared_ptr<ObjectLife>* lifeSlot) override {
        slots.push_back({ptrSlot, lifeSlot});
    }

    GameObject* Copy(const GameObject* src, Transform* parent) {
        GameObject* dst = GameObject::Create(src->name, parent);
        dst->tag = src->tag;
        dst->layer = src->layer;
        if (!src->activeSelf()) dst->SetActive(false);
        remap[src] = dst;
        remap[src->transform()] = dst->transform();
        dst->transform()->SetLocalPosition(src->transform()->localPosition());
        dst->transform()->SetLocalRotation(src->transform()->localRotation());
        dst->transform()->SetLocalScale(src->transform()->localScale());
        for (auto& c : src->components()) {
            // GameObject::Create has already given the copy a transform, and its local values were
            // set above.
            if (dynamic_cast<const Transform*>(c.get())) continue;
            // Recording is on only around Clone, so handles copied by other work are not
            // collected.
            ref_detail::ActiveCopyRecorder() = this;
            auto copy = c->Clone();
            ref_detail::ActiveCopyRecorder() = nullptr;
            remap[c.get()] = copy.get();
            AttachCopy(dst, std::move(copy));
        }
        for (Transform* child : src->transform()->children()) Copy(child->gameObject(), dst->transform());
        return dst;
    }

    void AttachCopy(GameObject* dst, std::unique_ptr<Component> c);

    // Handles into the copied tree now point at the copies.
    void Repoint() {
        for (auto& slot : slots) {
            Object* old = (*slot.life) ? (*slot.life)->object : nullptr;
            if (!old) continue;
            auto it = remap.find(old);
            // The target lies outside the copied tree, so the copy goes on sharing it with the
            // original.
            if (it == remap.end()) continue;
            // The stored pointer may sit at an offset from the Object base, so that offset is
            // carried over. With the old object at 1000 and the pointer at 1016, delta is 16, and
            // a copy at 5000 gives 5016. This relies on both having the same concrete type.
            auto delta = static_cast<char*>(*slot.ptr) - reinterpret_cast<char*>(old);
            *slot.ptr = reinterpret_cast<char*>(it->second) + delta;
            *slot.life = it->second->Life();
        }
    }
};
}  // namespace

// Friend access lives in GameObject; this forwards to it.
struct CopyAccess {
    static Component* Attach(GameObject* go, std::unique_ptr<Component> c) { return go->AttachComponent(std::move(c)); }
};

void TreeCopy::AttachCopy(GameObject* dst, std::unique_ptr<Component> c) { CopyAccess::Attach(dst, std::move(c)); }

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original || original->isDestroyed()) {
        Debug::LogError("The object you want to instantiate is null.");
        return nullptr;
    }
    auto& s = EngineState();
    s.BeginDeferred();
    TreeCopy copy;
    GameObject* root = copy.Copy(original, parent);
    copy.Repoint();
    root->name = original->name + "(Clone)";
    // Copy kept the local values, which suits a given parent. Without one the world pose is used:
    // an original at local x 1 under an unrotated, unscaled parent at x 10 yields a root at x 11.
    // Scale stays local.
    if (!parent) {
        root->transform()->SetPosition(original->transform()->position());
        root->transform()->SetRotation(original->transform()->rotation());
    }
    s.EndDeferred();
    return root;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    auto& s = EngineState();
    // From depth 0 the count goes 1, 2 inside the inner Instantiate, and back to 1, so its
    // EndDeferred wakes nothing. The one below does, and it also balances the count when the inner
    // call returned null.
    s.BeginDeferred();  // place it before anything wakes
    GameObject* root = Instantiate(original, parent);
    if (root) root->transform()->SetPositionAndRotation(position, rotation);
    s.EndDeferred();
    return root;
}

// ---- type registry ---------------------------------------------------------------

namespace {
std::map<std::string, std::unique_ptr<Component> (*)(), std::less<>>& TypeFactories() {
    // A function-local static is built on first use, so registrations made during static
    // initialisation in other source files find it ready.
    static std::map<std::string, std::unique_ptr<Component> (*)(), std::less<>> f;
    return f;
}
}  // namespace

namespace engine_detail {
void RegisterComponentType(const char* name, std::unique_ptr<Component> (*factory)()) {
    // Registering a name again replaces the earlier factory.
    TypeFactories()[name] = factory;
}
}  // namespace engine_detail

bool ComponentTypes::IsKnown(std::string_view name) { return TypeFactories().count(name) > 0; }

std::vector<std::string> ComponentTypes::Names() {
    std::vector<std::string> names;
    for (auto& [name, factory] : TypeFactories()) names.push_back(name);
    return names;
}

// Null for an unknown name or a null object. Otherwise the component takes the usual attach path,
// so on a live object it may already have awoken when this returns.
Component* ComponentTypes::Add(GameObject* go, std::string_view name) {
    auto it = TypeFactories().find(name);
    if (it == TypeFactories().end() || !go) return nullptr;
    return CopyAccess::Attach(go, it->second());
}
