/*
 * Creates handovers and plays the device in headless runs: requests are recorded, then answered
 * from the preset fields at once or, when the preset is Pending, by a later finish().
 */
#include "platform/sharing.h"

namespace chessroom::platform {

HandoverPtr handoverOf(HandoverResult result, std::string error) {
    auto handover = std::make_shared<Handover>();
    handover->result = result;
    handover->error = std::move(error);
    return handover;
}

HandoverPtr HeadlessSharing::answer(HandoverResult result) {
    if (result != HandoverResult::Pending)
        return handoverOf(result, result == HandoverResult::Failed ? "the test refused it" : "");
    auto handover = std::make_shared<Handover>();
    // The caller and open_ share this object, so what finish() writes shows up in the handover the
    // caller already holds.
    open_.push_back(handover);
    return handover;
}

HandoverPtr HeadlessSharing::copyText(const std::string& text) {
    requests_.push_back({"copy", "", "text/plain", text});
    if (copyAnswer == HandoverResult::Copied) clipboard_ = text;
    return answer(copyAnswer);
}

HandoverPtr HeadlessSharing::shareFile(const std::string& fileName, const std::string& mimeType,
                                       const std::string& contents) {
    requests_.push_back({"share", fileName, mimeType, contents});
    // Takes precedence over shareAnswer; the request has been recorded even so.
    if (!filesHandedOver)
        return handoverOf(HandoverResult::Failed, "this device has no share sheet");
    return answer(shareAnswer);
}

void HeadlessSharing::finish(HandoverResult result, const std::string& error) {
    for (const HandoverPtr& h : open_) {
        h->result = result;
        h->error = error;
    }
    // Answered handovers are forgotten, so a later finish() cannot change their result.
    open_.clear();
}

}  // namespace chessroom::platform
