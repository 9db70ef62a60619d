/*
 * Passes UTF-8 text to and from SDL's clipboard; missing or unreadable text comes back as an empty
 * string.
 */
#include "engine/backends/sdl/SdlClipboard.h"

#include <SDL.h>

namespace lark {

std::string SdlClipboard::text()
{
    if (!SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string copy = text;
    SDL_free(text);
    return copy;
}

void SdlClipboard::setText(const std::string& utf8)
{
    SDL_SetClipboardText(utf8.c_str());
}

}  // namespace lark
