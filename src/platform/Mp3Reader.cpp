#include "platform/Mp3Reader.h"

#include <mpg123.h>

#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
namespace {

// The bytes as a seekable stream for mpg123's reader hooks.
struct MemoryStream {
    std::span<const uint8_t> bytes;
    size_t pos = 0;
};

ssize_t readStream(void* handle, void* buffer, size_t size) {
    auto* s = static_cast<MemoryStream*>(handle);
    size_t n = std::min(size, s->bytes.size() - s->pos);
    if (n > 0) std::memcpy(buffer, s->bytes.data() + s->pos, n);
    s->pos += n;
    return static_cast<ssize_t>(n);
}

off_t seekStream(void* handle, off_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(handle);
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(s->pos)
                                                              : static_cast<off_t>(s->bytes.size());
    off_t target = base + offset;
    if (target < 0 || target > static_cast<off_t>(s->bytes.size())) return -1;
    s->pos = static_cast<size_t>(target);
    return target;
}

struct HandleDeleter {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

// Opens the stream and reads up to the first frame's format.
Handle open(MemoryStream& stream, Mp3Reader::Info& info, std::string& error) {
    static std::once_flag initOnce;
    std::call_once(initOnce, [] { mpg123_init(); });
    if (stream.bytes.empty()) {
        error = "no bytes";
        return nullptr;
    }
    int err = MPG123_OK;
    Handle h(mpg123_new(nullptr, &err));
    if (!h) {
        error = std::string("mp3 decoder unavailable: ") + mpg123_plain_strerror(err);
        return nullptr;
    }
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    if (mpg123_replace_reader_handle(h.get(), readStream, seekStream, nullptr) != MPG123_OK ||
        mpg123_open_handle(h.get(), &stream) != MPG123_OK) {
        error = std::string("not an mp3 clip: ") + mpg123_strerror(h.get());
        return nullptr;
    }
    int encoding = 0;
    if (mpg123_getformat(h.get(), &info.rate, &info.channels, &encoding) != MPG123_OK || info.rate <= 0 ||
        info.channels <= 0) {
        error = std::string("not an mp3 clip: ") + mpg123_strerror(h.get());
        return nullptr;
    }
    return h;
}

} // namespace

bool Mp3Reader::scan(std::span<const uint8_t> bytes, Info& info, std::string& error) {
    info = Info{};
    MemoryStream stream{bytes};
    Handle h = open(stream, info, error);
    if (!h) return false;
    if (mpg123_scan(h.get()) != MPG123_OK) {
        error = std::string("not an mp3 clip: ") + mpg123_strerror(h.get());
        return false;
    }
    off_t frames = mpg123_length(h.get());
    if (frames <= 0) {
        error = "mp3 clip holds no audio";
        return false;
    }
    info.frames = frames;
    return true;
}

bool Mp3Reader::decode(std::span<const uint8_t> bytes, Info& info, std::string& error) {
    info = Info{};
    MemoryStream stream{bytes};
    Handle h = open(stream, info, error);
    if (!h) return false;
    std::vector<unsigned char> buffer(16384);
    int64_t decodedBytes = 0;
    int encoding = 0;
    mpg123_getformat(h.get(), &info.rate, &info.channels, &encoding);
    for (;;) {
        size_t done = 0;
        int rc = mpg123_read(h.get(), buffer.data(), buffer.size(), &done);
        decodedBytes += static_cast<int64_t>(done);
        if (rc == MPG123_DONE) break;
        if (rc == MPG123_NEW_FORMAT) {
            mpg123_getformat(h.get(), &info.rate, &info.channels, &encoding);
            continue;
        }
        if (rc != MPG123_OK) {
            error = std::string("mp3 clip does not decode: ") + mpg123_strerror(h.get());
            return false;
        }
    }
    int sampleBytes = mpg123_encsize(encoding);
    info.frames = sampleBytes > 0 ? decodedBytes / (sampleBytes * info.channels) : 0;
    if (info.frames <= 0) {
        error = "mp3 clip holds no audio";
        return false;
    }
    return true;
}

} // namespace platform
