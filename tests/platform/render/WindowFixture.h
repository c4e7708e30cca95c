#pragma once
// The real window for the picture checks: a test is skipped without a display (CI runs under
// Xvfb). Frames read back as Pictures; PNGs for people to look at go to ScreenshotDir()
// ($TT_SCREENSHOT_DIR, else the temp folder).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Window.h"

inline std::filesystem::path ScreenshotDir() {
    const char* dir = std::getenv("TT_SCREENSHOT_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
}

inline float Luma(Color32 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// A captured frame, rows bottom first like screen coordinates.
struct Picture {
    std::vector<Color32> pixels;
    int width = 0, height = 0;
    Color32 At(float x, float y) const {
        const int ix = std::clamp(static_cast<int>(x), 0, width - 1), iy = std::clamp(static_cast<int>(y), 0, height - 1);
        return pixels[static_cast<size_t>(iy) * static_cast<size_t>(width) + static_cast<size_t>(ix)];
    }
    Color32 At(Vector3 screen) const { return At(screen.x, screen.y); }
    // Mean luma of the (2r+1)^2 patch around a screen point.
    float Luma(Vector3 screen, int r = 4) const {
        float sum = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) sum += ::Luma(At(screen.x + static_cast<float>(dx), screen.y + static_cast<float>(dy)));
        return sum / static_cast<float>((2 * r + 1) * (2 * r + 1));
    }
};

// A RenderFixture with the window open at kWidth x kHeight. A test that derives its own SetUp
// returns when IsSkipped() or HasFatalFailure() after calling this one.
class WindowFixture : public RenderFixture {
protected:
    static constexpr int kWidth = 960, kHeight = 540;
    void SetUp() override {
        RenderFixture::SetUp();
        if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display: set DISPLAY (e.g. Xvfb :99) to run the window checks";
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false;
        options.title = "Torque Town window test";
        ASSERT_TRUE(render->StartWindowed(options)) << "a display is set but no GL 3.3 window could be made";
    }
    Picture Capture() {
        Picture p;
        EXPECT_TRUE(render->CaptureFrame(p.pixels, p.width, p.height));
        return p;
    }
};
