#pragma once
// The preview models the shops put on the showroom's stands.
#include <string>

#include "menus/MenuCatalog.h"
#include "platform/render/MeshRenderer.h"

// A coloured primitive placed and sized in its parent.
GameObject* ShowroomPiece(PrimitiveType type, const std::string& name, Color colour, Transform* parent, Vector3 at,
                          Vector3 scale);
GameObject* CharacterModel(Transform* parent, const std::string& name, Color colour);
GameObject* VehicleModel(Transform* parent, const MenuCatalog::Car& car, const std::string& name);
GameObject* GunModel(Transform* parent, const MenuCatalog::Gun& gun, const std::string& name);
