#pragma once
// Textures painted in code, so the city needs no image files. Each is tileable and carries its own
// colours (dark asphalt, red brick, green grass...), which the material colour then tints; keep
// the material white for the natural look.
#include <cstdint>
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"

class ProceduralTextures {
public:
    // A new texture of size x size pixels (size at least 8). The same seed paints the same pixels.
    static std::shared_ptr<Texture2D> Generate(ProceduralTexture kind, int size = 128, uint32_t seed = 1);
    // One shared texture per kind, painted on first use; null for None.
    static const std::shared_ptr<Texture2D>& Get(ProceduralTexture kind);
    static const char* Name(ProceduralTexture kind);
};
