// Handing the player's game to the rest of the device: a text to the clipboard, and a file
// to the device's share sheet or its downloads. The game asks, the backend answers when the
// device has done it (a share sheet stays open until the player picks or cancels), so the
// answer is a Handover that becomes `done` in a later frame or at once.
//
// The runtime holds one Sharing; the window build puts its text on SDL's clipboard, the page
// uses the browser's share sheet, downloads and clipboard, and headless runs have the
// stand-in below, which keeps what it was given.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace chessroom::platform {

// What became of one request.
enum class HandoverResult {
    Pending,     // the device has not answered yet
    Copied,      // the text is on the clipboard
    Shared,      // the player sent the file somewhere from the share sheet
    Downloaded,  // the file went to the browser's downloads
    Cancelled,   // the player closed the share sheet without choosing
    Failed,      // the device refused; `error` says what happened
};

struct Handover {
    HandoverResult result = HandoverResult::Pending;
    std::string error;  // for Failed: what went wrong, in the player's words
    bool done() const { return result != HandoverResult::Pending; }
};
using HandoverPtr = std::shared_ptr<Handover>;

// A finished handover (a backend that answers at once).
HandoverPtr handoverOf(HandoverResult result, std::string error = "");

class Sharing {
  public:
    virtual ~Sharing() = default;
    // Puts `text` on the device's clipboard.
    virtual HandoverPtr copyText(const std::string& text) = 0;
    // Hands a file to the player: the share sheet where the device has one for such a file,
    // else a download. Only a backend that handsOverFiles() does either.
    virtual HandoverPtr shareFile(const std::string& fileName, const std::string& mimeType,
                                  const std::string& contents) = 0;
    // Whether shareFile reaches the player (a browser page). On the desktop a file stays in
    // the folder it was written to, and the game says where that is.
    virtual bool handsOverFiles() const = 0;
};

// Keeps every request and answers as told: the tests' device.
class HeadlessSharing : public Sharing {
  public:
    struct Request {
        std::string kind;  // "copy" or "share"
        std::string fileName, mimeType;
        std::string contents;
    };
    HandoverPtr copyText(const std::string& text) override;
    HandoverPtr shareFile(const std::string& fileName, const std::string& mimeType,
                          const std::string& contents) override;
    bool handsOverFiles() const override { return filesHandedOver; }

    // As a page (true) or as a desktop (false, the default).
    bool filesHandedOver = false;
    // The answers to the next requests; Pending leaves them open until finish().
    HandoverResult copyAnswer = HandoverResult::Copied;
    HandoverResult shareAnswer = HandoverResult::Shared;
    // Answers the open requests now.
    void finish(HandoverResult result, const std::string& error = "");

    const std::vector<Request>& requests() const { return requests_; }
    // The text last put on the clipboard ("" before any).
    const std::string& clipboard() const { return clipboard_; }

  private:
    HandoverPtr answer(HandoverResult result);
    std::vector<Request> requests_;
    std::vector<HandoverPtr> open_;
    std::string clipboard_;
};

}  // namespace chessroom::platform
