#pragma once
// Throws the rider off in a hard hit: the running bike is swapped for two physics copies, a
// dummy bike and a rider ragdoll posed like the rider, both carrying on with the bike's
// velocity, and the chase camera follows the ragdoll's hips. Restoring brings the real bike
// back where it was hidden, at rest and upright in roll.
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"

class Animator;
class CapsuleCollider;
class Rigidbody;

namespace Torvane {

class CameraController;
class TorvaneBikeController;

class RagdollActivator : public Behaviour {
    TT_COMPONENT(RagdollActivator)
    void ListFields(FieldTable& t) override;
    RagdollActivator() = default;

    Ref<TorvaneBikeController> bikeController;
    Ref<CameraController> cameraController;
    Ref<GameObject> dummyBikePrefab;
    Ref<GameObject> characterRagdollPrefab;
    Ref<Animator> characterAnimator;
    float impactThreshold = 10;
    bool IgnoreBottomCollision = true;
    EventList<> onRagdollActivated, onBikeReEnabled;

    Ref<Rigidbody> bikeRigidbody;
    bool isRagdollActivated = false;
    Ref<GameObject> bikeRagdollInstance;
    Ref<Transform> hipTransform;
    Ref<CapsuleCollider> bikeCollider;
    GameObject* characterRagdollInstance() const { return characterRagdollInstance_.Get(); }
    // Every rig of the chase camera follows the ragdoll's hips.
    bool CameraFollowsRagdoll() const;

    void ForceActivateRagdoll();
    void ReEnableBike();
    void ResetBike() { ReEnableBike(); }
    void setCameraTargetToRagdoll();
    void resetCameratoBike();

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void ActivateRagdoll();
    void PoseRagdoll(GameObject& ragdoll) const;
    Ref<GameObject> characterRagdollInstance_;
};

}  // namespace Torvane
