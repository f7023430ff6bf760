#pragma once
#include <string>

#include "platform/render/IRenderer.h"

namespace engine {

/// Writes what `renderer` has drawn so far this frame (call before EndFrame) to a PNG file.
/// False, logged, when the renderer keeps no pixels (NullRenderer) or the file cannot be
/// written.
bool SaveScreenshot(IRenderer& renderer, const std::string& pngPath);

}  // namespace engine
