/*
 * Owns the one SDL window and its OpenGL context, held in a function-local static that every
 * method shares. Open() builds them in stages and hands any failure to Fail(), which undoes what
 * exists so the program can go on without a window. While open, PollEvents() turns SDL events into
 * the close flag, focus notices and Viewport sizes, and Swap() presents the frame. Most calls do
 * nothing when no window is open.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/render/Viewport.h"

namespace {
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool shouldClose = false;
    bool focused = true;
    EventList<bool> focusChanged;
};

WindowState& S() {
    static WindowState s;
    return s;
}

void UpdateViewportSize() {
    int w = 0, h = 0;
    // The drawable can have more pixels than the window has units on a high-DPI display, and
    // rendering needs the pixels. SetSize() ignores an unchanged size, so calling this often is
    // cheap.
    SDL_GL_GetDrawableSize(S().window, &w, &h);
    Viewport::SetSize(w, h);
}

bool Fail(const std::string& what) {
    // The SDL error is read before the clean-up, whose own calls could replace it.
    Debug::LogError("Window: " + what + " (" + SDL_GetError() + "); running without a window");
    // Each piece is checked because a failure can come before the window or the context exists.
    // The context goes before its window.
    if (S().context) SDL_GL_DeleteContext(S().context);
    if (S().window) SDL_DestroyWindow(S().window);
    S().context = nullptr;
    S().window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}
}  // namespace

bool Window::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

void Window::ShowError(const std::string& title, const std::string& text) {
    // The window may be null here, which SDL accepts as a box without a parent, so errors can be
    // shown before Open().
    if (DisplayAvailable()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), S().window);
}

bool Window::Open(const WindowOptions& options) {
    // A second call keeps the existing window and ignores the new options.
    if (S().window) return true;
    if (!DisplayAvailable()) {
        Debug::LogWarning("Window: no display (DISPLAY and WAYLAND_DISPLAY are unset); running without a window");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("cannot start SDL video");
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Zero or negative sizes fall back one by one: 0x900 opens as 1280x900.
    const int w = options.width > 0 ? options.width : 1280;
    const int h = options.height > 0 ? options.height : 720;
    S().window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!S().window) return Fail("cannot create a " + std::to_string(w) + "x" + std::to_string(h) + " window");
    S().context = SDL_GL_CreateContext(S().window);
    if (!S().context) return Fail("cannot create an OpenGL 3.3 core context");
    if (SDL_GL_MakeCurrent(S().window, S().context) != 0) return Fail("cannot make the OpenGL context current");
    // The swap interval applies to the current context, so this must follow SDL_GL_MakeCurrent().
    SetVsync(options.vsync);
    // Clears a close request left from an earlier window, which would otherwise end the new one at
    // once.
    S().shouldClose = false;
    S().focused = true;
    // The real size can differ from the requested one, as with desktop fullscreen, so it is asked
    // for rather than assumed.
    UpdateViewportSize();
    Debug::Log("Window: " + std::to_string(Viewport::width()) + "x" + std::to_string(Viewport::height()) +
               (options.fullscreen ? " fullscreen" : "") + (options.vsync ? ", vsync" : ""));
    return true;
}

void Window::Close() {
    if (!S().window) return;
    SDL_GL_DeleteContext(S().context);
    SDL_DestroyWindow(S().window);
    S().context = nullptr;
    S().window = nullptr;
    // Balances the SDL_InitSubSystem() in Open(), so the window can be opened again later.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::isOpen() { return S().window != nullptr; }

void Window::PollEvents(const std::function<void(const SDL_Event&)>& onEvent) {
    if (!S().window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The callback sees every event, including those handled below, and before the close flag
        // or the size changes.
        if (onEvent) onEvent(e);
        if (e.type == SDL_QUIT) S().shouldClose = true;
        if (e.type != SDL_WINDOWEVENT) continue;
        switch (e.window.event) {
            // SIZE_CHANGED also arrives for changes made by the program, not just for the user's
            // resizing.
            case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateViewportSize(); break;
            case SDL_WINDOWEVENT_CLOSE: S().shouldClose = true; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST: {
                const bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                // Repeated focus events are dropped, so listeners hear only real changes. The
                // state is stored first, so hasFocus() already agrees inside a listener.
                if (gained == S().focused) break;
                S().focused = gained;
                S().focusChanged.Invoke(gained);
                break;
            }
            default: break;
        }
    }
}

void Window::Swap() {
    if (S().window) SDL_GL_SwapWindow(S().window);
}

bool Window::ShouldClose() { return S().shouldClose; }
void Window::RequestClose() { S().shouldClose = true; }

void Window::SetTitle(const std::string& title) {
    if (S().window) SDL_SetWindowTitle(S().window, title.c_str());
}

void Window::SetFullscreen(bool fullscreen) {
    if (!S().window) return;
    if (SDL_SetWindowFullscreen(S().window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Debug::LogWarning(std::string("Window: cannot change fullscreen mode: ") + SDL_GetError());
    // Refreshes the size at once instead of waiting for the next PollEvents(). After a failed
    // change it finds the old size again.
    UpdateViewportSize();
}

void Window::SetVsync(bool vsync) {
    // An interval of -1 asks for adaptive sync. Drivers without it return an error, and the call
    // below then tries 1.
    if (!S().window) return;
    // Adaptive sync first (tears instead of stalling when a frame is late), then plain vsync.
    if (vsync && SDL_GL_SetSwapInterval(-1) == 0) return;
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0)
        Debug::LogWarning(std::string("Window: cannot set the swap interval: ") + SDL_GetError());
}

bool Window::hasFocus() { return S().focused; }

EventList<bool>& Window::onFocusChanged() { return S().focusChanged; }

SDL_Window* Window::handle() { return S().window; }
