/*
 * Flips one flag per call and swaps the displays to match: wheel when true, touch buttons when
 * false, so the first call from the default shows the wheel.
 */
#include "control/TankControls.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

void TankControls::ChangeControls() {
    bool wasOn = useSteeringNow;
    useSteeringNow = !useSteeringNow;
    if (steeringWheel) steeringWheel->SetActive(!wasOn);
    if (touchButtons) touchButtons->SetActive(wasOn);
}

void TankControls::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(steeringWheel);
    t.Copied(touchButtons);
    t.Copied(useSteeringNow);
}
