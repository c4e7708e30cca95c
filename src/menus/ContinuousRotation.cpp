#include "menus/ContinuousRotation.h"

#include "platform/core/FieldTable.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void ContinuousRotation::Start() { StartCoroutine(Spin()); }

Routine ContinuousRotation::Spin() {
    // A tenth of a second apart is smooth enough for a slow spin and costs far less than every frame.
    for (;;) {
        const float step = rotationSpeed * Time::deltaTime;
        transform()->Rotate(Vector3(rotateX ? step : 0, rotateY ? step : 0, rotateZ ? step : 0));
        co_await WaitForSeconds{0.1f};
    }
}

void ContinuousRotation::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(rotateX);
    t.Copied(rotateY);
    t.Copied(rotateZ);
    t.Copied(rotationSpeed);
}
