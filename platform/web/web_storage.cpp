#include "platform/web/web_storage.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <utility>

namespace chessroom::platform::web {
namespace {

// The JavaScript side keeps the state of the one mounted folder: whether the first read is
// done, and whether a write is running (writes never overlap: one asked for meanwhile runs
// when the running one ends).
// The bodies are JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(void, mountFolder, (const char* folder), {
    var path = UTF8ToString(folder);
    Module.chessroomStore = {ready: false, busy: false, again: false};
    var store = Module.chessroomStore;
    try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn("prefs: cannot mount the browser storage (" + e + "); nothing is kept");
        store.ready = true;
        return;
    }
    store.write = function() {
        if (store.busy) { store.again = true; return; }
        store.busy = true;
        FS.syncfs(false, function(err) {
            store.busy = false;
            if (err) console.warn("prefs: the browser storage refused the write (" + err + ")");
            if (store.again) { store.again = false; store.write(); }
        });
    };
    FS.syncfs(true, function(err) {
        if (err) console.warn("prefs: cannot read the browser storage (" + err + "); starting empty");
        store.ready = true;
    });
    // A tab going to the background may be closed without another frame.
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") store.write();
    });
});

EM_JS(int, folderReady, (), { return Module.chessroomStore && Module.chessroomStore.ready ? 1 : 0; });

EM_JS(void, writeFolder, (), {
    if (Module.chessroomStore && Module.chessroomStore.write) Module.chessroomStore.write();
});
// clang-format on

}  // namespace

PersistentFolder::PersistentFolder(std::string folder) : folder_(std::move(folder)) {
    mountFolder(folder_.c_str());
}

bool PersistentFolder::ready() const {
    return folderReady() != 0;
}

unsigned long long PersistentFolder::identity() const {
    struct stat info {};
    if (file_.empty() || stat(file_.c_str(), &info) != 0) return 0;  // no file yet
    return (static_cast<unsigned long long>(info.st_ino) << 32) ^
           static_cast<unsigned long long>(info.st_size) ^
           (static_cast<unsigned long long>(info.st_mtime) << 16);
}

void PersistentFolder::watch(std::string file) {
    file_ = std::move(file);
    lastIdentity_ = identity();
}

void PersistentFolder::syncIfChanged() {
    const unsigned long long now = identity();
    if (now == lastIdentity_) return;
    lastIdentity_ = now;
    flush();
}

void PersistentFolder::flush() {
    ++syncs_;
    writeFolder();
}

}  // namespace chessroom::platform::web
