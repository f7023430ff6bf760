#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace engine {

/// How far two images may differ and still count as the same picture.
struct ImageTolerance {
    int channel = 0;              ///< a pixel differs when any channel differs by more than this
    double differingPercent = 0;  ///< share of differing pixels allowed, 0..100
};

struct ImageDifference {
    bool sameSize = false;
    int maxChannelDiff = 0;      ///< largest difference of any channel of any pixel
    size_t differingPixels = 0;  ///< pixels beyond the channel tolerance
    double differingPercent = 0;
};

/// An RGBA picture in memory (rows top to bottom, four bytes per pixel, no padding).
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    int pitch() const { return width_ * 4; }

    /// Out-of-range coordinates read as transparent black and are ignored on write.
    Rgba8 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 colour);

    /// Any picture SDL_image reads, converted to RGBA; nullopt (logged) on failure.
    static std::optional<Image> LoadPng(const std::string& path);
    /// The same from the bytes of a picture file (a download); nullopt (logged) when they
    /// are not a picture.
    static std::optional<Image> Decode(std::string_view bytes);
    /// Width and height from a PNG header without decoding the pixels.
    static std::optional<PixelSize> ReadPngSize(const std::string& path);
    bool SavePng(const std::string& path) const;

    /// Pixels differ when a channel differs by more than `channelTolerance`. Images of
    /// different sizes differ entirely.
    static ImageDifference Compare(const Image& a, const Image& b, int channelTolerance = 0);
    static bool Matches(const Image& a, const Image& b, const ImageTolerance& tolerance);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
