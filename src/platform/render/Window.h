#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (entry points through libepoxy).
// One window per process, so the interface is static.
//
// Open() returns false with a log line naming the cause (no display, no GL 3.3, ...) and leaves
// nothing open, so the caller can carry on headless. While open, every resize updates the
// Viewport size; focus changes raise onFocusChanged (true = gained) after the event callback.
#include <functional>
#include <string>

#include "platform/core/EventList.h"

union SDL_Event;
struct SDL_Window;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // borderless at the desktop resolution
    bool vsync = true;
    std::string title = "Torque Town";
};

class Window {
public:
    static bool Open(const WindowOptions& options);
    static void Close();
    static bool isOpen();

    // True when a display server is reachable (X11 or Wayland named in the environment).
    static bool DisplayAvailable();
    // A blocking error box for a fault the player must see before the game stops; nothing
    // without a display.
    static void ShowError(const std::string& title, const std::string& text);

    // Drains the SDL event queue, handing each event to onEvent (input takes them from here).
    static void PollEvents(const std::function<void(const SDL_Event&)>& onEvent);
    // Shows the frame just drawn.
    static void Swap();
    // The user asked to close the window (close button, Alt+F4) or RequestClose was called.
    static bool ShouldClose();
    static void RequestClose();

    static void SetTitle(const std::string& title);
    static void SetFullscreen(bool fullscreen);
    static void SetVsync(bool vsync);
    static bool hasFocus();

    static EventList<bool>& onFocusChanged();
    static SDL_Window* handle();
};
