#pragma once
// A local store kept in one file. Every change rewrites the file through a
// temporary beside it (flushed, synced, renamed over the old one), so a crash
// at any moment leaves either the old or the new file, never half of one.
// A file that cannot be read, or that is not a regular file (a folder, a named
// pipe, a device), is moved aside to PATH.corrupt and the store starts empty.
// A write is reported as done only once its rename is synced into the folder.
#include "platform/LocalStore.h"

#include <functional>

namespace platform {

class FileStore : public LocalStore {
public:
    /// The largest file read back: a full store plus its header and checksum.
    static constexpr size_t MAX_FILE_BYTES = MAX_BYTES + 16;

    /// The steps of one write, in order: the temporary file made, its bytes written and synced, the file
    /// closed, and the rename over the store (a kill after Renamed leaves the new file, before it the old one).
    enum class WriteStep { Made, Written, Closed, Renamed };
    /// Automation aid: observer hears every step of every file store's writes as it is done (null: nobody).
    /// A crash test stops the process at the step it chose, so that its kill lands there.
    static void ObserveWriteSteps(std::function<void(WriteStep)> observer);

    /// Opens the store name kept at path and loads what the file holds.
    FileStore(std::string name, std::string path);
    /// The store's file.
    const std::string& path() const { return _path; }
    /// Makes dir and every missing folder above it, each synced into its parent; false with the
    /// reason in error when a level cannot be made, or was made but could not be synced.
    static bool createFolders(const std::string& dir, std::string& error);
    /// Flushes the entries of folder dir (new names, renames) to the disk; false with the reason in error.
    static bool syncFolder(const std::string& dir, std::string& error);

protected:
    bool persist(const std::map<std::string, std::string>& entries) override;

private:
    void load();
    void moveAside(const std::string& reason);

    std::string _path;
    bool _writable = true;   // false when an unreadable file could not be moved out of the way
};

} // namespace platform
