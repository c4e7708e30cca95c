/*
 * Judges collisions on the bike and, for a hard enough one, replaces the bike with a dummy bike
 * and a posed ragdoll. ActivateRagdoll spawns and poses the copies, hands them the bike's motion,
 * hides the bike and fires onRagdollActivated; ReEnableBike undoes this in reverse and fires
 * onBikeReEnabled. The camera moves through listeners that Start adds to those two events, so it
 * switches only after the swap is complete. isRagdollActivated guards both directions: a second
 * crash or a second restore does nothing.
 */
#include "bike/RagdollActivator.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "bike/TorvaneBikeController.h"
#include "cameras/CameraController.h"
#include "platform/anim/Animator.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace Torvane {

void RagdollActivator::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("isRagdollActivated", isRagdollActivated);
    t("impactThreshold", impactThreshold);
    t.Show("hasRagdoll", [this] { return static_cast<bool>(characterRagdollInstance_); });
    t.Show("cameraFollowsRagdoll", [this] { return CameraFollowsRagdoll(); });
    t.Copied(bikeController);
    t.Copied(cameraController);
    t.Copied(dummyBikePrefab);
    t.Copied(characterRagdollPrefab);
    t.Copied(characterAnimator);
    t.Copied(IgnoreBottomCollision);
}

// False when there is no camera, no hips or an empty rig list; otherwise one missing rig, or one
// following something else, is enough to fail.
bool RagdollActivator::CameraFollowsRagdoll() const {
    const CameraController* camera = cameraController.Get();
    if (!camera || !hipTransform || camera->cameras.empty()) return false;
    for (const auto& rig : camera->cameras)
        if (!rig || rig->follow.Get() != hipTransform.Get()) return false;
    return true;
}

void RagdollActivator::Start() {
    bikeRigidbody = Ref<Rigidbody>(GetComponent<Rigidbody>());
    if (bikeController) bikeCollider = bikeController->bikeReferences.collider;
    // The listeners hold a Ref rather than a bare this and test it first, so an event fired after
    // the component has gone does nothing.
    Ref<RagdollActivator> self(this);
    onRagdollActivated.AddListener([self] {
        if (self) self->setCameraTargetToRagdoll();
    });
    onBikeReEnabled.AddListener([self] {
        if (self) self->resetCameratoBike();
    });
}

void RagdollActivator::OnCollisionEnter(const Collision& collision) {
    if (isRagdollActivated || !bikeRigidbody || !bikeController) return;
    if (IgnoreBottomCollision) {
        Transform* lean = bikeController->bikeReferences.LeanTransform.Get();
        if (!lean || !bikeCollider || collision.contacts.empty()) return;
        // Both heights are taken in the leaning part's own space, so "below" means towards the
        // wheels even when the bike is tipped over. Only the first contact point is judged.
        const float contactY = lean->InverseTransformPoint(collision.contacts.front().point).y;
        const float centreY = lean->InverseTransformPoint(bikeCollider->bounds().center).y;
        // Wheels and the underside meeting the ground never throw the rider.
        if (!(contactY > centreY)) return;
    }
    const float mass = bikeRigidbody->mass;
    // Impulse over mass is the change of speed in m/s, so the threshold means the same for light
    // and heavy bikes. An impulse of 2400 on a mass of 200 gives 12, which passes the default 10
    // and logs as 43 km/h. A mass of zero counts as no hit.
    const float hit = mass > 0 ? collision.impulse.magnitude() / mass : 0.0f;
    if (!(hit > impactThreshold)) return;
    Debug::Log("Rider thrown off by a hit of " + std::to_string(static_cast<int>(hit * 3.6f)) + " km/h");
    ActivateRagdoll();
}

void RagdollActivator::ForceActivateRagdoll() {
    if (!isRagdollActivated) ActivateRagdoll();
}

