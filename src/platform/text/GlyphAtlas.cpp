/*
 * Packs 8-bit glyph images into square pages and remembers where each one went. Insert asks Place
 * for a spot, copies the rows in, then marks the page changed through its version and dirty rows.
 * Place works on space_, which runs parallel to pages_: entry p holds the shelves of page p. Spots
 * are not freed singly; only Clear makes room again.
 */
#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

// The 8192 limit keeps positions and sizes within the 16-bit fields of AtlasGlyph.
GlyphAtlas::GlyphAtlas(int pageSize, int maxPages, int padding)
    : pageSize_(std::clamp(pageSize, 16, 8192)), maxPages_(std::max(maxPages, 1)), padding_(std::max(padding, 0)) {}

std::optional<AtlasGlyph> GlyphAtlas::Find(const GlyphKey& key) const {
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) return std::nullopt;
    return it->second;
}

std::optional<AtlasGlyph> GlyphAtlas::Insert(const GlyphKey& key, const GlyphBitmap& bitmap) {
    if (auto known = Find(key)) return known;
    AtlasGlyph glyph;
    glyph.left = static_cast<int16_t>(bitmap.left);
    glyph.top = static_cast<int16_t>(bitmap.top);
    // An empty image is stored too, so the next Find hits and the caller need not render it again.
    // The pitch test also turns away negative pitches.
    if (bitmap.width <= 0 || bitmap.height <= 0 || !bitmap.pixels || bitmap.pitch < bitmap.width)
        return glyphs_[key] = glyph;
    if (bitmap.width + 2 * padding_ > pageSize_ || bitmap.height + 2 * padding_ > pageSize_) {
        Log::Warning("GlyphAtlas: glyph " + std::to_string(key.glyph) + " of " + std::to_string(bitmap.width) +
                     "x" + std::to_string(bitmap.height) + " px exceeds a page; not drawn");
        return glyphs_[key] = glyph;
    }

    int page = 0, x = 0, y = 0;
    // Nothing is stored on failure, so the same key can be inserted after a Clear.
    if (!Place(bitmap.width, bitmap.height, page, x, y)) return std::nullopt;
    // Taken only after Place, which may add a page and reallocate pages_.
    Page& target = pages_[page];
    for (int row = 0; row < bitmap.height; ++row)
        std::memcpy(&target.pixels[static_cast<size_t>(y + row) * target.width + x],
                    bitmap.pixels + static_cast<ptrdiff_t>(row) * bitmap.pitch, static_cast<size_t>(bitmap.width));
    target.version = ++lastVersion_;
    // One span covers all changes: rows 1 to 11 and 40 to 50 become 1 to 50.
    target.dirty = target.dirty.Empty() ? RowSpan{y, y + bitmap.height}
                                        : RowSpan{std::min(target.dirty.top, y),
                                                  std::max(target.dirty.bottom, y + bitmap.height)};

    glyph.page = static_cast<uint16_t>(page);
    glyph.x = static_cast<uint16_t>(x);
    glyph.y = static_cast<uint16_t>(y);
    glyph.width = static_cast<uint16_t>(bitmap.width);
    glyph.height = static_cast<uint16_t>(bitmap.height);
    return glyphs_[key] = glyph;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    pages_.clear();
    space_.clear();
    ++generation_;
}

GlyphAtlas::RowSpan GlyphAtlas::TakeDirtyRows(size_t page) {
    if (page >= pages_.size()) return {};
    return std::exchange(pages_[page].dirty, RowSpan{});
}

// Tries a shelf of similar height first, then a new shelf on an existing or added page, and last
// any shelf tall enough.
bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    if (PlaceOnShelf(width, height, true, page, x, y)) return true;
    // Each image keeps `padding_` clear to its right and below, and the page border too, so
    // filtered sampling never bleeds a neighbour in.
    const int w = width + padding_, h = height + padding_;
    for (size_t p = 0; p <= space_.size(); ++p) {
        if (p == space_.size()) {
            if (static_cast<int>(pages_.size()) >= maxPages_) return PlaceOnShelf(width, height, false, page, x, y);
            AddPage();
        }
        PageSpace& space = space_[p];
        if (space.bottom + h > pageSize_) continue;
        // With padding 1, a 10x12 image on a fresh page lands at (1, 1); its shelf is 13 high, the
        // next image starts at x 12 and the next shelf at y 14.
        space.shelves.push_back({space.bottom, h, padding_ + w});
        page = static_cast<int>(p);
        x = padding_;
        y = space.bottom;
        space.bottom += h;
        return true;
    }
    return false;
}

bool GlyphAtlas::PlaceOnShelf(int width, int height, bool tight, int& page, int& x, int& y) {
    const int w = width + padding_, h = height + padding_;
    Shelf* best = nullptr;
    for (size_t p = 0; p < space_.size(); ++p)
        for (Shelf& shelf : space_[p].shelves) {
            // A shelf much taller than the image would waste its height; leave it to taller
            // images until there is no room for a new shelf.
            const bool fits = shelf.height >= h && shelf.x + w <= pageSize_ &&
                              (!tight || shelf.height - h <= std::max(2, h / 3));
            // The lowest fitting shelf wins; on a tie the earlier one stays.
            if (fits && (!best || shelf.height < best->height)) {
                best = &shelf;
                page = static_cast<int>(p);
            }
        }
    if (!best) return false;
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

void GlyphAtlas::AddPage() {
    Page page;
    page.width = page.height = pageSize_;
    page.pixels.assign(static_cast<size_t>(pageSize_) * pageSize_, 0);
    page.version = ++lastVersion_;
    page.dirty = {0, pageSize_};  // a texture reused after Clear still holds old glyphs
    pages_.push_back(std::move(page));
    space_.push_back({{}, padding_});
}

}  // namespace engine
