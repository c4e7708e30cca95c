#pragma once
// How a surface looks: a colour, an optional texture (a picture or one of the procedural ones),
// emission for lamps and headlights, transparency, and an unlit flag for the sky, particles and
// debug lines. Renderers share materials through shared_ptr; instanced batches group materials by
// texture, tiling and the unlit, double-sided and transparent flags, with colour, emission and
// specular per instance.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture2D.h"

enum class ProceduralTexture { None, Asphalt, Brick, Grass, Stripes, Concrete, Checker, SoftDot };

class Material {
public:
    Material() : id_(NextId()) {}
    explicit Material(Color c, ProceduralTexture kind = ProceduralTexture::None)
        : color(c), proceduralTexture(kind), id_(NextId()) {}
    // A copy is a new material (its own batch).
    Material(const Material& other);
    Material& operator=(const Material& other);

    static std::shared_ptr<Material> Create(Color c, ProceduralTexture kind = ProceduralTexture::None) {
        return std::make_shared<Material>(c, kind);
    }

    std::string name;
    Color color = Color::white();             // alpha is the opacity of a transparent material
    std::shared_ptr<Texture2D> texture;       // wins over proceduralTexture
    ProceduralTexture proceduralTexture = ProceduralTexture::None;
    Vector2 textureScale = Vector2::one();    // uv tiling
    Vector2 textureOffset = Vector2::zero();
    Color emission = Color::black();          // added after lighting; ignores shadows and fog dimming
    float specular = 0.25f;                   // 0 = matt
    bool transparent = false;                 // blended, drawn back to front after opaque objects
    bool unlit = false;                       // colour x texture, no lighting or shadows
    bool doubleSided = false;

    // The texture that is drawn: the picture, else the procedural one, else null (white).
    const Texture2D* mainTexture() const;
    uint64_t id() const { return id_; }

private:
    static uint64_t NextId();
    uint64_t id_;
};
