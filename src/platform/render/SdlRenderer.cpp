/*
 * Turns textured triangles into SDL_Renderer calls, for a window or an off-screen surface.
 * DrawGeometry only queues; Flush submits the queue, and each method that changes something queued
 * geometry depends on (clip, texture contents, render target) calls Flush before it does so.
 * Textures live in a table keyed by id, with an entry able to point to a second, whitened copy of
 * itself. A frame runs from BeginFrame, which recomputes the viewport, through draws and clips to
 * EndFrame. On a software renderer Flush first reshapes the batch, splitting large triangles and
 * then adjusting texture coordinates.
 */
#include "platform/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Normal leaves the switch and shares the final return, so a value outside the enum also blends as
// Normal.
SDL_BlendMode ToSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Normal:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

int BytesPerPixel(TextureFormat format) { return format == TextureFormat::A8 ? 1 : 4; }

}  // namespace

// Each failure after SDL_InitSubSystem has to give the video subsystem back by hand, because no
// object exists yet whose destructor would do it. Once the SdlRenderer is built with ownsVideo
// true, its destructor takes over that duty.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindowed(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("SdlRenderer: no video: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    SdlWindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         options.width, options.height, flags));
    if (!window) {
        Log::Error(std::string("SdlRenderer: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // The index -1 lets SDL pick the first driver that supports the requested flags.
    SdlRendererPtr renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
    if (!renderer) {
        Log::Warning(std::string("SdlRenderer: no accelerated renderer, using software: ") + SDL_GetError());
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        Log::Error(std::string("SdlRenderer: cannot create a renderer: ") + SDL_GetError());
        // The window must go before the video subsystem it belongs to; left to the unique_ptr, it
        // would be destroyed only on return, after SDL_QuitSubSystem.
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(Token{}, std::move(window), nullptr, std::move(renderer), options.aspect,
                                         true);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(PixelSize size, float aspect) {
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Error(std::string("SdlRenderer: cannot create an off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    // The software renderer draws straight into the surface's pixels without owning it, so the
    // surface is handed to the object as well and must outlive the renderer.
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        Log::Error(std::string("SdlRenderer: cannot create a software renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(Token{}, nullptr, std::move(surface), std::move(renderer), aspect, false);
}

SdlRenderer::SdlRenderer(Token, SdlWindowPtr window, SdlSurfacePtr surface, SdlRendererPtr renderer, float aspect,
                         bool ownsVideo)
    : window_(std::move(window)),
      surface_(std::move(surface)),
      renderer_(std::move(renderer)),
      aspect_(aspect),
      ownsVideo_(ownsVideo) {
    SDL_RendererInfo info{};
    // Asks the renderer itself rather than the creation path, since a window may have fallen back
    // to software too.
    softwareTexels_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    viewport_ = LetterboxViewport(OutputSize(), aspect_);
    // A single A8 texel of 255 becomes opaque white, so multiplying by it leaves a vertex colour
    // unchanged. This needs renderer_ in place and goes through the ordinary texture path, which
    // takes an id from nextId_ like any other texture.
    white_ = CreateTexture(1, 1, TextureFormat::A8);
    const uint8_t opaque = 255;
    UpdateTexture(white_, {0, 0, 1, 1}, {&opaque, 1});
}

SdlRenderer::~SdlRenderer() {
    // Textures die before their renderer, the renderer before its window or surface.
    textures_.clear();
    renderer_.reset();
    window_.reset();
    surface_.reset();
    // SDL counts subsystem starts and stops in pairs: this returns the one start made by
    // CreateWindowed, and the off-screen form made none.
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The SDL texture is RGBA32 whatever the TextureFormat; A8 exists only as a note in the table
// entry, and UpdateTexture expands its data. A failure is logged here and comes back as null.
SdlTexturePtr SdlRenderer::MakeTexture(PixelSize size, int access) const {
    SdlTexturePtr texture(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, access, size.width, size.height));
    if (!texture) {
        Log::Error(std::string("SdlRenderer: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

// Ids count up from 1 and are not taken back on destruction, so an old handle finds no entry
// instead of somebody else's texture, and 0 stays free to mean none. The insertion may rehash the
// table, which invalidates iterators a caller holds.
TextureId SdlRenderer::Register(SdlTexturePtr texture, PixelSize size, TextureFormat format, bool isSilhouette) {
    const TextureId id = nextId_++;
    TextureEntry& entry = textures_[id];
    entry.texture = std::move(texture);
    entry.size = size;
    entry.format = format;
    entry.isSilhouette = isSilhouette;
    return id;
}

TextureId SdlRenderer::CreateTexture(int width, int height, TextureFormat format) {
    if (width <= 0 || height <= 0) {
        Log::Error("SdlRenderer: bad texture size " + std::to_string(width) + "x" + std::to_string(height));
        return 0;
    }
    SdlTexturePtr texture = MakeTexture({width, height}, SDL_TEXTUREACCESS_STATIC);
    if (!texture) return 0;
    // GPU textures start with undefined contents; the promise is transparent.
    scratch_.assign(size_t(width) * height * 4, 0);
    SDL_UpdateTexture(texture.get(), nullptr, scratch_.data(), width * 4);
    return Register(std::move(texture), {width, height}, format);
}

// Rows in `pixels` are packed without padding, in the texture's own format: a 4 x 2 area takes at
// least 8 bytes for A8 and 32 for RGBA8. Silhouettes are refused because their contents are
// derived from their source.
bool SdlRenderer::UpdateTexture(TextureId id, IntRect rect, std::span<const uint8_t> pixels) {
    auto it = textures_.find(id);
    if (it == textures_.end() || it->second.isSilhouette) {
        Log::Error("SdlRenderer: update of an unknown texture");
        return false;
    }
    TextureEntry& entry = it->second;
    const int bpp = BytesPerPixel(entry.format);
    if (rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.w > entry.size.width ||
        rect.y + rect.h > entry.size.height || pixels.size() < size_t(rect.w) * rect.h * bpp) {
        Log::Error("SdlRenderer: texture update outside the texture or short of data");
        return false;
    }
    Flush();  // geometry already queued was meant to show the old contents
    const SDL_Rect area{rect.x, rect.y, rect.w, rect.h};
    const uint8_t* rgba = pixels.data();
    if (entry.format == TextureFormat::A8) {
        // SDL has no alpha-only format: coverage becomes white with that alpha.
        scratch_.resize(size_t(rect.w) * rect.h * 4);
        for (size_t i = 0, n = size_t(rect.w) * rect.h; i < n; ++i) {
            scratch_[i * 4] = scratch_[i * 4 + 1] = scratch_[i * 4 + 2] = 255;
            scratch_[i * 4 + 3] = pixels[i];
        }
        rgba = scratch_.data();
    }
    // The row length is four bytes per pixel for both formats, as A8 data has been expanded by
    // now.
    if (SDL_UpdateTexture(entry.texture.get(), &area, rgba, rect.w * 4) != 0) {
        Log::Error(std::string("SdlRenderer: texture update failed: ") + SDL_GetError());
        return false;
    }
    // Set even when no silhouette exists yet; SilhouetteOf clears it after drawing one.
    entry.silhouetteStale = true;
    return true;
}

TextureId SdlRenderer::LoadTexture(const std::string& pngPath) {
    SdlSurfacePtr surface = LoadRgbaSurface(pngPath.c_str());
    if (!surface) {
        Log::Error("SdlRenderer: cannot load " + pngPath + ": " + SDL_GetError());
        return 0;
    }
    return Upload({surface->w, surface->h}, surface->pixels, surface->pitch, pngPath);
}

TextureId SdlRenderer::LoadTexture(const Image& picture) {
    return Upload({picture.width(), picture.height()}, picture.data(), picture.pitch(), "a decoded picture");
}

// Unlike UpdateTexture, this takes rows with padding, since `pitch` is passed on to SDL. The
// texture is registered only after its pixels have arrived, so a failed upload leaves no entry
// behind.
TextureId SdlRenderer::Upload(PixelSize size, const void* pixels, int pitch, const std::string& what) {
    SdlTexturePtr texture = MakeTexture(size, SDL_TEXTUREACCESS_STATIC);
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, pixels, pitch) != 0) {
        Log::Error("SdlRenderer: cannot upload " + what);
        return 0;
    }
    return Register(std::move(texture), size, TextureFormat::RGBA8);
}

void SdlRenderer::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    // Queued triangles refer to the texture by id and would no longer find it after the erase.
    Flush();
    // Copied out first, because erasing the entry destroys the field that holds it.
    const TextureId silhouette = it->second.silhouette;
    textures_.erase(it);
    if (silhouette) textures_.erase(silhouette);
}

PixelSize SdlRenderer::TextureSize(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? PixelSize{} : it->second.size;
}

// Builds the white copy on first request and then returns the same id while the source is
// unchanged. After an update the copy is redrawn into its existing texture, so ids already handed
// out stay valid. May flush the batch and switch render targets, so a call in mid-frame can split
// a batch.
TextureId SdlRenderer::SilhouetteOf(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return 0;
    // Coverage textures are white already.
    if (it->second.format == TextureFormat::A8 || it->second.isSilhouette) return id;
    if (it->second.silhouette && !it->second.silhouetteStale) return it->second.silhouette;

    SDL_Texture* target = nullptr;
    if (it->second.silhouette) {
        target = textures_.at(it->second.silhouette).texture.get();
    } else {
        // Only a texture with target access can be rendered into, which RedrawSilhouette does.
        SdlTexturePtr made = MakeTexture(it->second.size, SDL_TEXTUREACCESS_TARGET);
        if (!made) return 0;
        target = made.get();
        const PixelSize size = it->second.size;
        const TextureId silhouette = Register(std::move(made), size, TextureFormat::RGBA8, true);
        it = textures_.find(id);  // Register may have rehashed
        it->second.silhouette = silhouette;
    }
    if (!RedrawSilhouette(it->second, target)) return 0;
    it->second.silhouetteStale = false;
    return it->second.silhouette;
}

bool SdlRenderer::RedrawSilhouette(const TextureEntry& source, SDL_Texture* target) {
    // Whatever is queued belongs to the frame and must be drawn before the target changes, or it
    // would land in the silhouette.
    Flush();
    SDL_Renderer* r = renderer_.get();
    if (SDL_SetRenderTarget(r, target) != 0) {
        Log::Error(std::string("SdlRenderer: no render targets for the flash: ") + SDL_GetError());
        return false;
    }
    // Copy the source as it is, then add opaque white: colour saturates to white while
    // additive blending leaves the destination alpha untouched.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // Without blending, the copy carries over colour and alpha exactly. A texel (200, 40, 0, 128)
    // is copied as it is, and the additive fill then makes it (255, 255, 255, 128).
    SDL_SetTextureBlendMode(source.texture.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, source.texture.get(), nullptr, nullptr);
    SDL_SetTextureBlendMode(source.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_ADD);
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderFillRect(r, nullptr);
    SDL_SetRenderTarget(r, nullptr);
    // The frame's own viewport and clip are set again, so that drawing goes on as before the
    // detour.
    ApplyViewportAndClip();
    return true;
}

// The viewport goes first because SDL takes the clip rectangle relative to it. A null clip
// switches clipping off.
void SdlRenderer::ApplyViewportAndClip() {
    const SDL_Rect vp{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    SDL_RenderSetViewport(renderer_.get(), &vp);
    const SDL_Rect clip{clip_.x, clip_.y, clip_.w, clip_.h};
    SDL_RenderSetClipRect(renderer_.get(), clipOn_ ? &clip : nullptr);
}

// Anything still queued from before is dropped, not drawn. The viewport is worked out anew here,
// so a resized window takes effect with the next frame.
void SdlRenderer::BeginFrame(Color clear) {
    batchVertices_.clear();
    batchIndices_.clear();
    SDL_Renderer* r = renderer_.get();
    viewport_ = LetterboxViewport(OutputSize(), aspect_);
    clipOn_ = false;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderSetViewport(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);  // the bars
    SDL_RenderClear(r);
    ApplyViewportAndClip();
    const Rgba8 c = ToRgba8(clear);
    // Blending off makes the clear colour replace the black below it, alpha included.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    // A filled rectangle keeps to the viewport, whereas SDL_RenderClear ignores it and would paint
    // over the bars.
    SDL_RenderFillRect(r, nullptr);
}

void SdlRenderer::DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                               BlendMode blend) {
    // Checked before anything is queued, so one bad call is skipped whole and cannot spoil
    // geometry already in the batch. Flush and the splitting code rely on indices being in range.
    if (indices.size() % 3 != 0 ||
        std::any_of(indices.begin(), indices.end(), [&](uint32_t i) { return i >= vertices.size(); })) {
        Log::Error("SdlRenderer: geometry with bad indices skipped");
        return;
    }
    if (indices.empty()) return;
    if (texture != batchTexture_ || blend != batchBlend_) {
        // Must come before the two assignments, since Flush draws with the old batchTexture_ and
        // batchBlend_.
        Flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    const auto base = static_cast<uint32_t>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), vertices.begin(), vertices.end());
    // Indices are shifted past the vertices already queued: with 4 in the batch, a quad 0 1 2 0 2
    // 3 is stored as 4 5 6 4 6 7.
    for (uint32_t i : indices) batchIndices_.push_back(base + i);
}

void SdlRenderer::Flush() {
    if (batchIndices_.empty()) {
        batchVertices_.clear();
        return;
    }
    // Plain colour goes through a white texture too: the software renderer ignores the
    // blend mode of untextured triangles on a surface with alpha.
    auto it = textures_.find(batchTexture_ ? batchTexture_ : white_);
    SDL_Texture* texture = it == textures_.end() ? nullptr : it->second.texture.get();
    if (softwareTexels_ && it != textures_.end()) {
        // Splitting comes first, so that the midpoints it adds are snapped along with the original
        // corners.
        SplitLargeTriangles(it->second.size);
        SnapToTexels(it->second.size);
    }
    SDL_SetTextureBlendMode(texture, ToSdl(batchBlend_));
    const Vertex& first = batchVertices_.front();
    static_assert(sizeof(Rgba8) == sizeof(SDL_Color));
    // SDL reads positions, colours and coordinates directly out of the Vertex array, stepping
    // sizeof(Vertex) for each; the last argument gives the width of an index.
    if (SDL_RenderGeometryRaw(renderer_.get(), texture, &first.position.x, sizeof(Vertex),
                              reinterpret_cast<const SDL_Color*>(&first.color), sizeof(Vertex), &first.uv.x,
                              sizeof(Vertex), int(batchVertices_.size()), batchIndices_.data(),
                              int(batchIndices_.size()), sizeof(uint32_t)) != 0)
        Log::Error(std::string("SdlRenderer: geometry failed: ") + SDL_GetError());
    batchVertices_.clear();
    batchIndices_.clear();
}

namespace {

// SDL's software rasteriser interpolates texture coordinates in 32-bit integers: a
// triangle's pixel area times its texel coordinates past about 2^29 overflows, and it
// draws garbage or crashes (a full-screen panel cut from a large atlas at 1080 x 1920).
// Triangles beyond a safe margin of that are cut into four at their edge midpoints until
// they are small enough; the mapping stays the same affine one.
constexpr double kSafeAreaTimesTexel = double(1 << 25);
// Bounds the recursion whatever the input: one triangle yields at most 4^10 pieces.
constexpr int kMaxSplitDepth = 10;

// Colour channels are averaged as ints, which avoids wrapping at 255, and halves round up: 0 and
// 255 give 128.
Vertex Midpoint(const Vertex& a, const Vertex& b) {
    auto mid = [](uint8_t x, uint8_t y) { return uint8_t((int(x) + int(y) + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
            {(a.uv.x + b.uv.x) / 2, (a.uv.y + b.uv.y) / 2}};
}

// Multiplies the area in pixels by the furthest texel coordinate plus one. Half of a 1080 x 1920
// panel covers 1,036,800 pixels; reaching texel 2048 that gives about 2.1 billion against a limit
// of 33,554,432. Each split quarters the area, and at depth 3 the product is at most 16,200 x 2049
// = 33,193,800, which passes.
bool TooLarge(const Vertex& a, const Vertex& b, const Vertex& c, float w, float h) {
    const double area = std::abs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                 double(c.position.x - a.position.x) * (b.position.y - a.position.y)) / 2;
    const double texel = 1 + std::max({a.uv.x * w, b.uv.x * w, c.uv.x * w, a.uv.y * h, b.uv.y * h, c.uv.y * h});
    return area * texel > kSafeAreaTimesTexel;
}

// Corners are passed as indices, not references, because push_back may move the vertices. The four
// pieces cover the triangle exactly and keep its winding; the originals stay in the array and are
// used again by the corner pieces.
void Split(std::vector<Vertex>& vertices, std::vector<uint32_t>& out, uint32_t i0, uint32_t i1, uint32_t i2, float w,
           float h, int depth) {
    if (depth >= kMaxSplitDepth || !TooLarge(vertices[i0], vertices[i1], vertices[i2], w, h)) {
        out.insert(out.end(), {i0, i1, i2});
        return;
    }
    const auto m01 = uint32_t(vertices.size());
    vertices.push_back(Midpoint(vertices[i0], vertices[i1]));
    vertices.push_back(Midpoint(vertices[i1], vertices[i2]));
    vertices.push_back(Midpoint(vertices[i2], vertices[i0]));
    const uint32_t m12 = m01 + 1, m20 = m01 + 2;
    Split(vertices, out, i0, m01, m20, w, h, depth + 1);
    Split(vertices, out, m01, i1, m12, w, h, depth + 1);
    Split(vertices, out, m20, m12, i2, w, h, depth + 1);
    Split(vertices, out, m01, m12, m20, w, h, depth + 1);
}

}  // namespace

void SdlRenderer::SplitLargeTriangles(PixelSize size) {
    const float w = float(size.width), h = float(size.height);
    bool any = false;
    // Looks for a large triangle before doing anything, so a batch without one costs no allocation
    // or copy.
    for (size_t i = 0; i + 2 < batchIndices_.size() && !any; i += 3)
        any = TooLarge(batchVertices_[batchIndices_[i]], batchVertices_[batchIndices_[i + 1]],
                       batchVertices_[batchIndices_[i + 2]], w, h);
    if (!any) return;
    std::vector<uint32_t> indices;
    indices.reserve(batchIndices_.size() * 2);
    for (size_t i = 0; i + 2 < batchIndices_.size(); i += 3)
        Split(batchVertices_, indices, batchIndices_[i], batchIndices_[i + 1], batchIndices_[i + 2], w, h, 0);
    batchIndices_ = std::move(indices);
}

void SdlRenderer::SnapToTexels(PixelSize size) {
    // The software renderer turns each texture coordinate into a whole texel by truncating
    // u * width, so 2/3 of a 3-texel texture (1.9999999 in floats) would start a texel
    // early. Half a texel past the nearest boundary truncates to it; SDL refuses values
    // beyond 1, and 1 itself is exact. (It also spreads a span of n texels as if n - 1
    // wide, the last showing only at the far edge: unseen at real sprite sizes.)
    auto snap = [](float coordinate, float texels) {
        // For 2/3 of 3 texels this gives (2 + 0.5) / 3 = 0.833, which times 3 truncates to 2 as
        // wanted. A coordinate of 1 would become 3.5 / 3 and is held at 1.
        return std::min(1.f, (std::round(coordinate * texels) + 0.5f) / texels);
    };
    const float w = float(size.width), h = float(size.height);
    for (Vertex& v : batchVertices_) v.uv = {snap(v.uv.x, w), snap(v.uv.y, h)};
}

void SdlRenderer::SetClipRect(IntRect rect) {
    // The queued geometry was drawn under the previous clip and has to be submitted while that
    // still applies.
    Flush();
    clipOn_ = true;
    clip_ = {rect.x, rect.y, std::max(rect.w, 0), std::max(rect.h, 0)};
    ApplyViewportAndClip();
}

void SdlRenderer::ClearClip() {
    Flush();
    clipOn_ = false;
    ApplyViewportAndClip();
}

PixelSize SdlRenderer::OutputSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(renderer_.get(), &size.width, &size.height);
    return size;
}

// Scales window coordinates to output pixels, then moves the origin to the viewport's bottom-left
// corner with y up. In a 540 x 960 window with a 1080 x 1920 output filled by the viewport, (270,
// 240) becomes (540, 1440). Points on the bars give results outside the viewport. Off-screen there
// is no window and the scale stays 1.
Vec2 SdlRenderer::WindowToScreen(Vec2 p) const {
    float scaleX = 1, scaleY = 1;
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_.get(), &ww, &wh);
        const PixelSize out = OutputSize();
        if (ww > 0 && wh > 0) {
            scaleX = float(out.width) / float(ww);
            scaleY = float(out.height) / float(wh);
        }
    }
    return {p.x * scaleX - float(viewport_.x), float(viewport_.y + viewport_.h) - p.y * scaleY};
}

Image SdlRenderer::ReadPixels() {
    // Without this the picture would lack the geometry still waiting in the batch.
    Flush();
    Image image(viewport_.w, viewport_.h);
    if (image.empty()) return image;
    // With a viewport set, a null rect reads exactly the viewport.
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), image.pitch()) != 0) {
        Log::Error(std::string("SdlRenderer: cannot read pixels: ") + SDL_GetError());
        return {};
    }
    return image;
}

void SdlRenderer::EndFrame() {
    Flush();
    SDL_RenderPresent(renderer_.get());
}

}  // namespace engine
