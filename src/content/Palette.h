#pragma once
// The game's colours, so screens and the city share one look.
#include "platform/math/Color.h"

namespace palette {
inline const Color Night{0.06f, 0.07f, 0.12f, 1};
inline const Color Shadow{0.12f, 0.13f, 0.2f, 1};
inline const Color Panel{0.08f, 0.09f, 0.15f, 0.92f};
inline const Color Sun{1.0f, 0.72f, 0.18f, 1};
inline const Color Sky{0.2f, 0.62f, 0.95f, 1};
inline const Color Grass{0.3f, 0.72f, 0.32f, 1};
inline const Color Alert{0.9f, 0.25f, 0.22f, 1};
inline const Color Asphalt{0.22f, 0.23f, 0.25f, 1};
inline const Color Concrete{0.62f, 0.62f, 0.6f, 1};
inline const Color Dim{0, 0, 0, 0.6f};
}  // namespace palette
