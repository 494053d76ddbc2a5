#include "platform/FileStore.h"

#include "platform/Log.h"
#include "platform/StoreFormat.h"
#include "platform/World.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string errorText() { return std::strerror(errno); }

// The folder that holds path.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// What a file that is not a regular one is, in words for the error log.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "not a regular file";
}

// Who hears the steps of the writes.
struct WriteStepObserver {
    std::function<void(FileStore::WriteStep)> observer;
};

void step(FileStore::WriteStep done) {
    if (const auto& observer = World::Get<WriteStepObserver>().observer) observer(done);
}

} // namespace

void FileStore::ObserveWriteSteps(std::function<void(WriteStep)> observer) {
    World::Get<WriteStepObserver>().observer = std::move(observer);
}

bool FileStore::syncFolder(const std::string& dir, std::string& error) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the folder " + dir + " to sync it (" + errorText() + ")";
        return false;
    }
    // A file system that cannot sync folders answers EINVAL: there is nothing more to make durable there.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    if (!synced) error = "cannot sync the folder " + dir + " (" + errorText() + ")";
    ::close(fd);
    return synced;
}

bool FileStore::createFolders(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = "no folder given";
        return false;
    }
    // Walk down from the top, making each missing level and syncing it into its parent,
    // so that a power cut right after the first start cannot take the folder back.
    bool ok = true;
    size_t at = dir.front() == '/' ? 1 : 0;
    while (at <= dir.size()) {
        size_t slash = dir.find('/', at);
        if (slash == std::string::npos) slash = dir.size();
        const std::string level = dir.substr(0, slash);
        at = slash + 1;
        if (level.empty() || level.back() == '/') continue;   // a doubled or trailing '/'
        if (::mkdir(level.c_str(), 0700) != 0) {
            if (errno != EEXIST) {
                error = "cannot make the folder " + level + " (" + errorText() + ")";
                return false;
            }
            struct stat st {};
            if (::stat(level.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                error = level + " is in the way and is not a folder";
                return false;
            }
            continue;
        }
        std::string why;
        if (!syncFolder(folderOf(level), why) && ok) {
            ok = false;
            error = "made " + level + " but " + why + "; it may not survive a power cut";
        }
    }
    return ok;
}

FileStore::FileStore(std::string name, std::string path) : LocalStore(std::move(name)), _path(std::move(path)) {
    load();
}

void FileStore::load() {
    ::unlink((_path + ".tmp").c_str());   // left by a write that was cut off; the file itself is intact
    // Without O_NONBLOCK a named pipe put where the file belongs would block the start for
    // ever, waiting for a writer; what the file is, is asked before a byte is read.
    const int fd = ::open(_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return;
        std::string reason = errorText();
        struct stat st {};
        if (::stat(_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) reason = kindOf(st.st_mode) + ", not a regular file";
        moveAside(reason);
        return;
    }
    struct stat st {};
    std::string bytes, reason;
    if (::fstat(fd, &st) != 0) {
        reason = errorText();
    } else if (!S_ISREG(st.st_mode)) {
        reason = kindOf(st.st_mode) + ", not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > MAX_FILE_BYTES) {
        reason = "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
    } else {   // a regular file ignores O_NONBLOCK: the reads below are plain blocking reads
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
    step(WriteStep::Made);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = ok && std::fflush(f) == 0;
    ok = ok && ::fsync(::fileno(f)) == 0;
    std::string why = ok ? "" : errorText();
    if (ok) step(WriteStep::Written);
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        why = errorText();
    }
    if (ok) step(WriteStep::Closed);
    if (ok && ::rename(tmp.c_str(), _path.c_str()) != 0) {
        ok = false;
        why = errorText();
    }
    if (ok) step(WriteStep::Renamed);
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::error("store %s: cannot write %s (%s); the change holds for this run only",
                   name().c_str(), _path.c_str(), why.c_str());
        return false;
    }
    // Until the folder is synced the rename itself may not survive a power cut: a write
    // whose folder cannot be synced is not reported as done.
    if (!syncFolder(folderOf(_path), why)) {
        Log::error("store %s: wrote %s but %s, so a power cut may take the write back; "
                   "the change holds for this run and the next write tries again",
                   name().c_str(), _path.c_str(), why.c_str());
        return false;
    }
    return true;
}

} // namespace platform
