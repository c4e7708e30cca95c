#pragma once
// PNG screenshots of the window. SaveScreenshot reads the frame just drawn, so call it after the
// engine's frame and before Window::Swap(); from inside a frame (a key handler in Update, a
// script) use Request, which is fulfilled at the end of the next RenderSystem::Render().
// Headless runs have no picture: both log a warning and write nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/Color.h"

class Screenshot {
public:
    static bool SaveScreenshot(const std::string& path);
    static void Request(const std::string& path);
    // screenshot-<n>.png in the folder, n the first number not yet taken.
    static std::filesystem::path NextNumberedPath(const std::filesystem::path& folder);
    // Writes pixels (rows bottom first, as GL reads them) as a PNG; makes missing folders.
    static bool WritePng(const std::string& path, const std::vector<Color32>& pixels, int width, int height);

    // For the renderer: the pending request, emptied.
    static std::string TakeRequest();
};
