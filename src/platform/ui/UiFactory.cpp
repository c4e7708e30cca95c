/*
 * Builds ready-wired UI widgets as small trees of game objects. CreateObject makes the bare
 * rectangle, CreateImage and CreateText put a graphic on it, and the widget functions combine
 * these, add the interactive component to the root object and point it at its parts. Each function
 * returns the component (or rectangle) a caller is most likely to adjust; its object can be
 * reached from there. Sizes of inner parts are mostly derived from the size passed in, at creation
 * only, so a later resize does not recompute those insets.
 */
#include "platform/ui/UiFactory.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchHoldButton.h"
#include "platform/ui/TouchJoystick.h"

namespace {
const Color kInk(0.13f, 0.13f, 0.15f);

// Stretches rt over its parent with the same margin on all four sides. The upper offsets are
// negative because they are measured from the parent's top right corner: inset 8 in a 200 by 100
// parent leaves 184 by 84.
RectTransform* Fill(RectTransform* rt, float inset = 0) {
    rt->FillParent();
    rt->SetOffsetMin({inset, inset});
    rt->SetOffsetMax({-inset, -inset});
    return rt;
}
}  // namespace

Canvas* UiFactory::CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Widgets need an event system to receive pointer events, so the first canvas brings one
    // along; later canvases find it as current and add none.
    if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return canvas;
}

RectTransform* UiFactory::CreateObject(const std::string& name, Transform* parent, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    return rt;
}

Image* UiFactory::CreateImage(Transform* parent, const std::string& name, std::shared_ptr<Sprite> sprite,
                              Color color, Vector2 size) {
    RectTransform* rt = CreateObject(name, parent, size);
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    // Tests img->sprite, as the parameter was moved from above. A sprite with a border is drawn
    // sliced, so its corners keep their shape when the rectangle is stretched.
    if (img->sprite && img->sprite->border.x > 0) img->type = ImageType::Sliced;
    return img;
}

Image* UiFactory::CreatePanel(Transform* parent, const std::string& name, Color color) {
    Image* img = CreateImage(parent, name, nullptr, color);
    // Replaces the default size from CreateImage, so the panel follows its parent's size.
    img->rectTransform()->FillParent();
    return img;
}

Text* UiFactory::CreateText(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                            TextAnchor alignment, Color color, Vector2 size) {
    RectTransform* rt = CreateObject(name, parent, size);
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    return t;
}

Button* UiFactory::CreateButton(Transform* parent, const std::string& name, const std::string& label,
                                Vector2 size, Color color) {
    Image* bg = CreateImage(parent, name, Sprites::RoundedRect(24), color, size);
    Button* b = bg->gameObject()->AddComponent<Button>();
    b->targetGraphic = bg;
    Text* t = CreateText(bg->transform(), "Label", label, 40, TextAnchor::MiddleCenter, Color::white());
    Fill(t->rectTransform(), 8);
    t->fontStyle = FontStyle::Bold;
    // Keeps the label from taking pointer hits, so the background behind it, which is also the
    // target graphic, is what the pointer finds.
    t->raycastTarget = false;
    return b;
}

Toggle* UiFactory::CreateToggle(Transform* parent, const std::string& name, const std::string& label,
                                Vector2 size) {
    RectTransform* root = CreateObject(name, parent, size);
    // The box is a square as high as the toggle, anchored and pivoted at the middle of the left
    // edge. For a size of 300 by 60 it is 60 by 60, the check mark is inset by 9 on each side, and
    // the label starts at 76.
    Image* box = CreateImage(root->transform(), "Background", Sprites::RoundedRect(12), Color::white(),
                             {size.y, size.y});
    box->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    box->rectTransform()->pivot = {0, 0.5f};
    Image* check =
        CreateImage(box->transform(), "Checkmark", Sprites::Checkmark(), Color(0.1f, 0.6f, 0.2f));
    Fill(check->rectTransform(), size.y * 0.15f);
    check->raycastTarget = false;
    Text* t = CreateText(root->transform(), "Label", label, 36, TextAnchor::MiddleLeft, Color::white());
    t->rectTransform()->FillParent();
    // Only the left side is moved in, past the box and a gap of 16; the other sides stay on the
    // root's edges.
    t->rectTransform()->SetOffsetMin({size.y + 16, 0});
    Toggle* toggle = root->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = box;
    // Assigned after AddComponent, so the check mark may not yet match the toggle's value here;
    // Toggle::Update brings it in step.
    toggle->graphic = check;
    return toggle;
}

