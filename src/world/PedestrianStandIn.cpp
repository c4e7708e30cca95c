#include "world/PedestrianStandIn.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

void PedestrianStandIn::OnEnable() {
    if (phase_ < 0) {
        static int pedestrians = 0;
        phase_ = pedestrians++;
        // Bound now, on the first outing, rather than on the first frame it comes near.
        if (animator) animator->Evaluate(0);
    }
    // Brought out far away: the figure from the first frame, never a humanoid for a moment.
    far_ = false;
    Show(false);
    Check();
}

void PedestrianStandIn::Update() {
    if (checkEvery <= 1 || (Time::frameCount + phase_) % checkEvery == 0) Check();
}

void PedestrianStandIn::Check() {
    // The nearest view of the street decides (a cutscene camera may be nearer than the main one);
    // the top-down map sees everyone from the same height.
    const Vector3 here = transform()->position();
    float d2 = Mathf::Infinity;
    for (const Camera* eye : Camera::allCameras())
        if (!eye->orthographic) d2 = std::min(d2, (here - eye->transform()->position()).sqrMagnitude());
    if (!standIn || d2 == Mathf::Infinity) {
        if (far_) Show(false);
        return;
    }
    if (far_ && d2 < nearDistance * nearDistance) Show(false);
    else if (!far_ && d2 > farDistance * farDistance) Show(true);
    if (far_ && agent) agent->updateEvery = d2 > distantDistance * distantDistance ? distantAgentEvery : farAgentEvery;
}

void PedestrianStandIn::Show(bool far) {
    far_ = far;
    for (auto& part : humanoid)
        if (part) part->SetEnabled(!far);
    if (standIn) standIn->SetEnabled(far);
    // Not posed while far; the walk cycle carries on from where it stopped.
    if (animator) animator->SetEnabled(!far);
    if (agent) agent->updateEvery = far ? farAgentEvery : 1;
}

void PedestrianStandIn::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Show("far", far_);
    t.Copied(humanoid);
    t.Copied(standIn);
    t.Copied(animator);
    t.Copied(agent);
    t.Copied(nearDistance);
    t.Copied(farDistance);
    t.Copied(farAgentEvery);
    t.Copied(distantDistance);
    t.Copied(distantAgentEvery);
    t.Copied(checkEvery);
}
