/*
 * Passes text to and from the SDL clipboard, which needs the video subsystem running.
 */
#include "online/transfer/Clipboard.h"

#include <SDL.h>

bool Clipboard::SetText(std::string_view text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(std::string(text).c_str()) == 0;
}

std::string Clipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string out(text);
    // SDL allocated this text, so SDL_free must release it.
    SDL_free(text);
    return out;
}
