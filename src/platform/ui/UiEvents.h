#pragma once
// Pointer events and the interfaces that receive them. A component (widget or game
// behaviour) implements the interfaces it cares about; the event system finds, for each
// event, the nearest object from the pointer's target up its parents that has an active
// and enabled component implementing it, and calls every such component on that object.
//
// When handlers run: inside the frame's input sampling (before any Update), or inside
// EventSystem::Click for scripted clicks. They may change the UI freely; objects they
// destroy go at the end of the frame.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    int pointerId = 0;  // 0 the mouse (touch 0), fingers from 1, -1 scripted clicks
    PointerButton button = PointerButton::Left;
    Vector2 position;  // screen pixels, origin bottom-left
    Vector2 delta;     // since the previous frame
    Vector2 pressPosition;
    Vector2 scrollDelta;                 // wheel notches (scroll events)
    GameObject* pointerEnter = nullptr;  // what the pointer is over
    GameObject* pointerPress = nullptr;  // what took the press
    GameObject* pointerDrag = nullptr;   // what takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    // A potential-drag handler may clear this so dragging starts with the first movement.
    bool useDragThreshold = true;
    int clickCount = 0;
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
// Sent to the object that took the press, wherever the pointer is when it lifts.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Press and release over the same object, without a drag in between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
  public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
// Selection: the one selected object (text fields take typing while selected).
class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

namespace UiEvents {
// The handlers of type H on the object itself (active and enabled components only).
template <class H>
void HandlersOn(const GameObject* go, std::vector<H*>& out) {
    out.clear();
    if (!go || go->isDestroyed() || !go->activeInHierarchy()) return;
    for (const auto& c : go->components())
        if (c->isActiveAndEnabled())
            if (H* h = dynamic_cast<H*>(c.get())) out.push_back(h);
}

// The nearest object from go up its parents with a handler of type H, or null.
template <class H>
GameObject* FindHandler(GameObject* go) {
    std::vector<H*> found;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        HandlersOn<H>(t->gameObject(), found);
        if (!found.empty()) return t->gameObject();
    }
    return nullptr;
}

// Calls `call` on every handler of type H on go itself; false when there was none.
template <class H, class F>
bool Execute(GameObject* go, F&& call) {
    std::vector<H*> found;
    HandlersOn<H>(go, found);
    for (H* h : found) call(*h);
    return !found.empty();
}
}  // namespace UiEvents
