#pragma once
// SDL game-controller events as a pad would send them, for tests that play with a gamepad.
#include <SDL.h>

inline SDL_Event PadAxis(int axis, float value, int pad = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value * 32767);
    return e;
}

inline SDL_Event PadButton(int button, bool down, int pad = 3) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}
