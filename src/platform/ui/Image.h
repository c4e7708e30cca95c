#pragma once
// A coloured rectangle, optionally showing a sprite: stretched (Simple), nine-sliced
// (Sliced, sprites with borders) or partly shown (Filled: progress bars, radial timers).
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values per method.
struct FillOrigin {
    enum Horizontal { Left = 0, Right = 1 };
    enum Vertical { Bottom = 0, Top = 1 };
    enum Radial { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };
};

class Image : public Graphic {
    TT_COMPONENT(Image)
    void ListFields(FieldTable& t) override;

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;                // Sliced: draw the middle
    float pixelsPerUnitMultiplier = 1.0f;  // Sliced: border pixels per canvas unit

    // 0..1; out-of-range values (and NaN) are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh, const MeshContext& context) override;

  private:
    float fillAmount_ = 1.0f;
};
