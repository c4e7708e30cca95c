#pragma once
// Turns the pointers (the mouse, which is touch 0, and every finger) into UI events.
//
// Each frame, for each pointer: the topmost raycast target under it (last drawn wins)
// is what it is over. Enter/exit go to that object and its parents as the pointer
// comes and goes. A press goes to the nearest pointer-down handler (else the nearest
// click handler) and the nearest drag handler; the release goes back to the one that
// took the press, and a click follows when the pointer is still over that same handler.
// A drag starts after dragThreshold pixels (at once when the drag handler asks); if the
// drag is taken by another object than the press (a scroll list under a button), the
// press gets its release at once and no click. A non-interactable widget still catches
// the pointer, so nothing under it is clicked.
//
// Scripts and tests click through Click(), which checks what a player would see.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UiEvents.h"

struct UiClickResult {
    bool clicked = false;
    std::string reason;  // why not, when not
    explicit operator bool() const { return clicked; }
};

class EventSystem final : public Component {
    TT_COMPONENT(EventSystem)
    void ListFields(FieldTable& t) override;
    EventSystem() = default;

    float dragThreshold = 10;  // pixels

    // The first enabled event system, or null (then the UI gets no pointer events).
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object and selects the new one (null selects nothing).
    void SetSelectedGameObject(GameObject* go);

    // Whether the mouse (touch 0) is over a raycast target this frame.
    bool IsPointerOverGameObject() const { return IsPointerOverGameObject(0); }
    bool IsPointerOverGameObject(int pointerId) const;
    // The object of the topmost raycast target at a screen point, laid out now.
    static GameObject* RaycastAt(Vector2 screenPoint);

    // A press, release and click at the object's centre, refused (with the reason) when
    // it is missing, inactive, not interactable, lets the pointer through, or is hidden
    // under something else there.
    UiClickResult Click(GameObject* target);

    // Delivers this frame's pointer events; the UI system calls it while input is sampled.
    void Process();

    void OnEnable() override;
    void OnDisable() override;

    struct Pointer {
        int id = 0;
        std::vector<Ref<GameObject>> hovered;  // the target and its parents
        Ref<GameObject> press, drag;
        bool pressed = false, dragging = false, eligibleForClick = false, useDragThreshold = true;
        bool over = false;
        Vector2 position, delta, pressPosition;
    };

  private:
    void ProcessPointer(Pointer& p, Vector2 position, Vector2 delta, bool pressedNow, bool releasedNow,
                        bool keepHover);
    void ReleasePointer(Pointer& p);
    Pointer& PointerFor(int id);

    std::vector<Pointer> pointers_;
    Ref<GameObject> selected_;
};
