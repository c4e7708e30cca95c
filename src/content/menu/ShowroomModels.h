#pragma once
// The pieces of the showroom and the shop gun on its stand. The cars and characters on the
// stands are the ones play builds (BuildCarFigure, BuildCharacterFigure).
#include <string>

#include "menus/MenuCatalog.h"
#include "platform/render/MeshRenderer.h"

// A coloured primitive placed and sized in its parent.
GameObject* ShowroomPiece(PrimitiveType type, const std::string& name, Color colour, Transform* parent, Vector3 at,
                          Vector3 scale);
// The gun the character holds, enlarged for the stand.
GameObject* GunModel(Transform* parent, const MenuCatalog::Gun& gun, const std::string& name);
