#pragma once
#include <unordered_map>

#include "platform/render/IRenderer.h"

namespace engine {

/// The headless renderer: keeps no pixels, only the textures' sizes and what was drawn, so
/// the game runs unchanged without a screen and tests can see that drawing happened.
class NullRenderer final : public IRenderer {
public:
    struct Stats {
        int64_t frames = 0;
        int64_t drawCalls = 0;  ///< DrawGeometry calls
        int64_t vertices = 0;
        int64_t triangles = 0;
    };

    explicit NullRenderer(PixelSize output = {1080, 1920}, float aspect = 9.f / 16.f);

    TextureId CreateTexture(int width, int height, TextureFormat format) override;
    bool UpdateTexture(TextureId texture, IntRect rect, std::span<const uint8_t> pixels) override;
    TextureId LoadTexture(const std::string& pngPath) override;
    void DestroyTexture(TextureId texture) override;
    PixelSize TextureSize(TextureId texture) const override;
    TextureId SilhouetteOf(TextureId texture) override;

    void BeginFrame(Color clear) override;
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                      BlendMode blend = BlendMode::Normal) override;
    void SetClipRect(IntRect) override {}
    void ClearClip() override {}

    PixelSize OutputSize() const override { return output_; }
    IntRect Viewport() const override { return viewport_; }
    Vec2 WindowToScreen(Vec2 windowPoint) const override;
    Image ReadPixels() override { return {}; }
    void EndFrame() override {}

    /// Stands in for a window resize.
    void SetOutputSize(PixelSize output);
    const Stats& stats() const { return stats_; }
    size_t TextureCount() const { return textures_.size(); }

private:
    TextureId Add(PixelSize size);

    PixelSize output_;
    float aspect_;
    IntRect viewport_;
    Stats stats_;
    TextureId nextId_ = 1;
    std::unordered_map<TextureId, PixelSize> textures_;
};

}  // namespace engine
