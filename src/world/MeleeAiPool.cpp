/*
 * A death call starts a timer that deactivates the object without destroying it.
 */
#include "world/MeleeAiPool.h"

#include "platform/core/GameObject.h"

void MeleeAiPool::OnDead() { Invoke("HideIt", kHideAfterSeconds, [this] { HideIt(); }); }

void MeleeAiPool::HideIt() { gameObject()->SetActive(false); }
