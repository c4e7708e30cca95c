/*
 * Turns a bottom-up block of pixels into a PNG on disk, either at once from the renderer's last
 * frame or through a path parked for later. The parked path is one static string, so a second
 * request before the renderer collects it replaces the first.
 */
#include "platform/render/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <system_error>

#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace {
std::string& Pending() {
    static std::string path;
    return path;
}
}  // namespace

bool Screenshot::WritePng(const std::string& path, const std::vector<Color32>& pixels, int width, int height) {
    // The size check keeps the encoder inside the buffer: a 4x3 picture must hold exactly 12
    // pixels.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Debug::LogError("Screenshot: no picture to write to " + path);
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // The error code is not examined, since a folder that could not be made shows up as a failed
    // write below.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // PNG rows run top to bottom. The flip flag is global to stb, so it is put back after the
    // write.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4);
    stbi_flip_vertically_on_write(0);
    if (!ok) {
        Debug::LogError("Screenshot: cannot write " + path);
        return false;
    }
    Debug::Log("Screenshot: wrote " + path + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return true;
}

bool Screenshot::SaveScreenshot(const std::string& path) {
    RenderSystem* renderer = RenderSystem::Instance();
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    if (!renderer || !renderer->CaptureFrame(pixels, w, h)) {
        Debug::LogWarning("Screenshot: no window to capture; " + path + " not written");
        return false;
    }
    return WritePng(path, pixels, w, h);
}

void Screenshot::Request(const std::string& path) { Pending() = path; }

std::string Screenshot::TakeRequest() {
    std::string path;
    // Swapping empties the request as it is read, so one request is handed out once.
    path.swap(Pending());
    return path;
}

std::filesystem::path Screenshot::NextNumberedPath(const std::filesystem::path& folder) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = folder / ("screenshot-" + std::to_string(n) + ".png");
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}
