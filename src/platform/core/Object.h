#pragma once
// The base of everything that lives in a scene: a name, an id and the life
// record its handles watch.
#include <memory>
#include <string>

#include "platform/core/Ref.h"

class Object {
public:
    Object();
    // A copy is a new object: new id, new life, same name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    int GetInstanceID() const { return id_; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

protected:
    // Called when the object is torn down, before C++ destruction: handles read empty from here on.
    void EndLife() { life_->object = nullptr; }

private:
    std::shared_ptr<ObjectLife> life_;
    int id_;
};

template <class T>
Ref<T>::Ref(T* object) : life_(object ? object->Life() : nullptr), ptr_(object) {}
