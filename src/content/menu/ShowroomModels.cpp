/*
 * Assembles preview models from coloured primitives. The character, vehicle and gun builders each
 * create an empty root under the given parent and hang their parts from it through ShowroomPiece,
 * so moving or removing the returned root takes the whole model along.
 */
#include "content/menu/ShowroomModels.h"

#include <algorithm>

#include "content/Palette.h"
#include "platform/render/Material.h"

GameObject* ShowroomPiece(PrimitiveType type, const std::string& name, Color colour, Transform* parent, Vector3 at,
                          Vector3 scale) {
    auto* go = CreatePrimitive(type, name, Material::Create(colour), parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    return go;
}

GameObject* CharacterModel(Transform* parent, const std::string& name, Color colour) {
    auto* root = GameObject::Create(name, parent);
    ShowroomPiece(PrimitiveType::Capsule, "Body", colour, root->transform(), {0, 1, 0}, {0.8f, 1, 0.8f});
    // The head keeps a fixed colour; the caller's colour reaches the body only.
    ShowroomPiece(PrimitiveType::Sphere, "Head", {0.95f, 0.8f, 0.65f, 1}, root->transform(), {0, 2.15f, 0},
                  {0.5f, 0.5f, 0.5f});
    return root;
}

GameObject* VehicleModel(Transform* parent, const MenuCatalog::Car& car, const std::string& name) {
    auto* root = GameObject::Create(name, parent);
    const float w = car.width, h = car.height, l = car.length;
    // This is a diameter, capped at 0.8: a height of 1.5 gives 0.9 and is cut to 0.8, while 1.2
    // gives 0.72.
    const float wheel = std::min(0.8f, h * 0.6f);
    // Body and cabin meet without a gap. With h = 1.5 and wheel = 0.8 the body fills 0.4 to 1.3
    // and the cabin 1.3 to 1.9.
    ShowroomPiece(PrimitiveType::Box, "Body", car.colour, root->transform(), {0, wheel * 0.5f + h * 0.3f, 0},
                  {w, h * 0.6f, l});
    ShowroomPiece(PrimitiveType::Box, "Cabin", car.colour * 0.8f, root->transform(),
                  {0, wheel * 0.5f + h * 0.8f, -l * 0.08f}, {w * 0.85f, h * 0.4f, l * 0.5f});
    // Narrow vehicles are bikes: two wheels in line.
    const bool bike = w < 1;
    const int wheels = bike ? 2 : 4;
    for (int i = 0; i < wheels; ++i) {
        // Cars take the +z pair first, left then right; a bike keeps x at 0 and puts wheel 0 at
        // +0.4 of its length.
        const float x = bike ? 0 : (i % 2 ? 1.0f : -1.0f) * w * 0.5f;
        const float z = (bike ? (i ? -1.0f : 1.0f) : (i < 2 ? 1.0f : -1.0f)) * l * (bike ? 0.4f : 0.33f);
        auto* t = ShowroomPiece(PrimitiveType::Cylinder, "Wheel" + std::to_string(i), palette::Asphalt,
                                root->transform(), {x, wheel * 0.5f, z}, {wheel, bike ? 0.12f : 0.15f, wheel});
        // Lays the cylinder's upright axis along x as an axle, which makes the y scale the tyre's
        // thickness.
        t->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    }
    return root;
}

GameObject* GunModel(Transform* parent, const MenuCatalog::Gun& gun, const std::string& name) {
    auto* root = GameObject::Create(name, parent);
    root->transform()->SetLocalPosition({0, 1.1f, 0});
    ShowroomPiece(PrimitiveType::Box, "Barrel", gun.colour, root->transform(), {0, 0, 0}, {0.12f, 0.14f, gun.length});
    // The grip reaches from -0.31 to -0.01, overlapping the barrel, whose underside is at -0.07.
    ShowroomPiece(PrimitiveType::Box, "Grip", gun.colour * 0.7f, root->transform(), {0, -0.16f, -gun.length * 0.25f},
                  {0.1f, 0.3f, 0.12f});
    return root;
}
