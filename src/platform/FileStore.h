#pragma once
// A local store kept in one file. Every change rewrites the file through a
// temporary beside it (flushed, synced, renamed over the old one), so a crash
// at any moment leaves either the old or the new file, never half of one.
// A file that cannot be read is moved aside to PATH.corrupt and the store
// starts empty.
#include "platform/LocalStore.h"

namespace platform {

class FileStore : public LocalStore {
public:
    /// The largest file read back: a full store plus its header and checksum.
    static constexpr size_t kMaxFileBytes = kMaxBytes + 16;

    /// Opens the store name kept at path and loads what the file holds.
    FileStore(std::string name, std::string path);
    /// The store's file.
    const std::string& path() const { return _path; }

protected:
    bool persist(const std::map<std::string, std::string>& entries) override;

private:
    void load();
    void moveAside(const std::string& reason);

    std::string _path;
    bool _writable = true;   // false when an unreadable file could not be moved out of the way
};

} // namespace platform
