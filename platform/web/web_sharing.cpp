#include "platform/web/web_sharing.h"

#include <emscripten/emscripten.h>

namespace chessroom::platform::web {
namespace {

// The answers the page's script gives, in the order of HandoverResult.
HandoverResult resultOf(int code) {
    switch (code) {
        case 1:
            return HandoverResult::Copied;
        case 2:
            return HandoverResult::Shared;
        case 3:
            return HandoverResult::Downloaded;
        case 4:
            return HandoverResult::Cancelled;
        default:
            return HandoverResult::Failed;
    }
}

// A handover waiting for the page's answer; freed when the answer comes.
HandoverPtr* pendingToken(HandoverPtr& handover) {
    handover = std::make_shared<Handover>();
    return new HandoverPtr(handover);
}

// The share sheet where the browser can share the file (a phone's, or a desktop browser's
// where it has one), else a download through a link to the file's bytes. A share the player
// closes is a cancel; a share the browser refuses (no recent tap, a type it will not share)
// falls back to the download. The .pgn file is offered as chess PGN first and as plain text
// second, since some share sheets take only the types they know.
// clang-format off
EM_JS(void, pageShareFile,
      (const char* name, const char* mime, const char* data, int size, void* token), {
    const fileName = UTF8ToString(name);
    const type = UTF8ToString(mime);
    const bytes = HEAPU8.slice(data, data + size);
    const done = function(code) { Module._chessroom_web_handover_done(token, code); };
    const download = function() {
        try {
            const url = URL.createObjectURL(new Blob([bytes], {type: type}));
            const link = document.createElement("a");
            link.href = url;
            link.download = fileName;
            link.style.display = "none";
            document.body.appendChild(link);
            link.click();
            link.remove();
            setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
            done(3);
        } catch (e) {
            done(0);
        }
    };
    let file = null;
    if (navigator.share && navigator.canShare) {
        for (const t of [type, "text/plain"]) {
            try {
                const candidate = new File([bytes], fileName, {type: t});
                if (navigator.canShare({files: [candidate]})) {
                    file = candidate;
                    break;
                }
            } catch (e) {
            }
        }
    }
    if (!file) {
        download();
        return;
    }
    navigator.share({files: [file], title: fileName}).then(
        function() { done(2); },
        function(e) {
            if (e && e.name == "AbortError") done(4);
            else download();
        });
});

// The async clipboard where the page may write to it (a secure page), else the copy command
// on a hidden text field (a page served over plain http to a phone on the same network).
EM_JS(void, pageCopyText, (const char* text, void* token), {
    const value = UTF8ToString(text);
    const done = function(code) { Module._chessroom_web_handover_done(token, code); };
    const older = function() {
        let copied = false;
        try {
            const field = document.createElement("textarea");
            field.value = value;
            field.setAttribute("readonly", "");
            field.style.position = "fixed";
            field.style.opacity = "0";
            document.body.appendChild(field);
            field.select();
            copied = document.execCommand("copy");
            field.remove();
        } catch (e) {
        }
        done(copied ? 1 : 0);
    };
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(value).then(function() { done(1); }, older);
    else
        older();
});
// clang-format on

}  // namespace

HandoverPtr WebSharing::copyText(const std::string& text) {
    HandoverPtr handover;
    pageCopyText(text.c_str(), pendingToken(handover));
    return handover;
}

HandoverPtr WebSharing::shareFile(const std::string& fileName, const std::string& mimeType,
                                  const std::string& contents) {
    HandoverPtr handover;
    pageShareFile(fileName.c_str(), mimeType.c_str(), contents.data(),
                  static_cast<int>(contents.size()), pendingToken(handover));
    return handover;
}

}  // namespace chessroom::platform::web

// Called by the page's script once with each token that pageShareFile or pageCopyText gave it.
extern "C" EMSCRIPTEN_KEEPALIVE void chessroom_web_handover_done(void* token, int code) {
    using namespace chessroom::platform;
    auto* handover = static_cast<HandoverPtr*>(token);
    (*handover)->result = chessroom::platform::web::resultOf(code);
    if ((*handover)->result == HandoverResult::Failed)
        (*handover)->error = "the browser did not allow it";
    delete handover;
}
