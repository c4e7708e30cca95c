/*
 * Clears its parent once, so later parent moves no longer carry it.
 */
#include "world/NPCHitter.h"

#include "platform/core/GameObject.h"

void NPCHitter::Start() { transform()->SetParent(nullptr, true); }
