#pragma once
// Weak handles: the only way one object holds another. A handle to a destroyed
// object reads as empty, so "the manager exists" is simply `if (Instance)`.
#include <memory>
#include <type_traits>

class Object;

// Shared between an object and every handle to it; cleared when the object dies.
struct ObjectLife {
    Object* object = nullptr;
};

namespace ref_detail {
// While an object tree is being copied, copied handles are collected here so the
// copier can re-point the ones that refer into the copied tree.
struct CopyRecorder {
    // ptrSlot holds the handle's raw pointer, lifeSlot its life record.
    virtual void Record(void** ptrSlot, std::shared_ptr<ObjectLife>* lifeSlot) = 0;
    virtual ~CopyRecorder() = default;
};
CopyRecorder*& ActiveCopyRecorder();
}  // namespace ref_detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object);  // defined in Object.h, where Object is complete
    Ref(const Ref& other) : life_(other.life_), ptr_(other.ptr_) { RecordCopy(); }
    Ref& operator=(const Ref& other) {
        life_ = other.life_;
        ptr_ = other.ptr_;
        RecordCopy();
        return *this;
    }
    // Moves are not recorded: a tree copy only runs copy constructors.
    Ref(Ref&&) noexcept = default;
    Ref& operator=(Ref&&) noexcept = default;
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.Life()), ptr_(other.Raw()) {}

    T* Get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    // For the copier and for converting handles; not for game code.
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    T* Raw() const { return ptr_; }
    void Repoint(const std::shared_ptr<ObjectLife>& life, T* ptr) {
        life_ = life;
        ptr_ = ptr;
    }

private:
    void RecordCopy() {
        if (auto* rec = ref_detail::ActiveCopyRecorder(); rec && life_)
            rec->Record(reinterpret_cast<void**>(&ptr_), &life_);
    }
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};
