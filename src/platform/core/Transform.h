#pragma once
// Position, rotation and scale in a hierarchy. World values are cached and
// recomputed lazily; a change marks the subtree changed so bodies and renderers can
// follow it. Marking stops at a transform already marked and not yet read: everything
// under it is marked too, so a frame's many writes to one object walk its tree once.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

enum class Space { World, Self };

class Transform final : public Component {
    TT_COMPONENT(Transform)
    Transform() = default;
    void ListFields(FieldTable& t) override;

    Vector3 position() const {
        if (worldDirty_) UpdateWorld();
        return worldPosition_;
    }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const {
        if (worldDirty_) UpdateWorld();
        return worldRotation_;
    }
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 lossyScale() const;

    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    const Matrix4x4& localToWorldMatrix() const {
        if (worldDirty_) UpdateWorld();
        return world_;
    }
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& euler, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    // Raised by every change of any transform's parent: a cache of what lies above an object
    // (the body a collider belongs to) is current while this matches what it saw.
    static uint64_t reparentCount() { return reparents_; }
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names joined by "/".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Differs from any value read before whenever this transform or an ancestor changed
    // since; physics and renderers compare it with the value they last saw. Reading it
    // brings the world pose up to date, so the next change is counted again.
    unsigned changeCount() const {
        if (worldDirty_) UpdateWorld();
        return changeCount_;
    }

protected:
    bool CanBeDisabled() const override { return false; }

private:
    friend class GameObject;
    friend class Engine;
    void MarkChanged();
    void LocalChanged();  // a local position, rotation or scale was written
    void UpdateWorld() const;

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned changeCount_ = 1;
    static inline uint64_t reparents_ = 0;

    mutable bool worldDirty_ = true;
    mutable bool localDirty_ = true;
    mutable Matrix4x4 local_;
    mutable Matrix4x4 world_;
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
};
