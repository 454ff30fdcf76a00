#include "platform/window/sdl_sharing.h"

#include <SDL.h>

namespace chessroom::platform::window {

HandoverPtr SdlSharing::copyText(const std::string& text) {
    // SDL keeps the text itself where the video driver has no clipboard of the system's.
    if (SDL_SetClipboardText(text.c_str()) != 0)
        return handoverOf(HandoverResult::Failed,
                          std::string("the clipboard refused the text (") + SDL_GetError() + ")");
    return handoverOf(HandoverResult::Copied);
}

HandoverPtr SdlSharing::shareFile(const std::string&, const std::string&, const std::string&) {
    return handoverOf(HandoverResult::Failed, "the desktop has no share sheet");
}

std::string sdlClipboardText() {
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return "";
    std::string copy = text;
    SDL_free(text);
    return copy;
}

}  // namespace chessroom::platform::window
