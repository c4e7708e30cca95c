#pragma once
// A scroll list: `content` (a child of `viewport`) moves under the viewport by dragging
// and by the mouse wheel, kept so it always covers the viewport (Clamped) or free
// (Unrestricted). A flick keeps going and slows down (inertia). The viewport clips what
// is outside it. Buttons inside still click; a drag that starts on one scrolls instead.
// Scrolling runs on real time, so lists in paused menus scroll too.
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"

enum class ScrollMovement { Clamped, Unrestricted };

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    TT_COMPONENT(ScrollRect)
    void ListFields(FieldTable& t) override;
    ScrollRect() = default;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object when empty
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // speed kept after one second
    float scrollSensitivity = 40;     // canvas units a wheel notch
    EventList<Vector2> onValueChanged;

    // 0..1 per axis: 0 = left/bottom edge of the content shown, 1 = right/top.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

  private:
    RectTransform* View() const;
    // Content bounds in the viewport's space, grown to the viewport where it is smaller.
    Rect ContentBounds() const;
    // How far the content must move (in the viewport's space) to cover the viewport again.
    Vector2 Overshoot(Vector2 move) const;
    void MoveContentTo(Vector2 anchored);
    Vector2 dragStartPointer_, dragStartContent_, previousContent_, velocity_;
    bool dragging_ = false;
    int dragPointer_ = 0;
};
