// A folder kept in the browser's IndexedDB (emscripten's IDBFS), for the preferences file.
// The folder is filled from IndexedDB once at start (asynchronously: wait for ready()), and
// written back after every change of the watched file, so a saved game survives a reload or
// a closed tab. The file itself is written the usual way (Preferences' atomic save).
#pragma once

#include <string>

namespace chessroom::platform::web {

class PersistentFolder {
  public:
    // Mounts `folder` (for example "/persistent") and starts reading it from IndexedDB.
    explicit PersistentFolder(std::string folder);

    // True once the folder holds what IndexedDB had (or IndexedDB is unavailable: the game
    // then runs with preferences for this visit only, and says so once in the log).
    bool ready() const;
    const std::string& folder() const { return folder_; }

    // Notes the file to watch as it is now (call once, after ready()).
    void watch(std::string file);
    // Call once per frame: a new save of the watched file (the atomic rename gives it a new
    // inode) starts writing the folder to IndexedDB.
    void syncIfChanged();
    // Writes the folder to IndexedDB now (the page being hidden or closed).
    void flush();
    // Writes to IndexedDB started so far (for tests and figures).
    long syncs() const { return syncs_; }

  private:
    unsigned long long identity() const;

    std::string folder_;
    std::string file_;
    unsigned long long lastIdentity_ = 0;
    long syncs_ = 0;
};

}  // namespace chessroom::platform::web
