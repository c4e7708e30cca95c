/*
 * Fires rockets at a limited rate: Fire checks OnActive and ready, notes the time, then builds a
 * capsule with a Rocket component and fills in its settings, velocity, shooter and launcher. From
 * there the rocket flies by itself and reports back through onExplode.
 */
#include "platform/vehicles/RocketLauncher.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicles/Rocket.h"

void RocketLauncher::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(OnActive);
    t.Copied(muzzle);
    t.Copied(shooter);
    t.Copied(fireSound);
    t.Copied(reloadSeconds);
    t.Copied(rocket);
}

// lastShot_ starts far in the past, so the first shot needs no wait.
bool RocketLauncher::ready() const { return Time::time - lastShot_ >= reloadSeconds; }

bool RocketLauncher::Fire() {
    if (!OnActive || !ready()) return false;
    lastShot_ = Time::time;
    Transform* from = muzzle ? muzzle.Get() : transform();
    static const std::shared_ptr<Material> glow = [] {
        auto m = Material::Create(Color(0.35f, 0.33f, 0.3f));
        m->emission = Color(1.0f, 0.55f, 0.15f);
        return m;
    }();
    GameObject* go = CreatePrimitive(PrimitiveType::Capsule, "Rocket", glow);
    // The 90 degree turn lays the capsule's long axis along the muzzle's forward; velocity is
    // taken from the muzzle, so the turn does not affect it.
    go->transform()->SetPositionAndRotation(from->position(), from->rotation() * Quaternion::Euler(90, 0, 0));
    go->transform()->SetLocalScale(Vector3(0.18f, 0.35f, 0.18f));
    auto* r = go->AddComponent<Rocket>();
    r->settings = rocket;
    r->velocity = from->forward() * rocket.speed;
    r->shooter = shooter ? shooter : Ref<GameObject>(transform()->root()->gameObject());
    r->launcher = Ref<RocketLauncher>(this);
    if (fireSound) fireSound->Play();
    return true;
}
