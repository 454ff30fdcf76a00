// The page's ways of handing the game over: a file to the browser's share sheet (the phone's
// "Share" with its apps) where the browser can share such a file, else as a download; a text
// to the clipboard (the async clipboard where the page may use it, else the older copy
// command). The browser answers later, from its promises; each answer finishes its Handover.
#pragma once

#include <string>

#include "platform/sharing.h"

namespace chessroom::platform::web {

class WebSharing : public Sharing {
  public:
    HandoverPtr copyText(const std::string& text) override;
    HandoverPtr shareFile(const std::string& fileName, const std::string& mimeType,
                          const std::string& contents) override;
    bool handsOverFiles() const override { return true; }
};

}  // namespace chessroom::platform::web
