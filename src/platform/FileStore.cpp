#include "platform/FileStore.h"

#include "platform/Log.h"
#include "platform/StoreFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string errorText() { return std::strerror(errno); }

// Makes a finished rename survive a power cut; a failure here loses nothing already written.
void syncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileStore::FileStore(std::string name, std::string path) : LocalStore(std::move(name)), _path(std::move(path)) {
    load();
}

void FileStore::load() {
    ::unlink((_path + ".tmp").c_str());   // left by a write that was cut off; the file itself is intact
    int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) moveAside(errorText());
        return;
    }
    struct stat st {};
    std::string bytes, reason;
    if (::fstat(fd, &st) != 0) {
        reason = errorText();
    } else if (!S_ISREG(st.st_mode)) {
        reason = "not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
        reason = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    } else {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) { reason = errorText(); break; }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    std::map<std::string, std::string> entries;
    if (reason.empty()) StoreFormat::decode(bytes, entries, reason);   // sets reason when the bytes are bad
    if (!reason.empty()) {
        moveAside(reason);
        return;
    }
    replaceAll(std::move(entries));
}

void FileStore::moveAside(const std::string& reason) {
    const std::string aside = _path + ".corrupt";
    // rename replaces an older .corrupt copy, so the newest one is kept.
    if (::rename(_path.c_str(), aside.c_str()) == 0) {
        Log::error("store %s: %s is unreadable (%s); moved aside to %s, starting empty",
                   name().c_str(), _path.c_str(), reason.c_str(), aside.c_str());
    } else {
        _writable = false;
        Log::error("store %s: %s is unreadable (%s) and could not be moved aside (%s); "
                   "starting empty, changes are kept in memory only",
                   name().c_str(), _path.c_str(), reason.c_str(), errorText().c_str());
    }
}

bool FileStore::persist(const std::map<std::string, std::string>& entries) {
    if (!_writable) {
        Log::error("store %s: not written, %s is left as it was", name().c_str(), _path.c_str());
        return false;
    }
    const std::string bytes = StoreFormat::encode(entries);
    const std::string tmp = _path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wbe");
    if (!f) {
        Log::error("store %s: cannot create %s (%s)", name().c_str(), tmp.c_str(), errorText().c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = ok && std::fflush(f) == 0;
    ok = ok && ::fsync(::fileno(f)) == 0;
    std::string why = ok ? "" : errorText();
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        why = errorText();
    }
    if (ok && ::rename(tmp.c_str(), _path.c_str()) != 0) {
        ok = false;
        why = errorText();
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::error("store %s: cannot write %s (%s); the change holds for this run only",
                   name().c_str(), _path.c_str(), why.c_str());
        return false;
    }
    syncFolderOf(_path);
    return true;
}

} // namespace platform
