#pragma once
// Where a store build checks for a newer version; a desktop build has nothing to check.
#include "platform/core/Component.h"

class InAppUpdate : public Component {
    TT_COMPONENT(InAppUpdate)
};
