#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Image.h"
#include "platform/render/RenderTypes.h"

namespace engine {

/// What the game draws with. Coordinates are pixels of the game viewport: the fixed-aspect
/// area inside the output (letter-boxed by black bars), origin top-left, y down. Clip
/// rectangles use the same space.
///
/// One frame: BeginFrame, any number of DrawGeometry (batched while texture and blend mode
/// stay the same), optionally ReadPixels, then EndFrame (present). Failures are logged and
/// reported through return values (0, false, empty image), never thrown.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    /// A blank (transparent) texture; 0 on failure.
    virtual TextureId CreateTexture(int width, int height, TextureFormat format) = 0;
    /// Replaces `rect` of the texture with tightly packed rows of its format (4 or 1 bytes
    /// per pixel). False (logged) when the rect leaves the texture or the data is short.
    virtual bool UpdateTexture(TextureId texture, IntRect rect, std::span<const uint8_t> pixels) = 0;
    /// An RGBA8 texture from a PNG file; 0 on failure.
    virtual TextureId LoadTexture(const std::string& pngPath) = 0;
    /// An RGBA8 texture from a picture decoded beforehand (start-up decodes before the
    /// renderer exists); 0 on failure. By default a blank texture updated once.
    virtual TextureId LoadTexture(const Image& picture);
    virtual void DestroyTexture(TextureId texture) = 0;
    /// {0, 0} for an unknown texture.
    virtual PixelSize TextureSize(TextureId texture) const = 0;
    /// A texture with the same alpha as `texture` and white colour (made on first request,
    /// kept up to date with UpdateTexture, released with the source). Used by the hit flash.
    virtual TextureId SilhouetteOf(TextureId texture) = 0;

    virtual void BeginFrame(Color clear) = 0;
    /// Triangles (three indices each) of `vertices`; texture 0 draws plain colour.
    virtual void DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                              std::span<const uint32_t> indices, BlendMode blend = BlendMode::Normal) = 0;
    virtual void SetClipRect(IntRect rect) = 0;
    virtual void ClearClip() = 0;

    /// The whole output (window drawable or off-screen surface) in pixels.
    virtual PixelSize OutputSize() const = 0;
    /// The game viewport inside the output, in output pixels.
    virtual IntRect Viewport() const = 0;
    /// A pointer position in window coordinates (as input events report them, which differ
    /// from output pixels on high-DPI screens) to engine screen coordinates: pixels of the
    /// game viewport with the origin at its bottom-left and y up (what Camera expects).
    virtual Vec2 WindowToScreen(Vec2 windowPoint) const = 0;

    /// The viewport's pixels as drawn so far this frame (call before EndFrame); empty when
    /// the renderer keeps no pixels.
    virtual Image ReadPixels() = 0;
    virtual void EndFrame() = 0;
};

/// The largest rectangle of `aspect` (width / height) centred in `output`.
IntRect LetterboxViewport(PixelSize output, float aspect);

}  // namespace engine
