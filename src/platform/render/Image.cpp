/*
 * Keeps RGBA pictures as one tightly packed block of bytes and moves them between memory and
 * picture files. Loading and decoding both obtain an SDL surface and copy its rows into a new
 * Image, while saving lends the block to a temporary surface. Reading a PNG's size takes a shorter
 * path that looks at the file header alone. Compare measures how far two pictures differ, and
 * Matches judges that result against a tolerance.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/render/SdlHandles.h"

namespace engine {

// Negative sizes become 0 before the buffer is sized; otherwise the conversion to size_t would ask
// for an enormous allocation.
Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Rgba8 Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Rows lie one after another, so in an image 10 wide the pixel (3, 2) has index 23 and starts
    // at byte 92.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Rgba8 colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

namespace {

// Needs a surface with four bytes per pixel in r, g, b, a order, because the bytes are copied
// unconverted.
Image FromSurface(const SDL_Surface* surface) {
    Image image(surface->w, surface->h);
    const auto* src = static_cast<const uint8_t*>(surface->pixels);
    // Copied row by row because a surface's pitch may include padding, which an Image does not
    // have.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.data() + static_cast<size_t>(y) * image.pitch(), src + static_cast<size_t>(y) * surface->pitch,
                    static_cast<size_t>(image.pitch()));
    return image;
}

}  // namespace

std::optional<Image> Image::LoadPng(const std::string& path) {
    SdlSurfacePtr surface = LoadRgbaSurface(path.c_str());
    if (!surface) {
        Log::Error("Image: cannot load " + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    return FromSurface(surface.get());
}

std::optional<Image> Image::Decode(std::string_view bytes) {
    // The size is handed on as an int, so anything above INT32_MAX must be refused before the
    // cast.
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) return std::nullopt;
    SdlSurfacePtr surface = DecodeRgbaSurface(bytes.data(), int(bytes.size()));
    if (!surface) {
        Log::Error(std::string("Image: not a picture: ") + SDL_GetError());
        return std::nullopt;
    }
    return FromSurface(surface.get());
}

std::optional<PixelSize> Image::ReadPngSize(const std::string& path) {
    // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height (big-endian).
    static constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::ifstream in(path, std::ios::binary);
    std::array<uint8_t, 24> header{};
    // The read is tested first, so a file shorter than 24 bytes fails before its contents are
    // compared.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        !std::equal(kSignature.begin(), kSignature.end(), header.begin()) ||
        std::memcmp(&header[12], "IHDR", 4) != 0) {
        Log::Error("Image: not a PNG file: " + path);
        return std::nullopt;
    }
    // Widening to uint32_t keeps the shift by 24 out of int's sign bit. The bytes 00 00 01 2C give
    // 300.
    auto be32 = [&](size_t at) {
        return static_cast<int>((uint32_t(header[at]) << 24) | (uint32_t(header[at + 1]) << 16) |
                                (uint32_t(header[at + 2]) << 8) | uint32_t(header[at + 3]));
    };
    const int w = be32(16), h = be32(20);
    // A value with its top bit set has turned negative in the cast, so this rejects oversized
    // dimensions as well as zero.
    if (w <= 0 || h <= 0) {
        Log::Error("Image: bad PNG size in " + path);
        return std::nullopt;
    }
    return PixelSize{w, h};
}

bool Image::SavePng(const std::string& path) const {
    if (empty()) {
        Log::Error("Image: nothing to save to " + path);
        return false;
    }
    // SDL only reads the pixels through this surface; the cast does not lead to writes.
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(data()), width_, height_, 32,
                                                             pitch(), SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Log::Error("Image: cannot save " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

ImageDifference Image::Compare(const Image& a, const Image& b, int channelTolerance) {
    ImageDifference diff;
    const size_t count = static_cast<size_t>(a.width_) * a.height_;
    if (a.width_ != b.width_ || a.height_ != b.height_) {
        // Without a common size no pixels can be paired, so the larger area is reported: 2 x 2
        // against 3 x 3 gives 9 differing pixels.
        diff.maxChannelDiff = 255;
        diff.differingPixels = std::max(count, static_cast<size_t>(b.width_) * b.height_);
        diff.differingPercent = 100;
        return diff;
    }
    diff.sameSize = true;
    for (size_t i = 0; i < count; ++i) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(a.pixels_[i * 4 + c]) - int(b.pixels_[i * 4 + c])));
        // The maximum ignores the tolerance, while the count below respects it: with tolerance 2,
        // a difference of 2 raises only the maximum.
        diff.maxChannelDiff = std::max(diff.maxChannelDiff, worst);
        if (worst > channelTolerance) ++diff.differingPixels;
    }
    // Two empty images have no pixels to divide by and count as equal.
    diff.differingPercent = count ? 100.0 * double(diff.differingPixels) / double(count) : 0.0;
    return diff;
}

bool Image::Matches(const Image& a, const Image& b, const ImageTolerance& tolerance) {
    const ImageDifference diff = Compare(a, b, tolerance.channel);
    // The size is checked separately, since a tolerance of 100 percent would otherwise accept
    // images of different sizes.
    return diff.sameSize && diff.differingPercent <= tolerance.differingPercent;
}

}  // namespace engine