Slider* UiFactory::CreateSlider(Transform* parent, const std::string& name, Vector2 size) {
    RectTransform* root = CreateObject(name, parent, size);
    Image* bg =
        CreateImage(root->transform(), "Background", Sprites::RoundedRect(12), Color(0.3f, 0.3f, 0.35f));
    bg->rectTransform()->FillParent();
    RectTransform* fillArea = Fill(CreateObject("Fill Area", root->transform()));
    Image* fill =
        CreateImage(fillArea->transform(), "Fill", Sprites::RoundedRect(12), Color(0.16f, 0.5f, 0.95f));
    // Drops the default size from CreateImage, so the fill's extent comes from its anchors alone.
    fill->rectTransform()->sizeDelta = {};
    fill->raycastTarget = false;
    RectTransform* handleArea = Fill(CreateObject("Handle Slide Area", root->transform()));
    // Replaces the zero side offsets from Fill with half the slider's height at each end: a slider
    // of 400 by 40 gets a slide area 360 wide.
    handleArea->SetOffsetMin({size.y * 0.5f, 0});
    handleArea->SetOffsetMax({-size.y * 0.5f, 0});
    Image* handle = CreateImage(handleArea->transform(), "Handle", Sprites::Circle(), Color::white());
    handle->rectTransform()->sizeDelta = {size.y + 16, 16};
    Slider* s = root->gameObject()->AddComponent<Slider>();
    s->fillRect = fill->rectTransform();
    s->handleRect = handle->rectTransform();
    s->targetGraphic = handle;
    return s;
}

InputField* UiFactory::CreateInputField(Transform* parent, const std::string& name,
                                        const std::string& placeholder, Vector2 size) {
    Image* bg = CreateImage(parent, name, Sprites::RoundedRect(16), Color::white(), size);
    Text* text = CreateText(bg->transform(), "Text", "", 40, TextAnchor::MiddleLeft, kInk);
    Fill(text->rectTransform(), 18);
    text->raycastTarget = false;
    // Uses the same inset, font size and alignment as the text above, so the hint sits exactly
    // where typed text will appear.
    Text* hint = CreateText(bg->transform(), "Placeholder", placeholder, 40, TextAnchor::MiddleLeft,
                            Color(0.5f, 0.5f, 0.55f));
    Fill(hint->rectTransform(), 18);
    hint->raycastTarget = false;
    InputField* field = bg->gameObject()->AddComponent<InputField>();
    field->targetGraphic = bg;
    field->textComponent = text;
    field->placeholder = hint;
    return field;
}

ScrollRect* UiFactory::CreateScrollList(Transform* parent, const std::string& name, Vector2 size,
                                        bool vertical) {
    Image* bg = CreateImage(parent, name, nullptr, Color(0, 0, 0, 0.25f), size);
    // The mask goes on the viewport and the layout on the content inside it, so scrolling moves
    // the items while the clipped area stays put.
    RectTransform* viewport = CreateObject("Viewport", bg->transform());
    viewport->FillParent();
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = CreateObject("Content", viewport->transform());
    LayoutGroup* layout = content->gameObject()->AddComponent<LayoutGroup>();
    layout->fitContent = true;
    layout->padding = {16, 16, 16, 16};
    if (vertical) {
        // Spans the viewport's width and hangs from its top edge. With the pivot also at the top,
        // the list grows downwards as items are added; its height starts at 0 and is left to
        // fitContent.
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 0};
        layout->axis = LayoutAxis::Vertical;
        layout->controlChildWidth = true;
    } else {
        // The same idea turned sideways: full height, fixed to the left edge, growing to the
        // right.
        content->SetAnchors({0, 0}, {0, 1});
        content->pivot = {0, 0.5f};
        content->sizeDelta = {0, 0};
        layout->axis = LayoutAxis::Horizontal;
        layout->controlChildHeight = true;
    }
    ScrollRect* scroll = bg->gameObject()->AddComponent<ScrollRect>();
    scroll->viewport = viewport;
    scroll->content = content;
    scroll->vertical = vertical;
    // Exactly one direction scrolls, matching the layout axis chosen above.
    scroll->horizontal = !vertical;
    return scroll;
}

TouchHoldButton* UiFactory::CreateHoldButton(Transform* parent, const std::string& name, KeyCode key,
                                             std::shared_ptr<Sprite> icon, Vector2 size) {
    Image* bg = CreateImage(parent, name, Sprites::Circle(), Color(1, 1, 1, 0.35f), size);
    // A null icon leaves a plain circle. Otherwise the inset comes from the height: at 100 by 100
    // it is 22 per side, which leaves 56 by 56 for the icon.
    if (icon) {
        Image* i = CreateImage(bg->transform(), "Icon", std::move(icon), Color::white());
        Fill(i->rectTransform(), size.y * 0.22f);
        i->raycastTarget = false;
        i->preserveAspect = true;
    }
    TouchHoldButton* b = bg->gameObject()->AddComponent<TouchHoldButton>();
    b->key = key;
    b->targetGraphic = bg;
    return b;
}

TouchJoystick* UiFactory::CreateJoystick(Transform* parent, const std::string& name, float diameter) {
    Image* bg = CreateImage(parent, name, Sprites::Circle(), Color(1, 1, 1, 0.25f), {diameter, diameter});
    Image* handle = CreateImage(bg->transform(), "Handle", Sprites::Circle(), Color(1, 1, 1, 0.7f),
                                {diameter * 0.42f, diameter * 0.42f});
    handle->raycastTarget = false;
    TouchJoystick* j = bg->gameObject()->AddComponent<TouchJoystick>();
    // radius is left at 0, so the stick uses half its smaller side as reach. With a diameter of
    // 200 the handle is 84 wide and its centre can travel 100, up to the rim, so it then overhangs
    // the background by 42.
    j->handle = handle->rectTransform();
    return j;
}


