/*
 * Builds interface objects in code, so that a screen is a list of short calls. Nearly everything
 * goes through `Node`, which makes the object and its rectangle from a `Place`; the other helpers
 * add an image, text or control to it and return the part a caller is likely to change later. The
 * helpers keep no state, and the parent must exist before its children are made.
 */
#include "content/UiKit.h"

#include "gameplay/ScoreCounter.h"
#include "menus/ButtonAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace ui {

GameObject* Canvas(const std::string& name, int sortingOrder) {
    auto* go = GameObject::Create(name);
    go->layer = 5;
    go->AddComponent<RectTransform>();
    // The leading `::` picks the component class, since inside this namespace the plain name means
    // this function.
    go->AddComponent<::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

void EventSystemObject() { GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

RectTransform* Rect(GameObject* go) { return go->GetComponent<RectTransform>(); }

GameObject* Node(Transform* parent, const std::string& name, const Place& place) {
    auto* go = GameObject::Create(name, parent);
    go->layer = 5;
    auto* r = go->AddComponent<RectTransform>();
    // Both anchor corners get the same point, so the size is absolute and does not stretch with
    // the parent. Callers who want stretching call `FillParent` afterwards.
    r->SetAnchors(place.anchor, place.anchor);
    r->pivot = place.pivot;
    r->anchoredPosition = place.position;
    r->sizeDelta = place.size;
    return go;
}

GameObject* Panel(Transform* parent, const std::string& name, Color color) {
    // The empty placement is only a start; `FillParent` replaces it on the next line.
    auto* go = Node(parent, name, {});
    Rect(go)->FillParent();
    go->AddComponent<Image>()->color = color;
    return go;
}

Image* Box(Transform* parent, const std::string& name, const Place& place, Color color) {
    auto* image = Node(parent, name, place)->AddComponent<Image>();
    image->color = color;
    return image;
}

Text* Label(Transform* parent, const std::string& name, const std::string& text, const Place& place, int fontSize,
            TextAnchor align, Color color) {
    auto* t = Node(parent, name, place)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    // Text lets touches through, so a label on a button does not take the press from it.
    t->raycastTarget = false;
    return t;
}

// The counter lives on the label's own object and shares its lifetime. The label must not be null.
ScoreCounter* Counter(Text* label) {
    auto* counter = label->gameObject()->AddComponent<ScoreCounter>();
    counter->text = Ref<Text>(label);
    return counter;
}

Button* TextButton(Transform* parent, const std::string& name, const std::string& label, const Place& place,
                   Color color, std::function<void()> onClick) {
    auto* go = Node(parent, name, place);
    go->AddComponent<Image>()->color = color;
    auto* button = go->AddComponent<Button>();
    // An empty function is not added, since calling one would throw; such a button can get its
    // listener later.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    go->AddComponent<ButtonAnimation>();
    // The size passed here is replaced by `FillParent`, so the text is centred over the whole
    // button.
    auto* text = Label(go->transform(), "Text", label, {{0.5f, 0.5f}, {0, 0}, place.size}, 40);
    Rect(text->gameObject())->FillParent();
    return button;
}

Image* FillBar(Transform* parent, const std::string& name, const Place& place, Color back, Color fill) {
    auto* bar = Box(parent, name, place, back);
    auto* fillImage = Box(bar->transform(), "Fill", {}, fill);
    // The fill covers the whole bar; how much of it shows depends on the fill amount, which starts
    // at 0, not on its width.
    Rect(fillImage->gameObject())->FillParent();
    fillImage->type = ImageType::Filled;
    fillImage->fillMethod = FillMethod::Horizontal;
    fillImage->fillOrigin = FillOrigin::Left;
    fillImage->SetFillAmount(0);
    return fillImage;
}

Slider* ValueSlider(Transform* parent, const std::string& name, const Place& place, float value) {
    auto* go = Node(parent, name, place);
    auto* back = Box(go->transform(), "Background", {}, Color(0.15f, 0.15f, 0.2f, 1));
    Rect(back->gameObject())->FillParent();
    auto* area = Node(go->transform(), "Fill Area", {});
    Rect(area)->FillParent();
    auto* fill = Box(area->transform(), "Fill", {}, Color(1.0f, 0.65f, 0.1f, 1));
    Rect(fill->gameObject())->FillParent();
    // The handle is a square 1.4 times as high as the slider: a height of 40 gives 56, so it
    // stands out 8 above and below.
    auto* handle = Box(go->transform(), "Handle", {{0, 0.5f}, {0, 0}, {place.size.y * 1.4f, place.size.y * 1.4f}},
                       Color::white());
    auto* slider = go->AddComponent<Slider>();
    slider->fillRect = Ref<RectTransform>(Rect(fill->gameObject()));
    slider->handleRect = Ref<RectTransform>(Rect(handle->gameObject()));
    slider->targetGraphic = Ref<Graphic>(handle);
    // Set after the fill and handle are connected, and without notifying, so that showing a stored
    // value does not count as a change by the player.
    slider->SetValueWithoutNotify(value);
    return slider;
}

}  // namespace ui
