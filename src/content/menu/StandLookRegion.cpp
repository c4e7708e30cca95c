/*
 * Lays a nearly clear area under a panel's controls to gather drags; AddStandDragRegion returns
 * its input for the caller to read, and AddStandLookRegion adds it to the orbit camera's list
 * instead.
 */
#include "content/menu/StandLookRegion.h"

#include "cameras/CameraOrbitControl.h"
#include "content/UiKit.h"
#include "control/TouchRegionInput.h"
#include "platform/core/GameObject.h"

TouchRegionInput* AddStandDragRegion(GameObject* panel) {
    if (!panel) return nullptr;
    // Under everything else on the panel, so its buttons still take their presses.
    auto* area = ui::Box(panel->transform(), "StandLookRegion", {{0.5f, 0.5f}, {0, 0}, {1920, 1080}}, Color(1, 1, 1, 0.01f));
    // Stretches the area to the panel's real size, replacing the 1920 by 1080 above.
    ui::Rect(area->gameObject())->FillParent();
    area->transform()->SetAsFirstSibling();
    return area->gameObject()->AddComponent<TouchRegionInput>();
}

void AddStandLookRegion(GameObject* panel, CameraOrbitControl* orbit) {
    if (!panel || !orbit) return;
    orbit->lookRegions.push_back(Ref<TouchRegionInput>(AddStandDragRegion(panel)));
}
