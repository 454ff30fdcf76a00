// Force-included into every C++ source of the browser build. Emscripten's C library has no
// renameat2, which the preferences file uses to set a damaged file aside without replacing an
// older copy. The page has one thread and nothing else writes its file system, so testing for
// the target first and then renaming gives the same no-replace guarantee there.
#pragma once

#if defined(__cplusplus) && defined(__EMSCRIPTEN__)
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)

inline int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                     unsigned int flags) {
    if ((flags & ~static_cast<unsigned int>(RENAME_NOREPLACE)) != 0) {
        errno = EINVAL;
        return -1;
    }
    struct stat existing;
    if ((flags & RENAME_NOREPLACE) != 0 &&
        fstatat(toFolder, to, &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return renameat(fromFolder, from, toFolder, to);
}
#endif
#endif
