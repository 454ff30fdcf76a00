// The desktop's clipboard through SDL. A desktop has no share sheet: a file the game writes
// stays in its folder, and the game says where it is.
#pragma once

#include <string>

#include "platform/sharing.h"

namespace chessroom::platform::window {

class SdlSharing : public Sharing {
  public:
    HandoverPtr copyText(const std::string& text) override;
    HandoverPtr shareFile(const std::string& fileName, const std::string& mimeType,
                          const std::string& contents) override;
    bool handsOverFiles() const override { return false; }
};

// The text on SDL's clipboard now ("" when there is none), for tests.
std::string sdlClipboardText();

}  // namespace chessroom::platform::window
