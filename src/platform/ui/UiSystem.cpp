#include "platform/ui/UiSystem.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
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

void UiSystem::Render() {
    UiScene::Refresh();
    for (const UiDrawItem& item : UiScene::Items()) {
        Graphic* g = item.graphic;
        const Color tint = g->transitionTint;
        if (item.alpha <= 0 || tint.a <= 0) continue;
        const Matrix4x4& m = g->transform()->localToWorldMatrix();
        MeshContext context;
        context.pixelsPerUnit = std::sqrt(m(0, 0) * m(0, 0) + m(1, 0) * m(1, 0));
        mesh_.Clear();
        g->PopulateMesh(mesh_, context);
        const Color multiply(tint.r, tint.g, tint.b, tint.a * item.alpha);
        for (const UiMesh::Run& run : mesh_.runs()) {
            screen_.clear();
            for (int i = run.first; i < run.first + run.count; ++i) {
                UiVertex v = mesh_.vertices()[static_cast<size_t>(i)];
                const Vector3 p = m.MultiplyPoint3x4({v.position.x, v.position.y, 0});
                v.position = {p.x, p.y};
                v.color = Color32(static_cast<Color>(v.color) * multiply);
                screen_.push_back(v);
            }
            UiBatch::AddTriangles(screen_.data(), static_cast<int>(screen_.size()), run.texture,
                                  item.clipped ? &item.clip : nullptr);
        }
    }
}
