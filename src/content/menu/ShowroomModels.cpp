#include "content/menu/ShowroomModels.h"

#include "content/CharacterGuns.h"
#include "platform/render/Material.h"

GameObject* ShowroomPiece(PrimitiveType type, const std::string& name, Color colour, Transform* parent, Vector3 at,
                          Vector3 scale) {
    auto* go = CreatePrimitive(type, name, Material::Create(colour), parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    return go;
}

GameObject* GunModel(Transform* parent, const MenuCatalog::Gun& gun, const std::string& name) {
    GameObject* model = BuildGunModel(parent, gun, name);
    model->transform()->SetLocalPosition({0, 1.1f, 0});
    model->transform()->SetLocalScale(Vector3::one() * 2.5f);
    return model;
}
