#include "control/TankControls.h"

#include "platform/core/GameObject.h"

void TankControls::ChangeControls() {
    bool wasOn = useSteeringNow;
    useSteeringNow = !useSteeringNow;
    if (steeringWheel) steeringWheel->SetActive(!wasOn);
    if (touchButtons) touchButtons->SetActive(wasOn);
}