void RagdollActivator::ActivateRagdoll() {
    if (!bikeController || !bikeController->bikeReferences.LeanTransform) return;
    // Checked before any state changes, so a missing template leaves the bike running and the flag
    // unset.
    if (!dummyBikePrefab || !characterRagdollPrefab) {
        Debug::LogWarning("RagdollActivator on '" + gameObject()->name +
                          "': no dummy bike or rider ragdoll template; the rider stays on");
        return;
    }
    isRagdollActivated = true;
    Transform* lean = bikeController->bikeReferences.LeanTransform.Get();
    const Vector3 at = lean->position();
    const Quaternion facing = lean->rotation();
    GameObject* dummy = Instantiate(dummyBikePrefab.Get(), at, facing);
    GameObject* ragdoll = Instantiate(characterRagdollPrefab.Get(), at, facing);
    bikeRagdollInstance = Ref<GameObject>(dummy);
    characterRagdollInstance_ = Ref<GameObject>(ragdoll);
    PoseRagdoll(*ragdoll);

    // Read while the bike is still active; every body of both copies then gets this same motion,
    // so the wreck carries on instead of starting from rest.
    const Vector3 v = bikeRigidbody ? bikeRigidbody->velocity() : Vector3::zero();
    const Vector3 w = bikeRigidbody ? bikeRigidbody->angularVelocity() : Vector3::zero();
    std::vector<Rigidbody*> bodies;
    dummy->GetComponentsInChildren<Rigidbody>(bodies);
    ragdoll->GetComponentsInChildren<Rigidbody>(bodies);
    for (Rigidbody* rb : bodies) {
        rb->SetVelocity(v);
        rb->SetAngularVelocity(w);
    }
    // Hidden only after its pose and velocity have been copied. The event comes last because
    // setCameraTargetToRagdoll needs the ragdoll instance to be stored already.
    gameObject()->SetActive(false);
    onRagdollActivated.Invoke();
}

// Copies world rotations bone by bone; a bone missing from either skeleton is skipped and keeps
// the template's pose. Without both animators the ragdoll stays as it was spawned.
void RagdollActivator::PoseRagdoll(GameObject& ragdoll) const {
    const Animator* live = characterAnimator.Get();
    const Animator* copy = ragdoll.GetComponent<Animator>();
    if (!live || !copy) return;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        Transform* from = live->GetBoneTransform(BoneAt(i));
        Transform* to = copy->GetBoneTransform(BoneAt(i));
        if (from && to) to->SetRotation(from->rotation());
    }
    // Where the rider sat, not where a standing body's hips would be.
    Transform* liveHips = live->GetBoneTransform(HumanBodyBones::Hips);
    Transform* hips = copy->GetBoneTransform(HumanBodyBones::Hips);
    if (liveHips && hips) hips->SetPosition(liveHips->position());
}

void RagdollActivator::ReEnableBike() {
    if (!isRagdollActivated) return;
    if (bikeRagdollInstance) Destroy(bikeRagdollInstance.Get());
    if (characterRagdollInstance_) Destroy(characterRagdollInstance_.Get());
    bikeRagdollInstance = {};
    characterRagdollInstance_ = {};
    hipTransform = {};
    gameObject()->SetActive(true);
    if (TorvaneBikeController* bike = bikeController.Get()) {
        bike->canAccelerate = true;
        if (bike->bikeAudio.engineSound) bike->bikeAudio.engineSound->pitch = bike->bikeAudio.minPitch;
        if (bike->bikeReferences.LeanTransform) bike->bikeReferences.LeanTransform->SetLocalRotation(Quaternion::identity());
    }
    // Cleared after reactivation, so the bike does not resume with the speed it had at the crash.
    if (bikeRigidbody) {
        bikeRigidbody->SetVelocity(Vector3::zero());
        bikeRigidbody->SetAngularVelocity(Vector3::zero());
    }
    // Reset before the event, so listeners already see the bike as being ridden.
    isRagdollActivated = false;
    onBikeReEnabled.Invoke();
}

void RagdollActivator::setCameraTargetToRagdoll() {
    const Animator* ragdoll = characterRagdollInstance_ ? characterRagdollInstance_->GetComponent<Animator>() : nullptr;
    hipTransform = Ref<Transform>(ragdoll ? ragdoll->GetBoneTransform(HumanBodyBones::Hips) : nullptr);
    if (cameraController && hipTransform) cameraController->SetCameratarget(hipTransform.Get(), hipTransform.Get());
}

void RagdollActivator::resetCameratoBike() {
    if (cameraController) cameraController->resetCameratarget();
}

}  // namespace Torvane
