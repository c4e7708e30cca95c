#pragma once
// The services' events are the engine's event lists: ordered listeners, raised
// over a snapshot so a listener may unsubscribe itself.
#include "platform/core/EventList.h"

template <class... Args>
using ServiceEvent = EventList<Args...>;
