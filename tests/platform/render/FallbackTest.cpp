// Without a display or a GL context the game carries on headless, with a clear log line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RenderFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

namespace {

// Hides the display for one test and puts it back.
class NoDisplay {
public:
    NoDisplay() {
        for (auto& [name, saved] : vars_) {
            if (const char* v = std::getenv(name)) saved = v;
            unsetenv(name);
        }
    }
    ~NoDisplay() {
        for (auto& [name, saved] : vars_)
            if (!saved.empty()) setenv(name, saved.c_str(), 1);
    }

private:
    std::pair<const char*, std::string> vars_[2] = {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}};
};

class FallbackTest : public RenderFixture {};

TEST_F(FallbackTest, NoDisplayMeansHeadlessWithAReason) {
    NoDisplay hidden;
    EXPECT_FALSE(Window::DisplayAvailable());
    EXPECT_FALSE(render->StartWindowed(WindowOptions{}));
    EXPECT_TRUE(render->headless());
    EXPECT_FALSE(Window::isOpen());
    EXPECT_TRUE(log.Contains("no display"));
    // The frame still runs: culling and stats without any GL.
    GameObject::Create("Cam")->AddComponent<Camera>();
    CreatePrimitive(PrimitiveType::Box, "Box")->transform()->SetPosition({0, 0, 5});
    Step();
    EXPECT_EQ(render->stats().visibleRenderers, 1);
    EXPECT_EQ(render->stats().drawCalls, 0);
}

TEST_F(FallbackTest, HeadlessScreenshotWritesNothingAndSaysSo) {
    const auto path = std::filesystem::temp_directory_path() / "tt-headless-shot.png";
    std::filesystem::remove(path);
    EXPECT_FALSE(Screenshot::SaveScreenshot(path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(log.Contains("no window to capture"));
    // A request from inside a frame is answered (with the same warning) by the next Render.
    log.Clear();
    Screenshot::Request(path.string());
    Step();
    EXPECT_TRUE(log.Contains("no window to capture"));
    Step();
    EXPECT_EQ(log.Count("no window to capture"), 1) << "a request is answered once";
}

TEST(Screenshot, WritesPngAndNumbersFiles) {
    const auto dir = std::filesystem::temp_directory_path() / "tt-shots-test";
    std::filesystem::remove_all(dir);
    EXPECT_EQ(Screenshot::NextNumberedPath(dir).filename(), "screenshot-1.png");
    std::vector<Color32> pixels(4 * 2, Color32(10, 200, 30, 255));
    ASSERT_TRUE(Screenshot::WritePng(Screenshot::NextNumberedPath(dir).string(), pixels, 4, 2));
    EXPECT_TRUE(std::filesystem::exists(dir / "screenshot-1.png"));
    EXPECT_EQ(Screenshot::NextNumberedPath(dir).filename(), "screenshot-2.png");
    LogCapture log;
    EXPECT_FALSE(Screenshot::WritePng((dir / "bad.png").string(), pixels, 3, 3));
    EXPECT_TRUE(log.Contains("no picture"));
    std::filesystem::remove_all(dir);
}

}  // namespace
