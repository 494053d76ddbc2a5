/*
 * Feeds MP3 bytes held in memory to libmpg123 through read and seek hooks and hands out 16-bit
 * samples. Open builds the decoder, fixes the allowed output formats and reads the first format
 * before a stream exists, so the other methods can rely on a working handle. The hooks and the
 * decoder share one Impl, whose read position moves as the library asks for data.
 */
#include "platform/Mp3Stream.h"

#include <mpg123.h>

#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

ssize_t readBytes(void* handle, void* buffer, size_t size);
off_t seekBytes(void* handle, off_t offset, int whence);

} // namespace

// The bytes as a seekable stream for mpg123's reader hooks, and the decoder reading them.
struct Mp3Stream::Impl {
    std::span<const uint8_t> bytes;
    size_t pos = 0;
    mpg123_handle* handle = nullptr;
    ~Impl() {
        // The handle is null when mpg123_new failed. Every early return in Open after the handle
        // is made also cleans up here.
        if (!handle) return;
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

namespace {

ssize_t readBytes(void* handle, void* buffer, size_t size) {
    auto* s = static_cast<Mp3Stream::Impl*>(handle);
    // pos never passes the end, so the subtraction cannot wrap. With 100 bytes, pos 90 and size
    // 64, 10 bytes are copied; the next call returns 0, which means end of input.
    size_t n = std::min(size, s->bytes.size() - s->pos);
    if (n > 0) std::memcpy(buffer, s->bytes.data() + s->pos, n);
    s->pos += n;
    return static_cast<ssize_t>(n);
}

off_t seekBytes(void* handle, off_t offset, int whence) {
    auto* s = static_cast<Mp3Stream::Impl*>(handle);
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(s->pos)
                                                              : static_cast<off_t>(s->bytes.size());
    off_t target = base + offset;
    // Landing exactly on the end is allowed. A refused seek leaves pos unchanged.
    if (target < 0 || target > static_cast<off_t>(s->bytes.size())) return -1;
    s->pos = static_cast<size_t>(target);
    return target;
}

} // namespace

Mp3Stream::Mp3Stream(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

Mp3Stream::~Mp3Stream() = default;

std::unique_ptr<Mp3Stream> Mp3Stream::Open(std::span<const uint8_t> bytes, std::string& error, long rate,
                                           int channels) {
    static std::once_flag initOnce;
    // The library is set up once per process, even when several threads open streams together.
    std::call_once(initOnce, [] { mpg123_init(); });
    if (bytes.empty()) {
        error = "no bytes";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->bytes = bytes;
    int err = MPG123_OK;
    impl->handle = mpg123_new(nullptr, &err);
    mpg123_handle* h = impl->handle;
    if (!h) {
        error = std::string("mp3 decoder unavailable: ") + mpg123_plain_strerror(err);
        return nullptr;
    }
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // 16-bit samples, in the asked format or in any the clip has.
    mpg123_format_none(h);
    // A format is forced only when both values are given; with just one, the clip's own format is
    // used.
    if (rate > 0 && channels > 0) {
        mpg123_format(h, rate, channels == 1 ? MPG123_MONO : MPG123_STEREO, MPG123_ENC_SIGNED_16);
    } else {
        const long* rates = nullptr;
        size_t count = 0;
        mpg123_rates(&rates, &count);
        for (size_t i = 0; i < count; ++i) mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    // The library keeps the raw Impl pointer for its hooks. Moving the unique_ptr into the stream
    // later leaves the Impl at the same heap address, so that pointer stays valid.
    if (mpg123_replace_reader_handle(h, readBytes, seekBytes, nullptr) != MPG123_OK ||
        mpg123_open_handle(h, impl.get()) != MPG123_OK) {
        // The text is copied into error before the return destroys the handle it comes from.
        error = std::string("not an mp3 clip: ") + mpg123_strerror(h);
        return nullptr;
    }
    long outRate = 0;
    int outChannels = 0, encoding = 0;
    if (mpg123_getformat(h, &outRate, &outChannels, &encoding) != MPG123_OK || outRate <= 0 || outChannels <= 0) {
        error = std::string("not an mp3 clip: ") + mpg123_strerror(h);
        return nullptr;
    }
    std::unique_ptr<Mp3Stream> stream(new Mp3Stream(std::move(impl)));
    stream->_rate = outRate;
    stream->_channels = outChannels;
    return stream;
}

size_t Mp3Stream::read(uint8_t* out, size_t size, bool* ok) {
    if (ok) *ok = true;
    size_t total = 0;
    while (total < size) {
        size_t done = 0;
        const int rc = mpg123_read(_impl->handle, out + total, size - total, &done);
        total += done;
        if (rc == MPG123_DONE) break;
        // A format notice is not a failure: the rate and channels are refreshed and reading goes
        // on, keeping bytes already written.
        if (rc == MPG123_NEW_FORMAT) {
            int encoding = 0;
            mpg123_getformat(_impl->handle, &_rate, &_channels, &encoding);
            continue;
        }
        if (rc != MPG123_OK) {
            if (ok) *ok = false;
            break;
        }
        // A call that succeeds without giving bytes ends the loop, which would otherwise spin.
        if (done == 0) break;
    }
    return total;
}

bool Mp3Stream::seek(int64_t frame) {
    // A negative frame counts as 0, the start.
    return mpg123_seek(_impl->handle, static_cast<off_t>(std::max<int64_t>(0, frame)), SEEK_SET) >= 0;
}

int64_t Mp3Stream::scanLength() {
    if (mpg123_scan(_impl->handle) != MPG123_OK) return 0;
    const off_t frames = mpg123_length(_impl->handle);
    return frames > 0 ? frames : 0;
}

std::string Mp3Stream::lastError() const { return mpg123_strerror(_impl->handle); }

} // namespace platform
