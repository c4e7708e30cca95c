/*
 * Turns mouse, touch and scripted clicks into handler calls on UI objects. Process takes each
 * pointer through ProcessPointer, which raycasts for a target and then handles hover, press, drag
 * and release in that order. Pointer records stay in pointers_ between frames, so a release finds
 * the object that took the press; a record goes once its pointer is no longer reported. Click runs
 * the same helpers on a temporary pointer after checking that the object can be reached.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTable.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiScene.h"

namespace {
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> list;
    return list;
}

// Builds a separate copy for the handlers; what they change in it reaches the pointer only where
// the caller copies it back.
PointerEventData DataFor(const EventSystem::Pointer& p, GameObject* over) {
    PointerEventData d;
    d.pointerId = p.id;
    d.position = p.position;
    d.delta = p.delta;
    d.pressPosition = p.pressPosition;
    d.pointerEnter = over;
    d.pointerPress = p.press.Get();
    d.pointerDrag = p.drag.Get();
    d.dragging = p.dragging;
    d.eligibleForClick = p.eligibleForClick;
    d.useDragThreshold = p.useDragThreshold;
    return d;
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; });
}

// Exit for what the pointer left, enter for what it came over, children first.
void UpdateHover(EventSystem::Pointer& p, GameObject* target) {
    std::vector<Ref<GameObject>> now;
    // Lists the target first, then its ancestors. Moving from a button's label to its icon, both
    // children of the button, sends exit to the label and enter to the icon; the button is in both
    // lists and hears nothing.
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent())
        now.emplace_back(t->gameObject());
    PointerEventData d = DataFor(p, target);
    for (const Ref<GameObject>& old : p.hovered)
        if (old && !Contains(now, old.Get()))
            UiEvents::Execute<IPointerExitHandler>(old.Get(),
                                                   [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    for (const Ref<GameObject>& go : now)
        if (!Contains(p.hovered, go.Get()))
            UiEvents::Execute<IPointerEnterHandler>(go.Get(),
                                                    [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    p.hovered = std::move(now);
}

void Press(EventSystem& es, EventSystem::Pointer& p, GameObject* target) {
    p.pressed = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.useDragThreshold = true;
    p.pressPosition = p.position;

    // Pressing anywhere else ends the current selection (a text field stops taking keys).
    GameObject* selectable = UiEvents::FindHandler<ISelectHandler>(target);
    if (selectable != es.currentSelectedGameObject()) es.SetSelectedGameObject(selectable);

    PointerEventData d = DataFor(p, target);
    GameObject* press = UiEvents::FindHandler<IPointerDownHandler>(target);
    // A down handler anywhere up the chain wins over a click handler. A click handler found
    // instead is remembered for the release but gets no down event.
    if (press)
        UiEvents::Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    else
        press = UiEvents::FindHandler<IPointerClickHandler>(target);
    p.press = press;
    GameObject* drag = UiEvents::FindHandler<IDragHandler>(target);
    p.drag = drag;
    if (drag) {
        d.pointerPress = press;
        d.pointerDrag = drag;
        UiEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
        // The one answer read back: a drag handler that clears it starts dragging within the same
        // ProcessPointer call, as Drag follows Press.
        p.useDragThreshold = d.useDragThreshold;
    }
}

void Drag(EventSystem::Pointer& p, GameObject* over, float threshold) {
    GameObject* drag = p.drag.Get();
    if (!drag) return;
    if (!p.dragging) {
        // Compares squared lengths: with a threshold of 10, a move of (6, 8) gives 100 >= 100 and
        // starts the drag.
        const bool far = (p.position - p.pressPosition).sqrMagnitude() >= threshold * threshold;
        if (p.useDragThreshold && !far) return;
        p.dragging = true;
        PointerEventData d = DataFor(p, over);
        UiEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // The press is taken back only from a different object. One that handles both keeps it and
        // can still be clicked on release.
        if (GameObject* press = p.press.Get(); press && press != drag) {
            UiEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            p.eligibleForClick = false;
            p.press.Reset();
        }
    }
    if (p.delta == Vector2::zero()) return;
    PointerEventData d = DataFor(p, over);
    UiEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

// Sends up, then click, then end drag, and clears the pointer's press state last.
void Release(EventSystem::Pointer& p, GameObject* over) {
    PointerEventData d = DataFor(p, over);
    GameObject* press = p.press.Get();
    if (press) UiEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Compares handlers, not the objects hit, so pressing a button's label and releasing on its
    // icon still clicks. A press taken by an object without a click handler never matches.
    if (press && p.eligibleForClick && press == UiEvents::FindHandler<IPointerClickHandler>(over)) {
        d.clickCount = 1;
        UiEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (GameObject* drag = p.drag.Get(); drag && p.dragging)
        UiEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    p.pressed = p.dragging = p.eligibleForClick = false;
    p.press.Reset();
    p.drag.Reset();
}

GameObject* TargetAt(Vector2 position) {
    UiScene::Refresh();  // handlers of the last pointer may have opened or closed panels
    Graphic* hit = UiScene::Raycast(position);
    return hit ? hit->gameObject() : nullptr;
}

UiClickResult Refuse(std::string why) {
    return {false, std::move(why)};
}
}  // namespace

void EventSystem::ListFields(FieldTable& t) {
    t.Unshown([&] { Component::ListFields(t); });
    t.Show("selected", [this] { return selected_ ? selected_->name : ""; });
    t.Show("pointerOverUi", [this] { return IsPointerOverGameObject(); });
    t.Copied(dragThreshold);
}

EventSystem* EventSystem::current() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

void EventSystem::OnEnable() {
    Enabled().push_back(this);
}

void EventSystem::OnDisable() {
    // Ends the pointers first, so pressed objects get their up event and hovered ones their exit.
    for (Pointer& p : pointers_) ReleasePointer(p);
    pointers_.clear();
    std::erase(Enabled(), this);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.Get();
    if (old == go) return;
    // Stored before the callbacks, so a handler that asks for the selection sees the new object.
    selected_ = go;
    if (old) UiEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go) UiEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId) return p.over;
    return false;
}

GameObject* EventSystem::RaycastAt(Vector2 screenPoint) {
    return TargetAt(screenPoint);
}

// Finds or creates the record. Adding one can move the others, so a returned reference holds only
// until the next call that adds.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

void EventSystem::ProcessPointer(Pointer& p, Vector2 position, Vector2 delta, bool pressedNow,
                                 bool releasedNow, bool keepHover) {
    p.position = position;
    p.delta = delta;
    GameObject* target = TargetAt(position);
    p.over = target != nullptr;
    UpdateHover(p, target);
    // A mouse press and release reported in one frame pass through both branches, so a quick click
    // is not lost.
    if (pressedNow) Press(*this, p, target);
    if (p.pressed) Drag(p, target, dragThreshold);
    if (releasedNow && p.pressed) Release(p, target);
    if (!keepHover) UpdateHover(p, nullptr);
}

// Ends a pointer as if it were over nothing: up and any end drag go out, then the exits.
void EventSystem::ReleasePointer(Pointer& p) {
    if (p.pressed) Release(p, nullptr);
    UpdateHover(p, nullptr);
}

void EventSystem::Process() {
    std::vector<int> live;
    const bool mouseDown = Input::GetMouseButtonDown(0), mouseUp = Input::GetMouseButtonUp(0);
    // The button tests let a press finish even when no mouse is reported as present; on its
    // release frame keepHover is then false and the hover ends too.
    if (Input::mousePresent() || Input::GetMouseButton(0) || mouseUp) {
        Pointer& mouse = PointerFor(0);
        ProcessPointer(mouse, Input::mousePosition(), Input::mouseDelta(), mouseDown, mouseUp,
                       Input::mousePresent() || Input::GetMouseButton(0));
        live.push_back(0);
        const Vector2 wheel = Input::mouseScrollDelta();
        // hovered.front() is the target itself, so the wheel goes to the nearest scroll handler at
        // or above it.
        if (wheel != Vector2::zero() && !mouse.hovered.empty())
            if (GameObject* h = UiEvents::FindHandler<IScrollHandler>(mouse.hovered.front().Get())) {
                PointerEventData d = DataFor(mouse, mouse.hovered.front().Get());
                d.scrollDelta = wheel;
                UiEvents::Execute<IScrollHandler>(h, [&](IScrollHandler& s) { s.OnScroll(d); });
            }
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // The mouse was already handled above as pointer 0; taking its touch as well would deliver
        // its events twice.
        if (t.fromMouse) continue;
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // PointerFor may grow the list: look the pointer up again after each call.
        ProcessPointer(PointerFor(t.fingerId), t.position, t.deltaPosition, t.phase == TouchPhase::Began,
                       ended, !ended);
        live.push_back(t.fingerId);
    }
    // Pointers not reported this frame are ended before their records go, so their objects do not
    // stay pressed or hovered.
    for (Pointer& p : pointers_)
        if (std::find(live.begin(), live.end(), p.id) == live.end()) ReleasePointer(p);
    std::erase_if(pointers_,
                  [&](const Pointer& p) { return std::find(live.begin(), live.end(), p.id) == live.end(); });
}

UiClickResult EventSystem::Click(GameObject* target) {
    if (!target || target->isDestroyed()) return Refuse("no such object");
    const std::string name = "'" + target->name + "'";
    if (!target->activeInHierarchy()) return Refuse(name + " is inactive");
    GameObject* clickGo = UiEvents::FindHandler<IPointerClickHandler>(target);
    // Objects that handle only pointer-down count as clickable too; the kind of handler chosen
    // here is the kind compared at the centre below.
    GameObject* handler = clickGo ? clickGo : UiEvents::FindHandler<IPointerDownHandler>(target);
    if (!handler) return Refuse(name + " has nothing that reacts to a click");
    if (const Selectable* s = handler->GetComponent<Selectable>(); s && !s->IsInteractable())
        return Refuse(name + " is not interactable");
    if (!CanvasGroup::AllowsRaycasts(target))
        return Refuse(name + " is blocked: a canvas group lets the pointer through");
    const RectTransform* rt = target->GetComponent<RectTransform>();
    if (!rt) return Refuse(name + " is not a UI object");

    const Vector2 centre = rt->ScreenRect().center();
    if (!Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))
             .Contains(centre))
        return Refuse(name + " is off screen: nothing to hit at its centre");
    GameObject* top = TargetAt(centre);
    if (!top)
        return Refuse(
            name + " is blocked: nothing to hit at its centre (off screen, clipped or not a raycast target)");
    // Climbs from the top object to the same kind of handler, so a label drawn over its own button
    // passes, while an unrelated panel covering it is refused by name.
    GameObject* topHandler = clickGo ? UiEvents::FindHandler<IPointerClickHandler>(top)
                                     : UiEvents::FindHandler<IPointerDownHandler>(top);
    if (topHandler != handler) return Refuse(name + " is blocked by '" + top->name + "'");

    // A local record leaves the real pointers' state alone, though Press can still change the
    // selection. Drag is not run, so no begin or end drag is sent.
    Pointer p;
    p.id = -1;
    p.position = centre;
    UpdateHover(p, top);
    Press(*this, p, top);
    Release(p, top);
    UpdateHover(p, nullptr);
    return {true, {}};
}
