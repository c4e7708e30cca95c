/*
 * Fits the object's own rectangle; an object without a RectTransform is left alone.
 */
#include "boot/SafeAreaAdjuster.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaFitter.h"

void SafeAreaAdjuster::ApplySafeArea() {
    if (RectTransform* rt = GetComponent<RectTransform>()) SafeAreaFitter::FitToSafeArea(*rt);
}
