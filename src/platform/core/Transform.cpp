/*
 * Stores each transform's pose relative to its parent and derives the world pose from it on
 * demand. World-space setters convert their argument into the parent's space and go through the
 * local setters, which mark the subtree dirty; the next world read runs UpdateWorld, which brings
 * the ancestors up to date first. SetParent keeps the parent pointer and the parent's child list
 * in step, and sibling order is simply the order of that list.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"
#include "platform/core/Log.h"

// No "enabled": a transform cannot be switched off.
void Transform::ListFields(FieldTable& t) {
    t.Show("position", [this] { return position(); });
    t.Show("rotation", [this] { return eulerAngles(); });
    // Writes go through the setters, because assigning the fields directly would leave the cached
    // matrices stale.
    t.Property("localPosition", localPosition_, [this](Vector3 v) { SetLocalPosition(v); });
    t.Property("localScale", localScale_, [this](Vector3 v) { SetLocalScale(v); });
}

void Transform::LocalChanged() {
    // Set even when the world pose is already dirty: MarkChanged returns early then, and the local
    // matrix would otherwise not be rebuilt.
    localDirty_ = true;
    MarkChanged();
}

// A dirty transform has dirty descendants (only UpdateWorld cleans, parents first) and has
// counted a change since its count was last read, so the walk can stop there.
void Transform::MarkChanged() {
    if (worldDirty_) return;
    ++changeCount_;
    worldDirty_ = true;
    for (Transform* c : children_) c->MarkChanged();
}

namespace {
// Both matrices are a transform's (bottom row 0 0 0 1), so the terms that row makes zero are
// left out; the rest are summed in the order of Matrix4x4's product, for the same result.
Matrix4x4 AffineProduct(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        // Matrices are stored column by column, so element (row, col) is m[col * 4 + row].
        const float* bc = &b.m[col * 4];
        for (int row = 0; row < 4; ++row)
            r.m[col * 4 + row] = 0.0f + a.m[row] * bc[0] + a.m[4 + row] * bc[1] + a.m[8 + row] * bc[2];
    }
    // b's bottom row is 1 only in its last column, so a's translation is added to that column
    // alone.
    for (int row = 0; row < 4; ++row) r.m[12 + row] += a.m[12 + row];
    return r;
}
}  // namespace

void Transform::UpdateWorld() const {
    // Most children (a car's panels, a prop's parts) never move within their parent: their
    // local matrix is built once and only the product is redone when the parent moves.
    if (localDirty_) {
        local_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        localDirty_ = false;
    }
    const Matrix4x4& local = local_;
    if (parent_) {
        // This read cleans the parent, and through it every dirty ancestor, which is why
        // worldRotation_ of the parent can be used directly below.
        const Matrix4x4& parentWorld = parent_->localToWorldMatrix();
        world_ = AffineProduct(parentWorld, local);
        worldPosition_ = parentWorld.MultiplyPoint3x4(localPosition_);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
    } else {
        world_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->localToWorldMatrix().inverse().MultiplyPoint3x4(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// Neither call reads this transform's world pose, so the second finds it already dirty and the
// pair counts as one change at most.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    LocalChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalizing on every write keeps repeated small rotations from drifting away from unit
    // length.
    localRotation_ = Quaternion::Normalize(q);
    LocalChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    LocalChanged();
}

// Multiplies the scales axis by axis up to the root and ignores rotations in between: (2, 1, 1)
// under (3, 1, 1) gives (6, 1, 1) however the child is turned.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }

Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return localToWorldMatrix().inverse().MultiplyPoint3x4(p);
}

// Undoes rotation only, so length is kept; InverseTransformVector undoes scale as well.
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return localToWorldMatrix().inverse().MultiplyVector(v);
}

void Transform::Translate(const Vector3& delta, Space space) {
    // In Self space the delta is rotated but not scaled, so the distance moved is in world units.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the transform's own axes; the world case multiplies on
    // the left to turn about the world's.
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self) SetLocalRotation(localRotation_ * q);
    else SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the pivot: 180 degrees about the y axis through the origin takes (2,
    // 0, 0) to (-2, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left as it
    // is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so making a transform its own parent is refused too.
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) {
            Debug::LogError("Cannot make '" + gameObject()->name + "' a child of its own descendant");
            return;
        }
    // The world pose has to be read while the old parent is still in place.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    ++reparents_;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        // Keep the world pose; scale is kept as far as the new parent's scale allows.
        localPosition_ = parent_ ? parent_->localToWorldMatrix().inverse().MultiplyPoint3x4(wp) : wp;
        localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * wr : wr;
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1, 1, 1);
        // Divides out the new parent's scale: world scale 6 under a parent of 3 becomes 2. An axis
        // the parent flattens to 0 gets 0 instead of a division by zero.
        localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        localDirty_ = true;
    }
    // The pose read above left this transform clean, so the mark is not cut short here and the
    // change is counted.
    MarkChanged();
    if (gameObject()) gameObject()->RefreshActivation();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// Descends one name per step. The first live child with a matching name is taken without
// backtracking, so "A/B" fails if the first "A" lacks a "B" even when a second "A" has one. An
// empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject()->name == part && !c->gameObject()->isDestroyed()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index refers to the list without this transform: moving A
    // of A, B, C to 5 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}
