#pragma once
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace tools {

/// 9-slice borders in pixels, in the order the sprite atlas reads them.
struct SliceBorder {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

/// One picture on its way into the atlas, and every name the game knows it by (several
/// names may share one picture, e.g. an item icon that is also a currency icon).
struct BakedSprite {
    std::vector<std::string> names;
    engine::Image image;
    SliceBorder border;
    bool isShape = false;  ///< written to the "shapes" section instead of "icons"
};

}  // namespace tools
