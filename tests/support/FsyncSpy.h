#pragma once
// Stands in for the C library's fsync in every test executable that uses it.
// While an FsyncSpy lives, each fsync is noted (which file or folder it was
// for), and fsync on a folder can be made to fail as a failing disk would;
// with no spy alive fsync goes straight to the system. One spy at a time.
#include <string>

namespace platform {

class FsyncSpy {
public:
    /// Starts noting fsync calls; folders sync as usual until failFolders(true).
    FsyncSpy();
    /// Stops noting; fsync goes to the system again.
    ~FsyncSpy();
    FsyncSpy(const FsyncSpy&) = delete;
    FsyncSpy& operator=(const FsyncSpy&) = delete;

    /// Makes every later fsync of a folder fail with EIO (true) or go through (false).
    void failFolders(bool fail);
    /// Whether the file or folder at path was given to fsync while the spy lived (failed calls included).
    bool synced(const std::string& path) const;
    /// Calls of fsync on folders so far, failed ones included.
    int folderSyncs() const;
};

} // namespace platform
