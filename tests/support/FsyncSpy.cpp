/*
 * Defines an fsync that notes each descriptor's file in process-wide state while a spy is active,
 * then passes the call to the system unless a folder failure is asked for. The FsyncSpy object
 * holds no data itself: it switches, clears and reads that shared state, with one mutex guarding
 * it across threads.
 */
#include "support/FsyncSpy.h"

#include <cerrno>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

struct SpyState {
    std::mutex mutex;
    bool active = false;
    bool failFolders = false;
    int folderSyncs = 0;
    // Device and inode identify a file whatever path or descriptor was used.
    std::set<std::pair<dev_t, ino_t>> synced;
};

SpyState& state() {
    static SpyState s;
    return s;
}

} // namespace

// The executable's own fsync takes the place of the C library's for the code linked into it.
extern "C" int fsync(int fd) {
    SpyState& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        struct stat st {};
        if (s.active && ::fstat(fd, &st) == 0) {
            // Noted before the failure branch, so failed folder calls count too.
            s.synced.insert({st.st_dev, st.st_ino});
            if (S_ISDIR(st.st_mode)) {
                ++s.folderSyncs;
                if (s.failFolders) {
                    errno = EIO;
                    return -1;
                }
            }
        }
    }
    // Calling fsync by name would re-enter this function. The lock is already released, so a slow
    // disk does not block other threads' calls.
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace platform {

FsyncSpy::FsyncSpy() {
    SpyState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.active = true;
    s.failFolders = false;
    s.folderSyncs = 0;
    s.synced.clear();
}

FsyncSpy::~FsyncSpy() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().active = false;
    state().failFolders = false;
}

void FsyncSpy::failFolders(bool fail) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().failFolders = fail;
}

bool FsyncSpy::synced(const std::string& path) const {
    struct stat st {};
    // The path is looked up now: a file renamed to it after its sync counts, while a path that no
    // longer exists gives false.
    if (::stat(path.c_str(), &st) != 0) return false;
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().synced.count({st.st_dev, st.st_ino}) != 0;
}

int FsyncSpy::folderSyncs() const {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().folderSyncs;
}

} // namespace platform
