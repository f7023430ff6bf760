#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/render/Image.h"
#include "platform/render/SdlRenderer.h"

namespace render_test {

// A fresh folder under the system temp dir, removed with everything in it.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("forge-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::unique_ptr<engine::SdlRenderer> Offscreen(int width, int height) {
    auto renderer = engine::SdlRenderer::CreateOffscreen({width, height}, float(width) / float(height));
    EXPECT_NE(renderer, nullptr);
    return renderer;
}

// Uploads an image as an RGBA8 texture: a blank texture, then one update.
inline engine::TextureId Upload(engine::IRenderer& renderer, const engine::Image& image) {
    return renderer.IRenderer::LoadTexture(image);
}

// A 4x4 picture with one opaque colour per quadrant: red top-left, green top-right, blue
// bottom-left, yellow bottom-right.
inline engine::Image Quadrants() {
    engine::Image image(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool right = x >= 2, bottom = y >= 2;
            engine::Rgba8 c = !bottom ? (right ? engine::Rgba8{0, 255, 0, 255} : engine::Rgba8{255, 0, 0, 255})
                                      : (right ? engine::Rgba8{255, 255, 0, 255} : engine::Rgba8{0, 0, 255, 255});
            image.SetPixel(x, y, c);
        }
    return image;
}

// Each channel within `tolerance` of the expected value.
inline ::testing::AssertionResult Near(engine::Rgba8 actual, engine::Rgba8 expected, int tolerance = 2) {
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << "," << int(actual.a) << ") expected (" << int(expected.r) << ","
                                         << int(expected.g) << "," << int(expected.b) << "," << int(expected.a)
                                         << ")";
}

}  // namespace render_test
