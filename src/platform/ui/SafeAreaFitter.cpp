#include "platform/ui/SafeAreaFitter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

void SafeAreaFitter::Fit() {
    if (RectTransform* rt = GetComponent<RectTransform>()) FitToSafeArea(*rt);
}

void SafeAreaFitter::FitToSafeArea(RectTransform& rect) {
    // The screen is never smaller than 1x1, so the fractions are always defined.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Rect area = Screen::safeArea();
    rect.SetAnchors({area.xMin() / w, area.yMin() / h}, {area.xMax() / w, area.yMax() / h});
    rect.anchoredPosition = {};
    rect.sizeDelta = {};
}
