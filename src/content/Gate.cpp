/*
 * Builds a gate out of box primitives and wires it for physics and animation. BuildGate makes two
 * fixed posts and a leaf under one root, then hangs a trigger, an animator and GateOpenClose on
 * that root. GateController supplies the animator's two states, which hold the leaf either in
 * place or shifted sideways. The child's name "Leaf" and the two bool parameters tie these parts
 * together, so a rename has to be made everywhere.
 */
#include "content/Gate.h"

#include "content/City.h"
#include "content/Palette.h"
#include "gameplay/GateOpenClose.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace {
std::shared_ptr<AnimatorController> GateController(float slide) {
    auto c = std::make_shared<AnimatorController>("Gate");
    c->AddBool("GateOpen");
    // Starts true to agree with the default state, Closed.
    c->AddBool("GateClose", true);
    int leaf = c->BindPath("Leaf");
    auto clip = [leaf](const char* name, float x) {
        // The clip ignores its time argument and holds one fixed offset, so the visible slide
        // comes from the 1.2 blend between the two states.
        return std::make_shared<ProceduralClip>(name, 1.0f, true, [leaf, x](AnimationPose& pose, float) {
            pose.OffsetFromBind(leaf, Vector3(x, 0, 0));
        });
    };
    auto& layer = c->layer(0);
    layer.AddState("Closed", clip("Closed", 0)).AddTransition("Open", 1.2f).If("GateOpen");
    layer.AddState("Open", clip("Open", slide)).AddTransition("Closed", 1.2f).If("GateClose");
    layer.SetDefaultState("Closed");
    return c;
}
}  // namespace

GameObject* BuildGate(const CityPoint& at, float width) {
    auto* gate = GameObject::Create("Gate");
    gate->transform()->SetPositionAndRotation(at.position, at.rotation);
    auto steel = Material::Create(palette::Concrete);
    auto stripes = Material::Create(palette::Sun, ProceduralTexture::Stripes);
    for (float side : {-1.0f, 1.0f}) {
        auto* post = CreatePrimitive(PrimitiveType::Box, "Post", steel, gate->transform());
        // For a width of 6 the posts stand at -3.3 and 3.3; being 0.5 thick, they leave 0.05 free
        // at each end of the leaf.
        post->transform()->SetLocalPosition(Vector3(side * (width * 0.5f + 0.3f), 1.5f, 0));
        post->transform()->SetLocalScale(Vector3(0.5f, 3, 0.5f));
        post->AddComponent<BoxCollider>();
    }
    auto* leaf = CreatePrimitive(PrimitiveType::Box, "Leaf", stripes, gate->transform());
    leaf->transform()->SetLocalPosition(Vector3(0, 1.2f, 0));
    leaf->transform()->SetLocalScale(Vector3(width, 2.4f, 0.2f));
    leaf->AddComponent<BoxCollider>();
    // The leaf is moved by the animator: a kinematic body carries its collider along.
    leaf->AddComponent<Rigidbody>()->isKinematic = true;

    auto* trigger = gate->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->center = Vector3(0, 1.5f, 0);
    trigger->size = Vector3(width + 4, 3, 16);
    gate->AddComponent<Rigidbody>()->isKinematic = true;
    // The extra 0.6 takes the leaf past the post: at width 6 it moves 6.6 and spans 3.6 to 9.6,
    // clear of the post's outer face at 3.55.
    gate->AddComponent<Animator>()->SetController(GateController(width + 0.6f));
    gate->AddComponent<GateOpenClose>();
    return gate;
}
