#include "platform/ui/UiSystem.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"

UiSystem::UiSystem() {
    listener_ = Input::afterSampling().AddListener([this] { ProcessPointers(); });
}

UiSystem::~UiSystem() {
    Input::afterSampling().RemoveListener(listener_);
}

void UiSystem::ProcessPointers() {
    if (EventSystem* es = EventSystem::current()) es->Process();  // it lays the UI out before each hit test
}

// Fills mesh_ with the graphic's triangles in its own space; returns its local-to-screen matrix.
const Matrix4x4& UiSystem::Populate(Graphic* g) {
    const Matrix4x4& m = g->transform()->localToWorldMatrix();
    MeshContext context;
    context.pixelsPerUnit = std::sqrt(m(0, 0) * m(0, 0) + m(1, 0) * m(1, 0));
    mesh_.Clear();
    g->PopulateMesh(mesh_, context);
    return m;
}

void UiSystem::SceneLoaded() {
    // Lay out and mesh every label of the new scene once now, hidden panels too, so the
    // glyph atlases they need are baked while the scene loads and not when they first show.
    UiScene::Refresh();
    std::vector<Text*> labels;
    FindObjectsOfType(labels, true);
    for (Text* label : labels) Populate(label);
}

void UiSystem::Render() {
    UiScene::Refresh();
    for (const UiDrawItem& item : UiScene::Items()) {
        const Color tint = item.graphic->transitionTint;
        if (item.alpha <= 0 || tint.a <= 0) continue;
        const Matrix4x4& m = Populate(item.graphic);
        const Color multiply(tint.r, tint.g, tint.b, tint.a * item.alpha);
        const bool recolour = multiply != Color::white();
        for (const UiMesh::Run& run : mesh_.runs()) {
            screen_.clear();
            for (int i = run.first; i < run.first + run.count; ++i) {
                UiVertex v = mesh_.vertices()[static_cast<size_t>(i)];
                const Vector3 p = m.MultiplyPoint3x4({v.position.x, v.position.y, 0});
                v.position = {p.x, p.y};
                if (recolour) v.color = Color32(static_cast<Color>(v.color) * multiply);
                screen_.push_back(v);
            }
            UiBatch::AddTriangles(screen_.data(), static_cast<int>(screen_.size()), run.texture,
                                  item.clipped ? &item.clip : nullptr);
        }
    }
}
