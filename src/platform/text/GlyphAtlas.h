#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

/// Names one rendered glyph image: the sized font (Font::Id), the glyph, the outline width
/// in 1/64 px (0 = the fill) and the horizontal subpixel phase (quarters of a pixel).
struct GlyphKey {
    uint32_t font = 0;
    uint32_t glyph = 0;
    uint16_t outline = 0;
    uint8_t subpixel = 0;
    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
        return (static_cast<size_t>(k.font) << 40) ^ (static_cast<size_t>(k.outline) << 24) ^
               (static_cast<size_t>(k.subpixel) << 20) ^ k.glyph;
    }
};

/// A coverage bitmap to store: rows of `width` bytes, `pitch` bytes apart. `left` and `top`
/// place it relative to the pen position on the baseline (top is up from the baseline).
struct GlyphBitmap {
    int width = 0, height = 0, pitch = 0;
    const uint8_t* pixels = nullptr;
    int left = 0, top = 0;
};

/// Where a glyph image lives. Width 0 marks a glyph with nothing to draw (a space, or an
/// image too large for any page).
struct AtlasGlyph {
    uint16_t page = 0;
    uint16_t x = 0, y = 0, width = 0, height = 0;
    int16_t left = 0, top = 0;
};

/// CPU-side pages of 8-bit coverage that glyph images are packed into, shelf by shelf. A
/// page's `version` changes whenever its pixels do (and is never reused), and the rows
/// written since the last TakeDirtyRows are kept, so a renderer re-uploads only what
/// changed. Memory is bounded by the page limit: when every page is full, Insert fails and
/// the owner decides when to Clear.
class GlyphAtlas {
public:
    /// Rows [top, bottom) of a page; empty when top >= bottom.
    struct RowSpan {
        int top = 0, bottom = 0;
        bool Empty() const { return top >= bottom; }
    };
    struct Page {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;
        uint32_t version = 0;
        /// Rows written since the last TakeDirtyRows; a new page is dirty whole.
        RowSpan dirty;
    };

    explicit GlyphAtlas(int pageSize = 1024, int maxPages = 4, int padding = 1);

    std::optional<AtlasGlyph> Find(const GlyphKey& key) const;
    /// Copies the bitmap into a free spot. Nullopt when no page has room left; an image that
    /// could never fit a page is logged and stored as nothing to draw.
    std::optional<AtlasGlyph> Insert(const GlyphKey& key, const GlyphBitmap& bitmap);
    /// Forgets every glyph and page; the generation moves on, so older quads are stale.
    void Clear();
    /// The rows of `page` written since the last call, which are then taken as uploaded.
    RowSpan TakeDirtyRows(size_t page);

    const std::vector<Page>& Pages() const { return pages_; }
    uint32_t Generation() const { return generation_; }
    size_t GlyphCount() const { return glyphs_.size(); }

private:
    struct Shelf {
        int y, height, x;
    };
    struct PageSpace {
        std::vector<Shelf> shelves;
        int bottom;  // first row below the last shelf
    };
    bool Place(int width, int height, int& page, int& x, int& y);
    bool PlaceOnShelf(int width, int height, bool tight, int& page, int& x, int& y);
    void AddPage();

    int pageSize_, maxPages_, padding_;
    std::vector<Page> pages_;
    std::vector<PageSpace> space_;
    std::unordered_map<GlyphKey, AtlasGlyph, GlyphKeyHash> glyphs_;
    uint32_t generation_ = 0;
    uint32_t lastVersion_ = 0;  // versions never repeat, not even across Clear
};

}  // namespace engine
