/*
 * Reads the renderer's pixels once and saves them as a PNG, reporting success only after the file
 * has been written.
 */
#include "platform/render/Screenshot.h"

#include "platform/core/Log.h"

namespace engine {

bool SaveScreenshot(IRenderer& renderer, const std::string& pngPath) {
    const Image frame = renderer.ReadPixels();
    if (frame.empty()) {
        Log::Error("Screenshot: this renderer keeps no pixels");
        return false;
    }
    if (!frame.SavePng(pngPath)) return false;  // Image has logged why
    Log::Info("Screenshot written to " + pngPath);
    return true;
}

}  // namespace engine
