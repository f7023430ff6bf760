#pragma once
#include <vector>

#include "platform/text/LineBreaking.h"
#include "platform/text/TextShaper.h"

namespace engine {

/// The glyphs of one line of a shaped paragraph in visual order, left to right: trailing
/// whitespace takes the paragraph's level (bidi rule L1), then runs are reversed from the
/// highest level down to the lowest odd one (L2). Glyphs inside a run keep the shaper's
/// order, which is already visual.
std::vector<ShapedGlyph> VisualOrder(const ShapedParagraph& paragraph, LineRange line);

}  // namespace engine
