#pragma once
// Far from every camera a pedestrian is a few pixels tall: it shows one baked figure instead of
// its jointed humanoid, stops posing, and its navigation agent steps every few frames. Within
// nearDistance it is the full humanoid again; the gap up to farDistance keeps one walking
// to and fro across the line from flickering between the two. Its bodies and triggers stay as
// they are, so a car or a bullet meets a far pedestrian like a near one.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class MeshRenderer;
class NavMeshAgent;
class Renderer;

class PedestrianStandIn : public Behaviour {
    TT_COMPONENT(PedestrianStandIn)
    void ListFields(FieldTable& t) override;

    std::vector<Ref<Renderer>> humanoid;  // hidden while far
    Ref<MeshRenderer> standIn;            // the baked figure
    Ref<Animator> animator;
    Ref<NavMeshAgent> agent;
    float nearDistance = 35, farDistance = 40;  // metres from the nearest camera
    int farAgentEvery = 3;       // frames between the agent's steps while far
    float distantDistance = 70;  // and beyond this, distantAgentEvery
    int distantAgentEvery = 6;
    int checkEvery = 4;     // frames between looks at the distance

    bool isFar() const { return far_; }
    // Picks near or far for where the camera is now.
    void Check();

    void OnEnable() override;
    void Update() override;

private:
    void Show(bool far);
    bool far_ = false;
    int phase_ = -1;  // which frames of a checkEvery cycle it looks on
};
