/*
 * Turns a click on its object into a log line, an optional menu sound and the OnClick hook, in
 * that order.
 */
#include "menus/UIClickDetector.h"

#include "menus/AudioController.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void UIClickDetector::Awake() {
    image = Ref<Image>(GetComponent<Image>());
    // Lets the image be hit by the pointer, so the click can arrive.
    if (image) image->raycastTarget = true;
}

void UIClickDetector::OnPointerClick(PointerEventData&) {
    Debug::Log("Clicked: " + gameObject()->name);
    if (playClickSound && AudioController::Instance) {
        switch (clickType) {
            case 2: AudioController::Instance->PlayNextbuttonClick(); break;
            case 1: AudioController::Instance->PlayBackbuttonClick(); break;
            case 0: AudioController::Instance->PlayUIClick(); break;
            // Other values are silent, but OnClick below still runs.
            default: break;
        }
    }
    OnClick();
}

void UIClickDetector::ListFields(FieldTable& t) {
    Behaviour::ListFields(t);
    t.Copied(playClickSound);
    t.Copied(clickType);
    t.Copied(image);
}
