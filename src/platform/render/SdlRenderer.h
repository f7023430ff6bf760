#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/IRenderer.h"
#include "platform/render/SdlHandles.h"

namespace engine {

struct WindowOptions {
    std::string title = "آهنگر — Forge";  ///< the game's name, then its Latin name
    int minWidth = 270, minHeight = 480;  ///< the smallest window the layout still reads in
    int width = 540, height = 960;  ///< window size in window coordinates
    std::optional<int> x, y;        ///< the window's place on the desktop; none: centred
    bool resizable = true;
    bool highDpi = true;  ///< draw at the drawable (pixel) size, not the window size
    bool vsync = true;
    float aspect = 9.f / 16.f;  ///< of the game viewport (width / height)
};

/// SDL_Renderer backend: a window (GPU renderer when available, software otherwise), or an
/// off-screen software renderer drawing into a surface. The off-screen form needs no video
/// driver and gives byte-identical pixels from run to run (reference images, screenshots).
///
/// Geometry is collected into one batch while texture, blend mode and clip stay the same
/// and handed to SDL_RenderGeometryRaw when one of them changes or the frame is read or
/// presented.
class SdlRenderer final : public IRenderer {
    struct Token {};

public:
    /// nullptr (logged) when no window can be opened.
    static std::unique_ptr<SdlRenderer> CreateWindowed(const WindowOptions& options = {});
    static std::unique_ptr<SdlRenderer> CreateOffscreen(PixelSize size, float aspect = 9.f / 16.f);

    SdlRenderer(Token, SdlWindowPtr window, SdlSurfacePtr surface, SdlRendererPtr renderer, float aspect,
                bool ownsVideo);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    TextureId CreateTexture(int width, int height, TextureFormat format) override;
    bool UpdateTexture(TextureId texture, IntRect rect, std::span<const uint8_t> pixels) override;
    TextureId LoadTexture(const std::string& pngPath) override;
    TextureId LoadTexture(const Image& picture) override;
    void DestroyTexture(TextureId texture) override;
    PixelSize TextureSize(TextureId texture) const override;
    TextureId SilhouetteOf(TextureId texture) override;

    void BeginFrame(Color clear) override;
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                      BlendMode blend = BlendMode::Normal) override;
    void SetClipRect(IntRect rect) override;
    void ClearClip() override;

    PixelSize OutputSize() const override;
    IntRect Viewport() const override { return viewport_; }
    Vec2 WindowToScreen(Vec2 windowPoint) const override;
    Image ReadPixels() override;
    void EndFrame() override;

    /// The window, or nullptr off-screen.
    SDL_Window* window() const { return window_.get(); }

private:
    struct TextureEntry {
        SdlTexturePtr texture;
        PixelSize size;
        TextureFormat format = TextureFormat::RGBA8;
        TextureId silhouette = 0;  ///< 0 until first asked for
        bool silhouetteStale = false;
        bool isSilhouette = false;
    };

    TextureId Register(SdlTexturePtr texture, PixelSize size, TextureFormat format, bool isSilhouette = false);
    /// A static RGBA8 texture of `pixels` (rows `pitch` bytes apart); `what` names it in the log.
    TextureId Upload(PixelSize size, const void* pixels, int pitch, const std::string& what);
    SdlTexturePtr MakeTexture(PixelSize size, int access) const;
    bool RedrawSilhouette(const TextureEntry& source, SDL_Texture* target);
    void ApplyViewportAndClip();
    void Flush();
    void SplitLargeTriangles(PixelSize textureSize);
    void SnapToTexels(PixelSize textureSize);

    SdlWindowPtr window_;
    SdlSurfacePtr surface_;
    SdlRendererPtr renderer_;
    float aspect_;
    bool ownsVideo_;
    bool softwareTexels_ = false;  ///< texture coordinates become whole texels (software renderer)
    IntRect viewport_;
    bool clipOn_ = false;
    IntRect clip_;
    TextureId nextId_ = 1;
    std::unordered_map<TextureId, TextureEntry> textures_;
    TextureId white_ = 0;  // stands in for "no texture"
    std::vector<uint8_t> scratch_;  // A8 -> RGBA conversion and blank uploads

    TextureId batchTexture_ = 0;
    BlendMode batchBlend_ = BlendMode::Normal;
    std::vector<Vertex> batchVertices_;
    std::vector<uint32_t> batchIndices_;
};

}  // namespace engine
