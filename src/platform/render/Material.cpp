/*
 * Copies materials, hands out their ids and chooses the texture to draw. An id belongs to the
 * object rather than to its look: copy construction takes a fresh one, assignment keeps the
 * target's.
 */
#include "platform/render/Material.h"

#include <atomic>

#include "platform/render/ProceduralTextures.h"

Material::Material(const Material& other)
    : name(other.name),
      color(other.color),
      texture(other.texture),
      proceduralTexture(other.proceduralTexture),
      textureScale(other.textureScale),
      textureOffset(other.textureOffset),
      emission(other.emission),
      specular(other.specular),
      transparent(other.transparent),
      unlit(other.unlit),
      doubleSided(other.doubleSided),
      id_(NextId()) {}

// Leaves id_ alone, so this stays the same material with a new look. A new field must be added
// here and in the copy constructor.
Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    name = other.name;
    color = other.color;
    texture = other.texture;
    proceduralTexture = other.proceduralTexture;
    textureScale = other.textureScale;
    textureOffset = other.textureOffset;
    emission = other.emission;
    specular = other.specular;
    transparent = other.transparent;
    unlit = other.unlit;
    doubleSided = other.doubleSided;
    return *this;
}

const Texture2D* Material::mainTexture() const {
    if (texture) return texture.get();
    if (proceduralTexture == ProceduralTexture::None) return nullptr;
    return ProceduralTextures::Get(proceduralTexture).get();
}

uint64_t Material::NextId() {
    // Atomic, so materials created on different threads still get different ids.
    static std::atomic<uint64_t> next{1};
    return next++;
}
